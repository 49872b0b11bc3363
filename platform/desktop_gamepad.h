// Gamepads on the desktop: SDL's game controllers, plugged in and pulled out at any time, give
// the key-downs of the keys their controls stand for (see desktop_gamepad_keys.h).
#pragma once

#include <SDL.h>

#include <chrono>
#include <map>
#include <optional>

#include "platform/desktop_gamepad_keys.h"

namespace platform {

// Owned by the desktop display, which hands it every event, delivers the key-downs it gives
// back, asks for the due repeat on each turn of its loop and wakes no later than nextRepeat().
class DesktopGamepads {
public:
    using Clock = HeldGamepadControls::Clock;

    // Starts SDL's game-controller part. Where it cannot start there are no gamepads, and
    // nothing else changes.
    DesktopGamepads();
    ~DesktopGamepads();
    DesktopGamepads(const DesktopGamepads&) = delete;
    DesktopGamepads& operator=(const DesktopGamepads&) = delete;

    // Handles an event if it is a game controller's: the key-down it gives, if any.
    std::optional<KeyDown> handle(const SDL_Event& event, Clock::time_point now);

    // The repeat of a held control that is due at now, if any.
    std::optional<KeyDown> dueRepeat(Clock::time_point now) { return held_.dueRepeat(now); }
    std::optional<Clock::time_point> nextRepeat() const { return held_.nextRepeat(); }

    // Without the focus SDL passes on no presses; a held control stops repeating.
    void focusLost() { held_.stopRepeating(); }

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID pad);
    std::optional<KeyDown> moveStick(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value,
                                     Clock::time_point now);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    HeldGamepadControls held_;
};

}  // namespace platform
