// The desktop back end's input tables without a display: key codes of SDL key events, X11
// keysyms, the gamepad's controls and how held controls repeat.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "platform/sdl/desktop_gamepad_keys.h"
#include "platform/sdl/desktop_keys.h"
#include "platform/window.h"

namespace {

using platform::GamepadControl;
using platform::HeldGamepadControls;
using platform::HeldKey;
using platform::KeyDown;
using platform::KeySource;
namespace keys = platform::keys;

// Runs the desktop back end's input functions on fixed values and compares what they return. Two
// tables go through desktopKeyCode and characterOfX11Keysym, and a third pairs gamepad buttons
// with the keys they act as. The remaining tests share one fixture, which holds a
// HeldGamepadControls and hands it every time as an argument, so no test sleeps. There a press
// gives a KeyDown, dueRepeat gives further ones marked as repeats, and a release gives a HeldKey
// only when a key goes up with it.
struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
    // Empty where desktopKeyCode must give no code, as for keypad 4 with Num Lock on.
    std::optional<int> code;
};

class DesktopKeyCode : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DesktopKeyCode, IsTheCodeOfTheKey)
{
    SDL_Keysym keysym{};
    keysym.scancode = GetParam().scancode;
    keysym.sym = GetParam().sym;
    keysym.mod = GetParam().mod;
    EXPECT_EQ(platform::desktopKeyCode(keysym), GetParam().code);
}

