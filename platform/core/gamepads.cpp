// Pads by number, and their buttons and stick as key messages.
#include "platform/core/gamepads.h"

#include <algorithm>

namespace platform {

namespace {

// Turns device events into key messages in two steps: numbers_ gives the device's pad number, then
// held_ decides whether the control's change makes a key-down or key-up. Events from a device that
// was not plugged in first give nothing. While active_ is false, presses are only recorded as
// held, so they make no messages and start no repeat.
constexpr StickAxis stickAxes[] = {StickAxis::horizontal, StickAxis::vertical};

}  // namespace

int Gamepads::freeNumber() const
{
    // Ends by one past the count of pads at the latest; with 1 and 3 taken it gives 2.
    for (int number = 1;; ++number) {
        const bool taken = std::any_of(numbers_.begin(), numbers_.end(),
                                       [number](const auto& entry) { return entry.second == number; });
        if (!taken) return number;
    }
}

int Gamepads::plug(int device, const HeldAsPlugged& held)
{
    // A repeated plug returns here, before held is looked at, so controls already tracked are not
    // marked again.
    if (const std::optional<int> known = number(device)) return *known;
    const int pad = freeNumber();
    numbers_.emplace(device, pad);
    for (GamepadControl control : held.buttons) held_.holdQuietly(pad, control);
    for (StickAxis axis : stickAxes) {
        const int value = axis == StickAxis::horizontal ? held.stickX : held.stickY;
        const StickAxisControls controls = controlsOfStickAxis(axis);
        if (value < -stickDeadZone) held_.holdQuietly(pad, controls.negative);
        if (value > stickDeadZone) held_.holdQuietly(pad, controls.positive);
    }
    return pad;
}

std::vector<Message> Gamepads::unplug(int device)
{
    const auto found = numbers_.find(device);
    if (found == numbers_.end()) return {};
    // Copied out first, as erasing the entry invalidates found, and the releases below still need
    // the number.
    const int pad = found->second;
    numbers_.erase(found);
    std::vector<Message> messages;
    for (const HeldKey& released : held_.releaseAll(pad)) messages.push_back(keyUpMessage(released));
    return messages;
}

std::optional<int> Gamepads::number(int device) const
{
    const auto found = numbers_.find(device);
    if (found == numbers_.end()) return std::nullopt;
    return found->second;
}

void Gamepads::press(int pad, GamepadControl control, Clock::time_point now, std::vector<Message>& messages)
{
    if (!active_) {
        // Recording the press matters after focus returns: a stick still pushed over is then known
        // as held, and its next move gives no key-down.
        held_.holdQuietly(pad, control);
        return;
    }
    if (std::optional<KeyDown> down = held_.press(pad, control, now)) messages.push_back(keyDownMessage(*down));
}

void Gamepads::release(int pad, GamepadControl control, std::vector<Message>& messages)
{
    if (std::optional<HeldKey> up = held_.release(pad, control)) messages.push_back(keyUpMessage(*up));
}

std::vector<Message> Gamepads::button(int device, GamepadControl control, bool down, Clock::time_point now)
{
    const std::optional<int> pad = number(device);
    if (!pad) return {};
    std::vector<Message> messages;
    if (down) press(*pad, control, now, messages);
    else release(*pad, control, messages);
    return messages;
}

std::vector<Message> Gamepads::stick(int device, StickAxis axis, int value, Clock::time_point now)
{
    const std::optional<int> pad = number(device);
    if (!pad) return {};
    const StickAxisControls controls = controlsOfStickAxis(axis);
    std::vector<Message> messages;
    // Both releases come before either press. From -20000 to 20000 the negative side goes up, then
    // the positive goes down; at exactly 8192 or -8192 neither side is held. Releasing a side that
    // was not down gives no message.
    if (value >= -stickDeadZone) release(*pad, controls.negative, messages);
    if (value <= stickDeadZone) release(*pad, controls.positive, messages);
    if (value < -stickDeadZone) press(*pad, controls.negative, now, messages);
    if (value > stickDeadZone) press(*pad, controls.positive, now, messages);
    return messages;
}

std::vector<HeldKey> Gamepads::focusLost()
{
    // Stops new key-downs until focusGained(); releaseKeys() then empties the sent keys, so later
    // releases of these controls give no second key-up.
    active_ = false;
    return held_.releaseKeys();
}

}  // namespace platform
