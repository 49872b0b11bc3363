// The key codes the web back end gives the browser's key events, by the desktop's layout rules.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/web/web_keys.h"
#include "platform/window.h"

namespace platform {
namespace {

// One browser event and the code it must give. The event is filled by position: the key's text,
// the physical key's code, then the flags for Alt, Control and Meta, as the cases with modifiers
// show.
struct KeyCase {
    const char* name;
    BrowserKey event;
    // An empty value means the event must give no key code at all, which differs from giving code
    // 0.
    std::optional<int> expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class WebKeyCodes : public testing::TestWithParam<KeyCase> {};

TEST_P(WebKeyCodes, FollowTheDesktopsRules)
{
    EXPECT_EQ(webKeyCode(GetParam().event), GetParam().expected);
}

constexpr std::optional<int> none = std::nullopt;

// A Latin letter in the text wins over the position, so "a" on KeyQ gives 'A'. Text that names no
// such letter, such as a Cyrillic one on KeyP, falls back to the position and gives 'P'. A comma
// on KeyM shows the limit of that fallback: it gives nothing, not 'M'.
const KeyCase keyCases[] = {
    {"Enter", {"Enter", "Enter"}, keys::enter},
    {"KeypadEnter", {"Enter", "NumpadEnter"}, keys::enter},
    {"Escape", {"Escape", "Escape"}, keys::escape},
    {"Space", {" ", "Space"}, keys::space},
    {"ArrowLeft", {"ArrowLeft", "ArrowLeft"}, keys::left},
    {"ArrowUp", {"ArrowUp", "ArrowUp"}, keys::up},
    {"ArrowRight", {"ArrowRight", "ArrowRight"}, keys::right},
    {"ArrowDown", {"ArrowDown", "ArrowDown"}, keys::down},
    {"KeypadArrowWithNumLockOff", {"ArrowLeft", "Numpad4"}, keys::left},
    {"KeypadDigitWithNumLockOn", {"4", "Numpad4"}, none},
    {"LowerCaseLetter", {"p", "KeyP"}, 'P'},
    {"ShiftedLetter", {"R", "KeyR"}, 'R'},
    // AZERTY puts A where a US keyboard has Q: the layout's letter counts.
    {"LetterByLayout", {"a", "KeyQ"}, 'A'},
    {"CyrillicLetterByPosition", {"\xD0\xB7", "KeyP"}, 'P'},
    {"DeadKeyByPosition", {"Dead", "KeyR"}, 'R'},
    {"InputMethodByPosition", {"Process", "KeyP"}, 'P'},
    {"PunctuationOnALetterKey", {",", "KeyM"}, none},
    {"DigitRow", {"1", "Digit1"}, '1'},
    {"DigitRowByPosition", {"&", "Digit1"}, '1'},
    {"AccentedDigitRowByPosition", {"\xC3\xA9", "Digit2"}, '2'},
    {"WithAlt", {"p", "KeyP", true}, none},
    {"ArrowWithAlt", {"ArrowLeft", "ArrowLeft", true}, none},
    {"WithControl", {"r", "KeyR", false, true}, none},
    {"WithMeta", {"w", "KeyW", false, false, true}, none},
    {"F10", {"F10", "F10"}, none},
    {"ShiftAlone", {"Shift", "ShiftLeft"}, none},
    {"Tab", {"Tab", "Tab"}, none},
};

// The case name becomes part of the test name, so it must be unique here and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Events, WebKeyCodes, testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
