// The canvas's innermost loops: filling a row of stored pixels and blending blocks of them.
// Only canvas.cpp uses them.
#pragma once

#include <cstdint>
#include <cstring>

namespace platform::pixelrows {

using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// n pixels from p on set to stored, four at a time. A row of n >= 4 ends with a block that may
// overlap the one before it, which costs one store where a loop over the last pixels costs a
// branch each: on a board of 26-pixel cells that is most of the difference to one large fill.
inline void fillRow(std::uint32_t* p, int n, std::uint32_t stored)
{
    if (n < 4) {
        for (int i = 0; i < n; ++i)
            p[i] = stored;
        return;
    }
    const Pixels4 four = {stored, stored, stored, stored};
    // memcpy: the stored pixels may lie at any 4-byte boundary.
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::memcpy(p + i, &four, sizeof four);
        std::memcpy(p + i + 4, &four, sizeof four);
    }
    if (i + 4 <= n) {
        std::memcpy(p + i, &four, sizeof four);
        i += 4;
    }
    if (i < n)
        std::memcpy(p + n - 4, &four, sizeof four);
}

// dst + (src - dst) * coverage / 255 per channel, rounded to nearest, for one pixel. Red and
// blue share one multiply, sixteen bits apart; (u + (u >> 8)) >> 8 with u = v + 128 is
// round(v / 255) exactly for every v up to 255 * 255, and 255 is odd, so no quotient is ever
// half way. Coverage 0 gives dst and 255 gives src exactly.
inline std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t src, std::uint32_t coverage)
{
    const std::uint32_t rest = 255 - coverage;
    std::uint32_t rb = (dst & 0xFF00FFu) * rest + (src & 0xFF00FFu) * coverage + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = ((dst >> 8) & 0xFFu) * rest + ((src >> 8) & 0xFFu) * coverage + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return rb | (g << 8);
}

// The pixels that blendBlocks takes at a time: a row's width must be a whole number of them.
inline constexpr int blockPixels = 8;

// blendPixel for rows pixels rows of width pixels, one row every pitch pixels from p on, weighted
// by as many weight words from weights on: each the coverage repeated in all four bytes, so that
// it lines up with the bytes of the pixel it weighs. Weights 0 and 255 come out exact like the
// others, with no branch that looks at them: the pixels of text take every weight from 0 to 255
// in an order that no processor predicts.
void blendBlocks(std::uint32_t* p, std::size_t pitch, const std::uint32_t* weights, int width,
                 int rows, std::uint32_t src);

}  // namespace platform::pixelrows
