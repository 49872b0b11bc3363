// What a gamepad's controls mean as keys, and how held ones repeat, the way keyboards do.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <set>
#include <utility>

#include "platform/desktop_keys.h"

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
};

// The key code a control stands for: the arrows, A Enter, B and Back Escape, Start P, Y R.
int keyOfControl(GamepadControl control);

// The control of an SDL game-controller button; nothing for buttons that stand for no key.
std::optional<GamepadControl> controlOfButton(SDL_GameControllerButton button);

// The stick pushed beyond this (a quarter of its range) holds its direction down.
inline constexpr int stickDeadZone = 8192;

// The controls of one of the left stick's axes: pushed to the negative and the positive side.
struct StickAxisControls {
    GamepadControl negative;
    GamepadControl positive;
};
std::optional<StickAxisControls> controlsOfAxis(SDL_GameControllerAxis axis);

// The held controls of every gamepad, each gamepad known by a number of its own. Like a
// keyboard, the control pressed last repeats while it is held: first after repeatDelay, then
// every repeatInterval, each repeat with the already-down flag set.
class HeldGamepadControls {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration repeatDelay = std::chrono::milliseconds(500);
    static constexpr Clock::duration repeatInterval = std::chrono::microseconds(1'000'000 / 30);

    // A control going down at now: its fresh key-down, or nothing when it is held already.
    std::optional<KeyDown> press(int pad, GamepadControl control, Clock::time_point now);

    // A control that is down already when it first comes to notice (on a gamepad just plugged
    // in): held from now on, without a key-down and without repeats.
    void holdQuietly(int pad, GamepadControl control);

    void release(int pad, GamepadControl control);
    void releaseAll(int pad);  // the gamepad is gone

    // Ends the current repeat until a control is pressed again (the window lost the focus).
    void stopRepeating() { repeating_.reset(); }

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

    std::set<std::pair<int, GamepadControl>> held_;
    std::optional<Repeat> repeating_;
};

}  // namespace platform
