// Colours as the games name them: 0x00BBGGRR, red in the low byte.
#pragma once

#include <cstdint>

namespace platform {

// A 24-bit colour value with red in the low byte, then green, then blue. The top byte is
// ignored wherever a colour is taken and zero wherever one is produced.
using Color = std::uint32_t;

constexpr Color rgb(int red, int green, int blue)
{
    return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

constexpr int redOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace platform
