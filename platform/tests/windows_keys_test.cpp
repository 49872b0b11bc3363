// The key codes the Windows back end gives key presses, by the platform's layout rules.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/window.h"
#include "platform/windows/windows_keys.h"

namespace platform {
namespace {

struct KeyCase {
    const char* name;
    WindowsKeyPress press;
    int expected;  // 0: the key never reaches a game
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class WindowsKeyCodes : public testing::TestWithParam<KeyCase> {};

TEST_P(WindowsKeyCodes, FollowThePlatformsRules)
{
    EXPECT_EQ(gameKeyCode(GetParam().press), GetParam().expected);
}

// Virtual keys and scan codes as Windows reports them: VK_RETURN 0x0d, VK_NUMPAD4 0x64, VK_OEM_1
// 0xba, VK_F1 0x70; the keypad's Enter is VK_RETURN with the extended flag.
INSTANTIATE_TEST_SUITE_P(Cases, WindowsKeyCodes, testing::Values(
    KeyCase{"main_enter", {0x0d, 0x1c, false, false}, keys::enter},
    KeyCase{"keypad_enter", {0x0d, 0x1c, true, false}, keys::enter},
    KeyCase{"escape", {0x1b, 0x01, false, false}, keys::escape},
    KeyCase{"space", {0x20, 0x39, false, false}, keys::space},
    KeyCase{"arrow_left", {0x25, 0x4b, true, false}, keys::left},
    KeyCase{"keypad_left_with_num_lock_off", {0x25, 0x4b, false, false}, keys::left},
    KeyCase{"keypad_4_with_num_lock_on", {0x64, 0x4b, false, false}, 0},
    KeyCase{"down", {0x28, 0x50, true, false}, keys::down},
    KeyCase{"letter_by_the_layout_azerty_a_at_us_q", {'A', 0x10, false, false}, 'A'},
    KeyCase{"letter_p", {'P', 0x19, false, false}, 'P'},
    KeyCase{"non_latin_letter_on_an_oem_key_plays_by_its_place", {0xba, 0x19, false, true}, 'P'},
    KeyCase{"latin_punctuation_at_a_letter_place_is_no_letter", {0xbc, 0x32, false, false}, 0},
    KeyCase{"function_key", {0x70, 0x3b, false, false}, 0},
    KeyCase{"digit", {'1', 0x02, false, false}, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
