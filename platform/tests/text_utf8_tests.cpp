// Decoding UTF-8, well-formed and not, as the text renderer reads it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "platform/core/utf8.h"

namespace platform {
namespace {

// Decodes the whole text by calling nextCodePoint until pos reaches the end. The loop has no step
// of its own: it relies on each call moving pos forward, so a call that left pos where it was
// would never let it finish. Empty text makes no call and gives an empty string.
std::u32string decodeAll(std::string_view text)
{
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) out += nextCodePoint(text, pos);
    return out;
}

constexpr char32_t bad = replacementCharacter;

struct DecodeCase {
    const char* name;
    // Built from a literal without a length, so a zero byte would end the case early.
    std::string_view bytes;
    std::u32string expected;
};

// googletest calls this to show the parameter, so a failure names the case instead of dumping
// ill-formed bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class Utf8Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, GivesTheCodePointsOrOneReplacementPerIllFormedPart)
{
    EXPECT_EQ(decodeAll(GetParam().bytes), GetParam().expected);
}

// The number of replacements matters as much as their place. E3 81 is a valid start cut short, so
// both bytes give one; in E0 80 AF the 80 may not follow E0, so each byte gives its own. Literals
// are split before a letter such as b, which a hex escape would otherwise swallow.
const DecodeCase decodeCases[] = {
    {"Empty", "", U""},
    {"Ascii", "Esc", U"Esc"},
    {"TwoByteLowest", "\xC2\x80", U"\u0080"},
    {"ThreeByteHiragana", "\xE3\x81\x82", U"\u3042"},
    {"FullWidthParenthesis", "\xEF\xBC\x88", U"\uFF08"},
    {"FourByte", "\xF0\x9F\x98\x80", U"\U0001F600"},
    {"HighestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
    {"StrayContinuation", "a\x80" "b", {U'a', bad, U'b'}},
    {"BytesThatNeverOccur", "\xFF\xFE", {bad, bad}},
    {"OverlongSlash", "\xC0\xAF", {bad, bad}},
    {"OverlongThreeByte", "\xE0\x80\xAF", {bad, bad, bad}},
    {"Surrogate", "\xED\xA0\x80", {bad, bad, bad}},
    {"AboveHighest", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
    {"CutShortAtEnd", "\xE3\x81", {bad}},
    {"CutShortBeforeAscii", "\xE3\x81" "A", {bad, U'A'}},
    {"CutShortBeforeAnotherSequence", "\xF0\x9F\x98\xE3\x81\x82", {bad, U'\u3042'}},
    // The mixed example Unicode gives for replacing maximal ill-formed subparts.
    {"UnicodeExample", "a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d",
     {U'a', bad, bad, bad, U'b', bad, U'c', bad, bad, U'd'}},
};

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Decoding, testing::ValuesIn(decodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