// Keypad 4, 8, 6 and 2 are arrows while neither Num Lock nor Alt is in the modifiers. A Latin
// letter goes by the layout, not the place: scancode S with sym o gives 'O'. A Cyrillic letter
// falls back to the place, so 0x0437 on scancode P gives 'P'. An apostrophe on scancode Q gets no
// such fallback and must not turn into 'Q'.
INSTANTIATE_TEST_SUITE_P(
    Keys, DesktopKeyCode,
    ::testing::Values(KeyCase{"KeypadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, keys::enter},
                      KeyCase{"KeypadLeft", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, keys::left},
                      KeyCase{"KeypadUp", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, keys::up},
                      KeyCase{"KeypadRight", SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NONE, keys::right},
                      KeyCase{"KeypadDown", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NONE, keys::down},
                      KeyCase{"KeypadFourWithNumLock", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, std::nullopt},
                      KeyCase{"KeypadFive", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, std::nullopt},
                      KeyCase{"KeypadLeftWithAlt", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_LALT, std::nullopt},
                      KeyCase{"DvorakO", SDL_SCANCODE_S, SDLK_o, KMOD_NONE, 'O'},
                      KeyCase{"DvorakApostrophe", SDL_SCANCODE_Q, SDLK_QUOTE, KMOD_NONE, std::nullopt},
                      KeyCase{"CyrillicAtP", SDL_SCANCODE_P, 0x0437, KMOD_NONE, 'P'},
                      KeyCase{"DigitByPlace", SDL_SCANCODE_7, SDLK_7, KMOD_NONE, '7'}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeysymCase {
    const char* name;
    unsigned long keysym;
    // The expected result, which is SDLK_F1 where the function must hand back the caller's own
    // code.
    SDL_Keycode character;
};

class X11Keysym : public ::testing::TestWithParam<KeysymCase> {};

TEST_P(X11Keysym, GivesTheCharacterOnTheKey)
{
    // No keysym in the table is F1, so getting this value back shows that the second argument was
    // returned and not a character worked out from the keysym.
    constexpr SDL_Keycode sdlsOwn = SDLK_F1;
    EXPECT_EQ(platform::characterOfX11Keysym(GetParam().keysym, sdlsOwn), GetParam().character);
}

// Small and capital O both give SDLK_o, since SDL names letter keys by their small letters. A
// keysym of the form 0x01000000 plus a code point loses that offset: 0x01000437 becomes 0x0437.
// XK_Cyrillic_ze, from the older keysym range, comes back as it is and is not converted to
// Unicode.
INSTANTIATE_TEST_SUITE_P(
    Keysyms, X11Keysym,
    ::testing::Values(KeysymCase{"SmallLetter", XK_o, SDLK_o}, KeysymCase{"CapitalLetter", XK_O, SDLK_o},
                      KeysymCase{"Punctuation", XK_apostrophe, SDLK_QUOTE},
                      KeysymCase{"Latin1Letter", XK_eacute, 0xe9}, KeysymCase{"Cyrillic", XK_Cyrillic_ze, XK_Cyrillic_ze},
                      KeysymCase{"UnicodeBlock", 0x01000437, 0x0437},
                      KeysymCase{"FunctionKeyKeepsSdls", XK_Return, SDLK_F1},
                      KeysymCase{"KeypadKeepsSdls", XK_KP_Left, SDLK_F1},
                      KeysymCase{"DeadKeyKeepsSdls", XK_dead_acute, SDLK_F1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GamepadControls, StandForTheirKeys)
{
    struct Case {
        SDL_GameControllerButton button;
        int key;
    };
    // Two buttons may share a key: B and BACK both give escape.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, keys::left}, {SDL_CONTROLLER_BUTTON_DPAD_UP, keys::up},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, keys::right}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, keys::down},
        {SDL_CONTROLLER_BUTTON_A, keys::enter},        {SDL_CONTROLLER_BUTTON_B, keys::escape},
        {SDL_CONTROLLER_BUTTON_BACK, keys::escape},    {SDL_CONTROLLER_BUTTON_START, 'P'},
        {SDL_CONTROLLER_BUTTON_Y, 'R'},                {SDL_CONTROLLER_BUTTON_X, 'X'},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 'Z'},     {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 'C'},
    };
    for (const Case& c : cases) {
        std::optional<GamepadControl> control = platform::controlOfButton(c.button);
        // An assertion, not an expectation, because the next line dereferences the optional.
        ASSERT_TRUE(control) << SDL_GameControllerGetStringForButton(c.button);
        EXPECT_EQ(platform::keyOfControl(*control), c.key) << SDL_GameControllerGetStringForButton(c.button);
    }
    // Buttons without a key give an empty optional.
    for (SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_LEFTSTICK,
                                            SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_MISC1})
        EXPECT_FALSE(platform::controlOfButton(button)) << SDL_GameControllerGetStringForButton(button);

    // SDL's vertical axis grows downwards.
    auto vertical = platform::controlsOfAxis(SDL_CONTROLLER_AXIS_LEFTY);
    ASSERT_TRUE(vertical);
    EXPECT_EQ(platform::keyOfControl(vertical->negative), keys::up);
    EXPECT_EQ(platform::keyOfControl(vertical->positive), keys::down);
    auto horizontal = platform::controlsOfAxis(SDL_CONTROLLER_AXIS_LEFTX);
    ASSERT_TRUE(horizontal);
    EXPECT_EQ(platform::keyOfControl(horizontal->negative), keys::left);
    EXPECT_EQ(platform::keyOfControl(horizontal->positive), keys::right);
    // Neither the right stick's horizontal axis nor the left trigger stands for controls.
    EXPECT_FALSE(platform::controlsOfAxis(SDL_CONTROLLER_AXIS_RIGHTX));
    EXPECT_FALSE(platform::controlsOfAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
}

// Held controls on a clock of their own, starting at zero.
class HeldControls : public ::testing::Test {
protected:
    using Clock = HeldGamepadControls::Clock;
    // Offsets count from the clock's epoch, so real time never enters a test.
    static Clock::time_point at(std::chrono::milliseconds offset) { return Clock::time_point{} + offset; }

    // Asks for a due repeat at each step up to and including end, and gathers the answers. One
    // step yields at most one repeat, so a step longer than the repeat interval would lose some.
    // The time stays in now_ between calls: after a call to 499 ms in steps of 1 ms, the next one
    // starts at 500 ms.
    std::vector<KeyDown> repeatsUntil(std::chrono::milliseconds end, std::chrono::milliseconds step)
    {
        std::vector<KeyDown> repeats;
        for (; now_ <= end; now_ += step)
            if (auto repeat = held_.dueRepeat(at(now_))) repeats.push_back(*repeat);
        return repeats;
    }

    HeldGamepadControls held_;
    std::chrono::milliseconds now_{0};
};

using std::chrono::milliseconds;

TEST_F(HeldControls, APressIsFreshThenRepeatsAfterTheDelayAtThirtyASecond)
{
    // The middle value of a KeyDown is false for the press itself and true for a repeat.
    EXPECT_EQ(held_.press(1, GamepadControl::a, at(milliseconds(0))), (KeyDown{keys::enter, false, KeySource::pad(1)}));
    EXPECT_TRUE(repeatsUntil(milliseconds(499), milliseconds(1)).empty());
    // From 500 ms on, one repeat every 1/30 s: 500, 533, ..., 966 ms.
    std::vector<KeyDown> repeats = repeatsUntil(milliseconds(999), milliseconds(1));
    // The fifteenth repeat is due 14/30 s after the first, at about 966.7 ms; a sixteenth would
    // fall at 1000 ms, just past the end of this run.
    EXPECT_EQ(repeats.size(), 15u);
    for (const KeyDown& repeat : repeats) EXPECT_EQ(repeat, (KeyDown{keys::enter, true, KeySource::pad(1)}));
    EXPECT_EQ(held_.release(1, GamepadControl::a), (HeldKey{keys::enter, KeySource::pad(1)}));
    // Releasing the repeating control clears the due time, so the polling below finds nothing.
    EXPECT_FALSE(held_.nextRepeat());
    EXPECT_TRUE(repeatsUntil(milliseconds(2000), milliseconds(10)).empty());
}

TEST_F(HeldControls, ALateRepeatIsOneRepeat)
{
    held_.press(2, GamepadControl::dpadLeft, at(milliseconds(0)));
    // The first repeat was due at 500 ms. Asked only at 3000 ms, the object gives one repeat for
    // the whole gap, and asking again at the same moment gives none.
    EXPECT_EQ(held_.dueRepeat(at(milliseconds(3000))), (KeyDown{keys::left, true, KeySource::pad(2)}));
    EXPECT_FALSE(held_.dueRepeat(at(milliseconds(3000))));
    // The beat starts anew from the late call, not from the 500 ms at which the repeat was due, so
    // missed repeats are not made up.
    EXPECT_EQ(held_.nextRepeat(), at(milliseconds(3000)) + HeldGamepadControls::repeatInterval);
}

TEST_F(HeldControls, OnlyTheControlPressedLastRepeats)
{
    held_.press(1, GamepadControl::stickUp, at(milliseconds(0)));
    EXPECT_EQ(held_.press(2, GamepadControl::y, at(milliseconds(100))), (KeyDown{'R', false, KeySource::pad(2)}));
    // The later press takes the repeat over with a full delay of its own: 100 + 500 ms, not the
    // 500 ms due for the stick.
    EXPECT_EQ(held_.nextRepeat(), at(milliseconds(600)));
    // Letting the earlier control go leaves the repeat alone; letting the repeating one go
    // ends all repeats, though the other is still held.
    held_.release(1, GamepadControl::stickUp);
    EXPECT_EQ(held_.nextRepeat(), at(milliseconds(600)));
    // Pressed again, the stick takes the repeat from y, which does not get it back when the stick
    // is let go.
    held_.press(1, GamepadControl::stickUp, at(milliseconds(200)));
    held_.release(1, GamepadControl::stickUp);
    EXPECT_FALSE(held_.nextRepeat());
    EXPECT_TRUE(held_.held(2, GamepadControl::y));
}

TEST_F(HeldControls, AControlAlreadyHeldGivesNoSecondPressAndNoKeyUp)
{
    // Marks the control as held without a KeyDown, so the press that follows is no news and starts
    // no repeat.
    held_.holdQuietly(1, GamepadControl::a);
    EXPECT_FALSE(held_.press(1, GamepadControl::a, at(milliseconds(0))));
    EXPECT_FALSE(held_.nextRepeat());
    // The same control of another gamepad is a control of its own.
    EXPECT_EQ(held_.press(2, GamepadControl::a, at(milliseconds(0))), (KeyDown{keys::enter, false, KeySource::pad(2)}));
    // This pad never sent the key down, so no key-up is due. The release still ends the hold,
    // which is why the next press counts as fresh.
    EXPECT_EQ(held_.release(1, GamepadControl::a), std::nullopt);
    EXPECT_EQ(held_.press(1, GamepadControl::a, at(milliseconds(10))), (KeyDown{keys::enter, false, KeySource::pad(1)}));
}

TEST_F(HeldControls, TheDpadAndTheStickHoldingOneArrowLetItUpTogether)
{
    held_.press(1, GamepadControl::dpadLeft, at(milliseconds(0)));
    // A second control for a key already down still gives a fresh press, not a repeat.
    EXPECT_EQ(held_.press(1, GamepadControl::stickLeft, at(milliseconds(10))),
              (KeyDown{keys::left, false, KeySource::pad(1)}));
    // The stick still holds the left arrow, so the key-up waits for the last of the two controls.
    EXPECT_EQ(held_.release(1, GamepadControl::dpadLeft), std::nullopt);
    EXPECT_EQ(held_.release(1, GamepadControl::stickLeft), (HeldKey{keys::left, KeySource::pad(1)}));
}

TEST_F(HeldControls, AGamepadPulledOutLetsAllItsControlsGo)
{
    held_.press(1, GamepadControl::b, at(milliseconds(0)));
    held_.press(2, GamepadControl::start, at(milliseconds(0)));
    // Pad 1 has to press last: the repeat is then its own, and the empty nextRepeat below shows
    // that releaseAll ended it.
    held_.press(1, GamepadControl::dpadDown, at(milliseconds(10)));
    // The vectors compare in order, so escape, pressed first, must come before down.
    EXPECT_EQ(held_.releaseAll(1),
              (std::vector<HeldKey>{{keys::escape, KeySource::pad(1)}, {keys::down, KeySource::pad(1)}}));
    EXPECT_FALSE(held_.nextRepeat());
    EXPECT_FALSE(held_.held(1, GamepadControl::b));
    EXPECT_TRUE(held_.held(2, GamepadControl::start));
    EXPECT_EQ(held_.press(1, GamepadControl::b, at(milliseconds(20))), (KeyDown{keys::escape, false, KeySource::pad(1)}));
}

// The window losing activation: every key goes up at once, and the controls still held give
// no repeat, no second press and no key-up later.
TEST_F(HeldControls, LosingActivationLetsTheKeysUpAndKeepsTheControlsHeldQuietly)
{
    held_.press(1, GamepadControl::back, at(milliseconds(0)));
    held_.press(2, GamepadControl::x, at(milliseconds(5)));
    // Gathers the keys of both pads, where releaseAll takes one pad's, and leaves the controls
    // themselves held.
    EXPECT_EQ(held_.releaseKeys(),
              (std::vector<HeldKey>{{keys::escape, KeySource::pad(1)}, {'X', KeySource::pad(2)}}));
    EXPECT_TRUE(repeatsUntil(milliseconds(2000), milliseconds(10)).empty());
    EXPECT_FALSE(held_.press(1, GamepadControl::back, at(milliseconds(2000))));
    EXPECT_EQ(held_.release(1, GamepadControl::back), std::nullopt);
    EXPECT_EQ(held_.release(2, GamepadControl::x), std::nullopt);
    // The release above ended the quiet hold, so this press gives a key again.
    EXPECT_EQ(held_.press(1, GamepadControl::back, at(milliseconds(2100))),
              (KeyDown{keys::escape, false, KeySource::pad(1)}));
}

}  // namespace
