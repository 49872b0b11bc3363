// The gamepads every back end shares: scripts of what pads do (plugged in, buttons, the stick,
// pulled out, the window's focus) against the key messages and pad numbers they give.
#include "platform/core/gamepads.h"
#include "platform/tests/pad_key_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace {

using padtest::describe;

using platform::GamepadControl;
using platform::Gamepads;
using platform::HeldAsPlugged;
using platform::Message;
using platform::MessageKind;
using platform::StickAxis;
using std::chrono::milliseconds;
namespace keys = platform::keys;

// One thing a back end tells the gamepads, at a time in milliseconds from the script's start.
struct Step {
    // The kind decides which of the other members run() reads: press takes device, control and at,
    // while focusLost takes none of them. Members a kind doesn't use keep their defaults and have
    // no effect.
    enum class Kind { plug, unplug, press, release, stick, focusLost, focusGained, repeat } kind;
    // The back end's own id for the pad, not the number players see. With plug(7) as the first
    // step, device 7 becomes pad 1, and the log shows the 1.
    int device = 0;
    GamepadControl control = GamepadControl::a;
    StickAxis axis = StickAxis::horizontal;
    // The raw stick position on one axis, from fullNegative to full, with 0 at rest. On the
    // vertical axis negative means up.
    int value = 0;
    // Read by plug alone: the buttons already down and then the two stick positions at the moment
    // the pad comes, as in {{GamepadControl::a}, fullNegative, 0}.
    HeldAsPlugged held = {};
    // Steps run in the order they are listed; this time is only handed on to the gamepads and
    // doesn't sort anything.
    int at = 0;
};

// Designated initialisers must name the members in the order Step declares them, so moving a
// member there can break these helpers. Members left out take the defaults written in Step.
Step plug(int device, HeldAsPlugged held = {}) { return {.kind = Step::Kind::plug, .device = device, .held = held}; }
Step unplug(int device) { return {.kind = Step::Kind::unplug, .device = device}; }
// The time matters where a repeatAt() follows, since the delay before the first repeat counts from
// the press. Other scripts leave it at 0.
Step press(int device, GamepadControl control, int at = 0)
{
    return {.kind = Step::Kind::press, .device = device, .control = control, .at = at};
}
// Takes no time, so a release reaches the gamepads as if at 0 ms, even after a later press or
// repeat.
Step release(int device, GamepadControl control)
{
    return {.kind = Step::Kind::release, .device = device, .control = control};
}
Step stickX(int device, int value)
{
    return {.kind = Step::Kind::stick, .device = device, .axis = StickAxis::horizontal, .value = value};
}
Step stickY(int device, int value)
{
    return {.kind = Step::Kind::stick, .device = device, .axis = StickAxis::vertical, .value = value};
}
// Names no device because the focus belongs to the window: one step lets go the keys of all pads
// together.
Step focusLost() { return {.kind = Step::Kind::focusLost}; }
Step focusGained() { return {.kind = Step::Kind::focusGained}; }
// Asks once whether a repeat is due. A poll that finds none leaves no line, so after a press at 0
// the polls at 499, 500, 520 and 534 must give exactly two "again" lines between them.
Step repeatAt(int at) { return {.kind = Step::Kind::repeat, .at = at}; }

