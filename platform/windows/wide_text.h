// UTF-8, which the programs' strings hold, to and from the UTF-16 every Windows function takes.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Invalid sequences become U+FFFD, as MultiByteToWideChar makes them.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

}  // namespace platform
