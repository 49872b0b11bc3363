// Decoding the UTF-8 text the programs pass to the text renderer.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// What a byte sequence that is not well-formed UTF-8 turns into.
inline constexpr char32_t replacementCharacter = 0xFFFD;

// Reads the code point that starts at text[pos] (pos < text.size()) and moves pos past it.
// Called by the text renderer for every character it measures or draws. Overlong forms,
// surrogates, values above U+10FFFF, stray continuation bytes and sequences cut short each
// give one replacementCharacter per maximal ill-formed part, so no byte is ever read twice
// or skipped silently, and what follows a bad byte still decodes.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace platform
