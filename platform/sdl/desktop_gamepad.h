// Gamepads on the desktop: SDL's game controllers, plugged in and pulled out at any time, give
// the key-downs and key-ups of the keys their controls stand for (platform/core/gamepads.h),
// each from the pad's number: the lowest one free when it was plugged in, from 1.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

#include "platform/core/gamepads.h"
#include "platform/sdl/desktop_gamepad_keys.h"

namespace platform {

// Owned by the desktop display, which hands it every event, delivers the key messages it gives
// back, asks for the due repeat on each turn of its loop and wakes no later than nextRepeat().
class DesktopGamepads {
public:
    using Clock = Gamepads::Clock;

    // Starts SDL's game-controller part. Where it cannot start there are no gamepads, and
    // nothing else changes.
    DesktopGamepads();
    ~DesktopGamepads();
    DesktopGamepads(const DesktopGamepads&) = delete;
    DesktopGamepads& operator=(const DesktopGamepads&) = delete;

    // Handles an event if it is a game controller's: the key messages it gives, in order (a
    // stick pushed straight across lets one side go before the other goes down).
    std::vector<Message> handle(const SDL_Event& event, Clock::time_point now);

    // The repeat of a held control that is due at now, if any.
    std::optional<KeyDown> dueRepeat(Clock::time_point now) { return pads_.dueRepeat(now); }
    std::optional<Clock::time_point> nextRepeat() const { return pads_.nextRepeat(); }

    // Whether a pad is plugged in and open, whose controls SDL reads only when asked for events.
    bool anyOpen() const { return !pads_.empty(); }

    // The window lost activation: the key-ups of every control the window saw go down. Without
    // the focus SDL passes on no presses, only releases, which then give nothing.
    std::vector<HeldKey> focusLost() { return pads_.focusLost(); }
    void focusGained() { pads_.focusGained(); }

private:
    void open(int deviceIndex);
    std::vector<Message> close(SDL_JoystickID id);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    Gamepads pads_;  // each by its SDL_JoystickID
};

}  // namespace platform
