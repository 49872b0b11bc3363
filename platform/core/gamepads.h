// The gamepads a window sees, on any back end: pads plugged in and pulled out at any time, each
// known by its number (the lowest one free when it came, from 1, kept while it stays plugged
// in), and their controls going down and up turned into key messages and repeats.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/gamepad_controls.h"
#include "platform/core/held_keys.h"
#include "platform/window.h"

namespace platform {

// What is down on a pad as it comes to notice: held from then on without a key-down, since it
// was pressed for another window, or before.
struct HeldAsPlugged {
    std::vector<GamepadControl> buttons;
    int stickX = 0;  // as StickAxis takes them
    int stickY = 0;
};

// Owned by a back end's display, which tells it what its pads do, each pad by the back end's own
// name for it (SDL's joystick id, an XInput slot), delivers the messages it gives back, asks for
// the due repeat on each turn of its loop and wakes no later than nextRepeat().
class Gamepads {
public:
    using Clock = HeldGamepadControls::Clock;

    // The pad called device was plugged in: its number. A device known already keeps its number
    // and what it holds.
    int plug(int device, const HeldAsPlugged& held = {});

    // The pad was pulled out: the key-ups of what it held, so that no key stays down for want of
    // a release. Its number is free again.
    std::vector<Message> unplug(int device);

    // One of the pad's buttons went down or up: the key message it gives, if any (none for a
    // device not plugged in, a control held already or one whose key another control holds).
    std::vector<Message> button(int device, GamepadControl control, bool down, Clock::time_point now);

    // One of the left stick's axes moved to value: the key messages, in order. Past the dead
    // zone one side holds its direction; a stick pushed straight across lets the side it left
    // go up before the side it reached goes down.
    std::vector<Message> stick(int device, StickAxis axis, int value, Clock::time_point now);

    // The window lost activation: the key-ups of every control it saw go down. Controls held
    // on, and any pressed until focusGained(), give no key-down, repeat or key-up: their presses
    // were for another window.
    std::vector<HeldKey> focusLost();
    void focusGained() { active_ = true; }

    // The repeat of a held control that is due at now, if any.
    std::optional<KeyDown> dueRepeat(Clock::time_point now) { return held_.dueRepeat(now); }
    std::optional<Clock::time_point> nextRepeat() const { return held_.nextRepeat(); }

    // The number of a plugged-in device, and whether any pad is plugged in.
    std::optional<int> number(int device) const;
    bool empty() const { return numbers_.empty(); }

private:
    int freeNumber() const;
    void press(int pad, GamepadControl control, Clock::time_point now, std::vector<Message>& messages);
    void release(int pad, GamepadControl control, std::vector<Message>& messages);

    std::map<int, int> numbers_;  // by device
    HeldGamepadControls held_;
    bool active_ = true;
};

}  // namespace platform
