// The gamepad's controls as keys, and their repeats.
#include "platform/core/gamepad_controls.h"

#include "platform/window.h"

namespace platform {

// Maps pad controls to key codes and keeps three records in step: held_ has the controls that are
// down, keys_ those whose key-down was given out, repeating_ at most one control with the time of
// its next repeat. A press enters all three, a quiet hold only held_, so its release finds nothing
// in keys_ and gives no key-up. Nothing here reads a clock: callers pass the time in.
int keyOfControl(GamepadControl control)
{
    switch (control) {
    case GamepadControl::dpadLeft:
    case GamepadControl::stickLeft: return keys::left;
    case GamepadControl::dpadUp:
    case GamepadControl::stickUp: return keys::up;
    case GamepadControl::dpadRight:
    case GamepadControl::stickRight: return keys::right;
    case GamepadControl::dpadDown:
    case GamepadControl::stickDown: return keys::down;
    case GamepadControl::a: return keys::enter;
    case GamepadControl::b:
    case GamepadControl::back: return keys::escape;
    case GamepadControl::start: return 'P';
    case GamepadControl::y: return 'R';
    case GamepadControl::x: return 'X';
    case GamepadControl::leftShoulder: return 'Z';
    case GamepadControl::rightShoulder: return 'C';
    }
    return 0;
}

StickAxisControls controlsOfStickAxis(StickAxis axis)
{
    if (axis == StickAxis::horizontal) return {GamepadControl::stickLeft, GamepadControl::stickRight};
    return {GamepadControl::stickUp, GamepadControl::stickDown};
}

std::optional<KeyDown> HeldGamepadControls::press(int pad, GamepadControl control, Clock::time_point now)
{
    // The insert fails for a control held already, even quietly, so a stick reporting move after
    // move past the dead zone gives one key-down.
    if (!held_.insert({pad, control}).second) return std::nullopt;
    const KeyDown down{keyOfControl(control), false, KeySource::pad(pad)};
    keys_.press({pad, control}, HeldKey{down.key, down.source});
    repeating_ = Repeat{pad, control, now + repeatDelay};
    return down;
}

void HeldGamepadControls::holdQuietly(int pad, GamepadControl control) { held_.insert({pad, control}); }

std::optional<HeldKey> HeldGamepadControls::release(int pad, GamepadControl control)
{
    held_.erase({pad, control});
    // Only the repeating control's release ends the repeat; no control held from earlier takes it
    // over.
    if (repeating_ && repeating_->pad == pad && repeating_->control == control) repeating_.reset();
    return keys_.release({pad, control});
}

std::vector<HeldKey> HeldGamepadControls::releaseAll(int pad)
{
    std::erase_if(held_, [pad](const Control& held) { return held.first == pad; });
    if (repeating_ && repeating_->pad == pad) repeating_.reset();
    return keys_.releaseWhere([pad](const Control& held) { return held.first == pad; });
}

std::vector<HeldKey> HeldGamepadControls::releaseKeys()
{
    // held_ keeps its entries, so press() goes on refusing these controls until each is released.
    repeating_.reset();
    return keys_.releaseAll();
}

std::optional<KeyDown> HeldGamepadControls::dueRepeat(Clock::time_point now)
{
    if (!repeating_ || repeating_->due > now) return std::nullopt;
    // A late repeat is one repeat, as with timers.
    repeating_->due += repeatInterval;
    // A repeat due at 500 ms and asked for at 510 puts the next at about 533; asked for at 600,
    // 533 has passed too, so the next is about 633 and those between are dropped.
    if (repeating_->due <= now) repeating_->due = now + repeatInterval;
    return KeyDown{keyOfControl(repeating_->control), true, KeySource::pad(repeating_->pad)};
}

std::optional<HeldGamepadControls::Clock::time_point> HeldGamepadControls::nextRepeat() const
{
    if (!repeating_) return std::nullopt;
    return repeating_->due;
}

}  // namespace platform
