// Decoding the UTF-8 text the programs pass to the text renderer.
#include "platform/core/utf8.h"

namespace platform {

namespace {

constexpr unsigned char continuationLow = 0x80;
constexpr unsigned char continuationHigh = 0xBF;

// The shape of a sequence as its first byte announces it: how many bytes it has, the payload
// bits of the first byte, and the range the second byte must lie in. Narrowing that range for
// E0, ED, F0 and F4 is what rules out overlong forms, surrogates and values past U+10FFFF.
struct Lead {
    int length = 0;
    char32_t bits = 0;
    unsigned char secondLow = continuationLow;
    unsigned char secondHigh = continuationHigh;
};

Lead leadOf(unsigned char b)
{
    if (b >= 0xC2 && b <= 0xDF) return {2, b & 0x1Fu};
    if (b == 0xE0) return {3, b & 0x0Fu, 0xA0, continuationHigh};
    if (b == 0xED) return {3, b & 0x0Fu, continuationLow, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, b & 0x0Fu};
    if (b == 0xF0) return {4, b & 0x07u, 0x90, continuationHigh};
    if (b >= 0xF1 && b <= 0xF3) return {4, b & 0x07u};
    if (b == 0xF4) return {4, b & 0x07u, continuationLow, 0x8F};
    return {};
}

}  // namespace

char32_t nextCodePoint(std::string_view text, std::size_t& pos)
{
    const auto first = static_cast<unsigned char>(text[pos++]);
    if (first < 0x80) return first;

    Lead lead = leadOf(first);
    if (lead.length == 0) return replacementCharacter;

    char32_t value = lead.bits;
    unsigned char low = lead.secondLow;
    unsigned char high = lead.secondHigh;
    for (int i = 1; i < lead.length; ++i) {
        // A byte that does not fit is left for the next call: it may start a sequence itself.
        if (pos >= text.size()) return replacementCharacter;
        const auto b = static_cast<unsigned char>(text[pos]);
        if (b < low || b > high) return replacementCharacter;
        value = (value << 6) | (b & 0x3Fu);
        ++pos;
        low = continuationLow;
        high = continuationHigh;
    }
    return value;
}

}  // namespace platform
