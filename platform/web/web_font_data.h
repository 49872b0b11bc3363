// The faces built into a page: font files cut to the characters the programs show, made at
// build time from the faces the desktop's fontconfig picks.
#pragma once

#include <span>

namespace platform {

struct BuiltInFace {
    const char* family;
    int weight;  // 400 normal, 700 bold, as the face's OS/2 table gives it
    std::span<const unsigned char> file;
};

// Defined by the build's generated source; in no particular order.
extern const std::span<const BuiltInFace> builtInFaces;

}  // namespace platform
