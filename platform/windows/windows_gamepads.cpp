// XInput's pad states as the shared gamepads' presses, releases and stick moves.
#include "platform/windows/windows_gamepads.h"

#include <utility>

namespace platform {

namespace {

struct MappedButton {
    WORD bit;
    GamepadControl control;
};

// The same controls the SDL back end maps; XInput's stick buttons and triggers stand for no key.
constexpr MappedButton mappedButtons[] = {
    {XINPUT_GAMEPAD_DPAD_LEFT, GamepadControl::dpadLeft},
    {XINPUT_GAMEPAD_DPAD_UP, GamepadControl::dpadUp},
    {XINPUT_GAMEPAD_DPAD_RIGHT, GamepadControl::dpadRight},
    {XINPUT_GAMEPAD_DPAD_DOWN, GamepadControl::dpadDown},
    {XINPUT_GAMEPAD_A, GamepadControl::a},
    {XINPUT_GAMEPAD_B, GamepadControl::b},
    {XINPUT_GAMEPAD_START, GamepadControl::start},
    {XINPUT_GAMEPAD_Y, GamepadControl::y},
    {XINPUT_GAMEPAD_BACK, GamepadControl::back},
    {XINPUT_GAMEPAD_X, GamepadControl::x},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, GamepadControl::leftShoulder},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, GamepadControl::rightShoulder},
};

// XInput's vertical axis grows upwards; StickAxis's downwards.
int stickY(const XINPUT_GAMEPAD& pad) { return -static_cast<int>(pad.sThumbLY); }

void append(std::vector<Message>& to, std::vector<Message> from)
{
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

WindowsGamepads::WindowsGamepads(std::unique_ptr<XInputSource> source) : source_(std::move(source)) {}

std::vector<Message> WindowsGamepads::poll(Clock::time_point now)
{
    std::vector<Message> messages;
    if (!source_) return messages;
    const bool checkEmpty = now >= nextEmptySlotCheck_;
    if (checkEmpty) nextEmptySlotCheck_ = now + emptySlotCheckInterval;
    for (int slot = 0; slot < slotCount; ++slot)
        if (last_[slot] || checkEmpty) read(slot, now, messages);
    lastPoll_ = now;
    return messages;
}

void WindowsGamepads::read(int slot, Clock::time_point now, std::vector<Message>& messages)
{
    std::optional<XINPUT_STATE> state = source_->state(static_cast<DWORD>(slot));
    std::optional<XINPUT_STATE>& last = last_[slot];
    if (!state) {
        if (last) append(messages, pads_.unplug(slot));
        last.reset();
        return;
    }
    if (!last) {
        HeldAsPlugged held;
        for (const MappedButton& button : mappedButtons)
            if (state->Gamepad.wButtons & button.bit) held.buttons.push_back(button.control);
        held.stickX = state->Gamepad.sThumbLX;
        held.stickY = stickY(state->Gamepad);
        pads_.plug(slot, held);
    } else if (state->dwPacketNumber != last->dwPacketNumber) {
        // The packet number moves on whenever anything on the pad changed.
        change(slot, last->Gamepad, state->Gamepad, now, messages);
    }
    last = state;
}

void WindowsGamepads::change(int slot, const XINPUT_GAMEPAD& was, const XINPUT_GAMEPAD& is, Clock::time_point now,
                             std::vector<Message>& messages)
{
    // What was let go goes up before what went down between the two reads, the way a player
    // moving from one button to the next mostly does it.
    const WORD released = was.wButtons & ~is.wButtons;
    const WORD pressed = is.wButtons & ~was.wButtons;
    for (const MappedButton& button : mappedButtons)
        if (released & button.bit) append(messages, pads_.button(slot, button.control, false, now));
    for (const MappedButton& button : mappedButtons)
        if (pressed & button.bit) append(messages, pads_.button(slot, button.control, true, now));
    if (is.sThumbLX != was.sThumbLX) append(messages, pads_.stick(slot, StickAxis::horizontal, is.sThumbLX, now));
    if (is.sThumbLY != was.sThumbLY) append(messages, pads_.stick(slot, StickAxis::vertical, stickY(is), now));
}

std::optional<WindowsGamepads::Clock::time_point> WindowsGamepads::nextWake() const
{
    if (!source_) return std::nullopt;
    std::optional<Clock::time_point> wake = pads_.nextRepeat();
    const auto sooner = [&wake](Clock::time_point at) {
        if (!wake || at < *wake) wake = at;
    };
    // The empty slots' read too, or a pad plugged into a quiet program would wait for its next
    // timer, if it has any.
    sooner(nextEmptySlotCheck_);
    if (!pads_.empty() && lastPoll_) sooner(*lastPoll_ + pollInterval);
    return wake;
}

}  // namespace platform
