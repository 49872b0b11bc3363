// Gamepads on Windows: the four XInput slots polled, their changes turned into the shared
// gamepads' key messages (platform/core/gamepads.h), each pad by its number.
#pragma once

#include <windows.h>
#include <xinput.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/gamepads.h"

namespace platform {

// Where the pads' states come from: the system's XInput (windows_xinput.h), or a test's script.
class XInputSource {
public:
    virtual ~XInputSource() = default;
    // XInputGetState for slot (0 to 3): the pad's state, or nothing where no pad is plugged in.
    virtual std::optional<XINPUT_STATE> state(DWORD slot) = 0;
};

// Owned by the Windows display, which polls it on each turn of its loop, delivers the messages
// it gives back and wakes no later than nextWake().
class WindowsGamepads {
public:
    using Clock = Gamepads::Clock;

    // Slots XInput has.
    static constexpr int slotCount = XUSER_MAX_COUNT;
    // Reading an empty slot costs a real Windows a millisecond or more, so empty slots are read
    // this rarely, and at once after devicesChanged(): a pad plugged in starts within a second.
    static constexpr Clock::duration emptySlotCheckInterval = std::chrono::seconds(1);
    // While a pad is plugged in it is read at least this often: the rate a wired Xbox pad
    // reports at (125 Hz), so that no press a player can make is missed.
    static constexpr Clock::duration pollInterval = std::chrono::milliseconds(8);

    // Without a source (no XInput on the system) there are no pads.
    explicit WindowsGamepads(std::unique_ptr<XInputSource> source);

    // Reads the plugged-in slots, and the empty ones when due: the key messages of what changed
    // since the last poll, in order.
    std::vector<Message> poll(Clock::time_point now);

    // WM_DEVICECHANGE: a device came or went, so the empty slots are read on the next poll.
    void devicesChanged() { nextEmptySlotCheck_ = Clock::time_point::min(); }

    // The repeat of a held control that is due at now, if any.
    std::optional<KeyDown> dueRepeat(Clock::time_point now) { return pads_.dueRepeat(now); }

    // When the loop must wake for the pads: the next poll while a pad is plugged in, the next
    // repeat, or the next read of the empty slots; nothing without XInput.
    std::optional<Clock::time_point> nextWake() const;

    // The window lost or gained activation.
    std::vector<HeldKey> focusLost() { return pads_.focusLost(); }
    void focusGained() { pads_.focusGained(); }

private:
    void read(int slot, Clock::time_point now, std::vector<Message>& messages);
    void change(int slot, const XINPUT_GAMEPAD& was, const XINPUT_GAMEPAD& is, Clock::time_point now,
                std::vector<Message>& messages);

    std::unique_ptr<XInputSource> source_;
    std::array<std::optional<XINPUT_STATE>, slotCount> last_;  // what each plugged-in slot last said
    Gamepads pads_;  // each by its slot
    Clock::time_point nextEmptySlotCheck_ = Clock::time_point::min();
    std::optional<Clock::time_point> lastPoll_;
};

}  // namespace platform
