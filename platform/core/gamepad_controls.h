// What a gamepad's controls mean as keys, and how held ones repeat, the way keyboards do, on
// every back end that has gamepads.
#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/held_keys.h"

namespace platform {

// The controls of a gamepad that stand for a key. The left stick counts as four controls, one
// for each direction it can be pushed.
enum class GamepadControl {
    dpadLeft,
    dpadUp,
    dpadRight,
    dpadDown,
    stickLeft,
    stickUp,
    stickRight,
    stickDown,
    a,
    b,
    start,
    y,
    back,
    x,
    leftShoulder,
    rightShoulder,
};

// The key code a control stands for: the arrows, A Enter, B and Back Escape, Start P, Y R, and
// the spare buttons too (X gives X, the left shoulder Z, the right one C), so that a game can
// give a pad alone as many actions as the keys beside the arrows (turning both ways, holding).
int keyOfControl(GamepadControl control);

// The left stick's two axes, each from -32768 to 32767: negative to the left and upwards (as
// SDL gives them; XInput's vertical axis is turned round to match).
enum class StickAxis { horizontal, vertical };

// The stick pushed beyond this (a quarter of its range) holds its direction down.
inline constexpr int stickDeadZone = 8192;

// The controls of one of the left stick's axes: pushed to the negative and the positive side.
struct StickAxisControls {
    GamepadControl negative;
    GamepadControl positive;
};
StickAxisControls controlsOfStickAxis(StickAxis axis);

// The held controls of every gamepad, each gamepad known by its number (KeySource::pad), which
// its keys carry. Like a keyboard, the control pressed last repeats while it is held: first
// after repeatDelay, then every repeatInterval, each repeat with the already-down flag set.
class HeldGamepadControls {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration repeatDelay = std::chrono::milliseconds(500);
    static constexpr Clock::duration repeatInterval = std::chrono::microseconds(1'000'000 / 30);

    // A control going down at now: its fresh key-down, or nothing when it is held already.
    std::optional<KeyDown> press(int pad, GamepadControl control, Clock::time_point now);

    // A control that is down already when it first comes to notice (on a gamepad just plugged
    // in): held from now on, without a key-down, a repeat or a key-up.
    void holdQuietly(int pad, GamepadControl control);

    // A control let go: its key-up, unless it went down quietly or another control of the pad
    // still holds the same key (the D-pad and the stick).
    std::optional<HeldKey> release(int pad, GamepadControl control);

    // The gamepad is gone: the key-ups of what it held.
    std::vector<HeldKey> releaseAll(int pad);

    // The window lost activation: the key-ups of every key it saw go down. The controls that
    // are still held stay so, quietly, until they are let go; no repeat goes on.
    std::vector<HeldKey> releaseKeys();

    // The repeat that is due at now, if any; the next one is then scheduled.
    std::optional<KeyDown> dueRepeat(Clock::time_point now);
    std::optional<Clock::time_point> nextRepeat() const;

    bool held(int pad, GamepadControl control) const { return held_.count({pad, control}) != 0; }

private:
    struct Repeat {
        int pad;
        GamepadControl control;
        Clock::time_point due;
    };

    using Control = std::pair<int, GamepadControl>;

    std::set<Control> held_;
    HeldKeys<Control> keys_;  // the held controls whose key-down was sent
    std::optional<Repeat> repeating_;
};

}  // namespace platform
