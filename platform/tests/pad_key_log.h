// How the gamepad tests write the key messages a pad gave, so that expected sequences read as
// words: "down Enter 1", "again Left 2", "up X 1".
#pragma once

#include <string>

#include "platform/window.h"

namespace padtest {

inline std::string keyName(int key)
{
    namespace keys = platform::keys;
    switch (key) {
    case keys::enter: return "Enter";
    case keys::escape: return "Escape";
    case keys::left: return "Left";
    case keys::up: return "Up";
    case keys::right: return "Right";
    case keys::down: return "Down";
    default: return std::string(1, static_cast<char>(key));
    }
}

// "down Enter 1": a key-down of Enter from pad 1; "again" for a repeat, "up" for a key-up.
inline std::string describe(const platform::Message& message)
{
    using platform::MessageKind;
    const std::string kind = message.kind == MessageKind::keyUp ? "up" : message.alreadyDown ? "again" : "down";
    return kind + " " + keyName(message.key) + " " + std::to_string(message.source.gamepad);
}

}  // namespace padtest