// Plays a script and returns what came of it as one flat list of lines. A step that gives no
// messages adds nothing, so a test for silence is a log in which the line is missing.
std::vector<std::string> run(const std::vector<Step>& script)
{
    // Made anew for each script, so numbers, held keys and focus don't carry over from one case to
    // the next.
    Gamepads pads;
    std::vector<std::string> log;
    // Times are counted from the clock's epoch and the real clock is never read, so the repeat
    // cases need no waiting and give the same result on a slow machine.
    const auto at = [](int ms) { return Gamepads::Clock::time_point{} + milliseconds(ms); };
    const auto add = [&log](const std::vector<Message>& messages) {
        for (const Message& message : messages) log.push_back(describe(message));
    };
    for (const Step& step : script) {
        switch (step.kind) {
        // plug() returns the pad's number rather than messages, so it gets a line of its own kind.
        // A pad plugged in again logs its number again.
        case Step::Kind::plug: log.push_back("pad " + std::to_string(pads.plug(step.device, step.held))); break;
        case Step::Kind::unplug: add(pads.unplug(step.device)); break;
        case Step::Kind::press: add(pads.button(step.device, step.control, true, at(step.at))); break;
        case Step::Kind::release: add(pads.button(step.device, step.control, false, at(step.at))); break;
        case Step::Kind::stick: add(pads.stick(step.device, step.axis, step.value, at(step.at))); break;
        case Step::Kind::focusLost:
            // focusLost() returns held keys, not messages, so each is turned into a key-up here
            // before it can be described like the others.
            for (const platform::HeldKey& key : pads.focusLost()) add({platform::keyUpMessage(key)});
            break;
        // Adds no line: a key that goes down again after this must come from a later step.
        case Step::Kind::focusGained: pads.focusGained(); break;
        case Step::Kind::repeat:
            // At most one repeat is taken for each step, however late the time. describe() writes
            // "again" instead of "down" when the message has alreadyDown set.
            if (auto repeat = pads.dueRepeat(at(step.at))) add({platform::keyDownMessage(*repeat)});
            break;
        }
    }
    return log;
}

struct Case {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique within its
    // group and made of letters, digits or underscores, with no spaces.
    const char* name;
    std::vector<Step> script;
    // Compared whole with what run() returns: a line too many, one too few or two swapped fail the
    // case.
    std::vector<std::string> log;
};

// GoogleTest finds this by the type of its argument and uses it to show the parameter; without it,
// a struct like this is printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class GamepadScript : public ::testing::TestWithParam<Case> {};

// One body serves all the groups below; a new case needs only a script and its log.
TEST_P(GamepadScript, GivesTheKeysAndNumbers) { EXPECT_EQ(run(GetParam().script), GetParam().log); }

// The scripts use rim and rim + 1, so they follow the dead zone if its size changes: rim gives no
// key, rim + 1 is the first value that does.
constexpr int rim = platform::stickDeadZone;  // the stick at the dead zone's edge still holds nothing
constexpr int full = 32767;
// One further from zero than full, as in a signed 16-bit range, so its negation doesn't fit in 16
// bits. Scripts use it to try the far end of the left and up directions.
constexpr int fullNegative = -32768;

