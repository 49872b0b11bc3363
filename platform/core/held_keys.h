// Which keys a window has seen go down and not yet come up, by the physical keys and controls
// that hold them: what a back end needs to send each key-up once, with the key-down's code; and
// the key-down and key-up messages the back ends make of their input.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/window.h"

namespace platform {

// A key-down as the window procedure gets it.
struct KeyDown {
    int key = 0;
    bool alreadyDown = false;
    KeySource source;

    bool operator==(const KeyDown&) const = default;
};

inline Message keyDownMessage(const KeyDown& down)
{
    Message message;
    message.kind = MessageKind::keyDown;
    message.key = down.key;
    message.alreadyDown = down.alreadyDown;
    message.source = down.source;
    return message;
}

// A key code as one source holds it.
struct HeldKey {
    int key = 0;
    KeySource source;

    friend bool operator==(const HeldKey&, const HeldKey&) = default;
};

// The key-up message of a released key.
inline Message keyUpMessage(const HeldKey& held)
{
    Message message;
    message.kind = MessageKind::keyUp;
    message.key = held.key;
    message.source = held.source;
    return message;
}

// Input names a physical key or control (a scan code, a browser's key code, a gamepad's
// button). A key-up carries the code its key-down had, whatever the layout or Num Lock say by
// the time of the release. Two inputs may hold one code (Enter and the keypad's Enter, a pad's
// D-pad and its stick): the code goes up only when the last of them is let go, so a game that
// keeps a key's state from its messages never sees it up while it is still held.
template <typename Input>
class HeldKeys {
public:
    // input's key-down was delivered as held. An input already held keeps its first code.
    void press(const Input& input, HeldKey held)
    {
        if (find(input) == held_.end()) held_.emplace_back(input, held);
    }

    // input came up: the key to send a key-up for, when it was the last input holding it.
    std::optional<HeldKey> release(const Input& input)
    {
        const auto found = find(input);
        if (found == held_.end()) return std::nullopt;
        const HeldKey held = found->second;
        held_.erase(found);
        if (holds(held)) return std::nullopt;
        return held;
    }

    // Lets go of every input that matches, as the window loses activation or a gamepad goes
    // away: each key they held once, in the order the keys went down.
    std::vector<HeldKey> releaseWhere(const std::function<bool(const Input&)>& matches)
    {
        std::vector<HeldKey> released;
        for (auto entry = held_.begin(); entry != held_.end();) {
            if (!matches(entry->first)) {
                ++entry;
                continue;
            }
            const HeldKey held = entry->second;
            entry = held_.erase(entry);
            if (std::find(released.begin(), released.end(), held) == released.end()) released.push_back(held);
        }
        // A key that another input still holds stays down.
        std::erase_if(released, [this](const HeldKey& held) { return holds(held); });
        return released;
    }

    std::vector<HeldKey> releaseAll()
    {
        return releaseWhere([](const Input&) { return true; });
    }

    bool held(const Input& input) const { return find(input) != held_.end(); }

private:
    using Entry = std::pair<Input, HeldKey>;

    auto find(const Input& input)
    {
        return std::find_if(held_.begin(), held_.end(), [&input](const Entry& e) { return e.first == input; });
    }
    auto find(const Input& input) const
    {
        return std::find_if(held_.begin(), held_.end(), [&input](const Entry& e) { return e.first == input; });
    }
    bool holds(const HeldKey& held) const
    {
        return std::any_of(held_.begin(), held_.end(), [&held](const Entry& e) { return e.second == held; });
    }

    std::vector<Entry> held_;  // in the order they went down; a handful at most
};

}  // namespace platform
