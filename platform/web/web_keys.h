// How the web back end turns the browser's key events into the key codes of window.h.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// What a browser key-down says: the layout's meaning of the key (KeyboardEvent.key), its place
// on the keyboard (KeyboardEvent.code) and the modifiers held.
struct BrowserKey {
    std::string_view key;
    std::string_view code;
    bool alt = false;
    bool control = false;
    bool meta = false;
};

// The key code a key-down delivers, or nothing for keys no program is given: those with Alt
// held, as on the desktop; those with Control or Meta held, which are the browser's own
// shortcuts (reload, close the tab); F10; and every key without a code of its own here.
std::optional<int> webKeyCode(const BrowserKey& event);

}  // namespace platform