// Pads are numbered by the order they come in, the lowest free number first.
INSTANTIATE_TEST_SUITE_P(
    Numbers, GamepadScript,
    ::testing::Values(
        Case{"CountFromOne", {plug(7), plug(3), plug(12)}, {"pad 1", "pad 2", "pad 3"}},
        Case{"AFreedNumberGoesToTheNextPadLowestFirst",
             {plug(7), plug(3), plug(12), unplug(12), unplug(7), plug(5), plug(6), plug(8)},
             {"pad 1", "pad 2", "pad 3", "pad 1", "pad 3", "pad 4"}},
        Case{"APadKeepsItsNumberWhileAnEarlierOneGoes",
             {plug(7), plug(3), unplug(7), press(3, GamepadControl::y)}, {"pad 1", "pad 2", "down R 2"}},
        Case{"APadKnownAlreadyKeepsItsNumber", {plug(7), plug(3), plug(7)}, {"pad 1", "pad 2", "pad 1"}},
        Case{"AnUnknownPadGivesNothing",
             {plug(1), press(2, GamepadControl::a), stickX(2, full), unplug(2)}, {"pad 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Buttons and the stick as keys.
INSTANTIATE_TEST_SUITE_P(
    Controls, GamepadScript,
    ::testing::Values(
        Case{"AButtonGoesDownAndUp",
             {plug(1), press(1, GamepadControl::a), press(1, GamepadControl::a), release(1, GamepadControl::a),
              release(1, GamepadControl::a)},
             {"pad 1", "down Enter 1", "up Enter 1"}},
        Case{"TheShouldersAndX",
             {plug(1), press(1, GamepadControl::leftShoulder), press(1, GamepadControl::rightShoulder),
              press(1, GamepadControl::x)},
             {"pad 1", "down Z 1", "down C 1", "down X 1"}},
        Case{"TheStickHoldsNothingUpToTheDeadZonesEdge",
             {plug(1), stickX(1, rim), stickX(1, -rim), stickY(1, rim), stickY(1, -rim), stickX(1, rim + 1),
              stickX(1, rim)},
             {"pad 1", "down Right 1", "up Right 1"}},
        Case{"TheStickUpIsNegative",
             {plug(1), stickY(1, fullNegative), stickY(1, 0), stickY(1, full)},
             {"pad 1", "down Up 1", "up Up 1", "down Down 1"}},
        Case{"TheStickFurtherOutIsNoNewPress",
             {plug(1), stickX(1, -rim - 1), stickX(1, fullNegative)}, {"pad 1", "down Left 1"}},
        Case{"TheStickStraightAcrossLetsTheSideItLeftGoFirst",
             {plug(1), stickX(1, fullNegative), stickX(1, full)},
             {"pad 1", "down Left 1", "up Left 1", "down Right 1"}},
        Case{"TheDpadAndTheStickHoldOneArrowTogether",
             {plug(1), press(1, GamepadControl::dpadLeft), stickX(1, fullNegative),
              release(1, GamepadControl::dpadLeft), stickX(1, 0)},
             {"pad 1", "down Left 1", "down Left 1", "up Left 1"}},
        Case{"TwoPadsHoldTheSameKeyEachForItself",
             {plug(1), plug(2), press(1, GamepadControl::b), press(2, GamepadControl::back),
              release(1, GamepadControl::b)},
             {"pad 1", "pad 2", "down Escape 1", "down Escape 2", "up Escape 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What is held as a pad comes, as it goes and as the window loses the focus.
INSTANTIATE_TEST_SUITE_P(
    Holding, GamepadScript,
    ::testing::Values(
        Case{"WhatIsHeldAsAPadComesGivesNoKeys",
             {plug(1, {{GamepadControl::a}, fullNegative, 0}), release(1, GamepadControl::a), stickX(1, 0),
              press(1, GamepadControl::a)},
             {"pad 1", "down Enter 1"}},
        Case{"ThePadPulledOutLetsItsKeysUp",
             {plug(1), plug(2), press(1, GamepadControl::start), stickY(1, full), press(2, GamepadControl::x),
              unplug(1), release(1, GamepadControl::start)},
             {"pad 1", "pad 2", "down P 1", "down Down 1", "down X 2", "up P 1", "up Down 1"}},
        Case{"LosingTheFocusLetsEveryKeyUp",
             {plug(1), plug(2), press(1, GamepadControl::a), press(2, GamepadControl::dpadUp), focusLost()},
             {"pad 1", "pad 2", "down Enter 1", "down Up 2", "up Enter 1", "up Up 2"}},
        Case{"PressesWithoutTheFocusAreForAnotherWindow",
             {plug(1), focusLost(), press(1, GamepadControl::a), stickX(1, full), release(1, GamepadControl::a),
              focusGained(), stickX(1, 0), press(1, GamepadControl::a)},
             {"pad 1", "down Enter 1"}},
        Case{"AControlHeldThroughTheFocusComingBackIsNoPress",
             {plug(1), press(1, GamepadControl::y), focusLost(), focusGained(), press(1, GamepadControl::y),
              release(1, GamepadControl::y), press(1, GamepadControl::y)},
             {"pad 1", "down R 1", "up R 1", "down R 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeats: the control pressed last, after the keyboard's delay; none once it is gone.
INSTANTIATE_TEST_SUITE_P(
    Repeats, GamepadScript,
    ::testing::Values(
        Case{"AHeldButtonRepeatsFromItsPad",
             {plug(1), plug(2), press(2, GamepadControl::dpadRight, 0), repeatAt(499), repeatAt(500), repeatAt(520),
              repeatAt(534)},
             {"pad 1", "pad 2", "down Right 2", "again Right 2", "again Right 2"}},
        Case{"NoRepeatAfterThePadIsPulledOut",
             {plug(1), press(1, GamepadControl::a, 0), unplug(1), repeatAt(600)}, {"pad 1", "down Enter 1", "up Enter 1"}},
        Case{"NoRepeatWithoutTheFocus",
             {plug(1), press(1, GamepadControl::a, 0), focusLost(), repeatAt(600)},
             {"pad 1", "down Enter 1", "up Enter 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
