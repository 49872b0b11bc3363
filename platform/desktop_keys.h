// How the desktop back end turns SDL's key events into the key codes of window.h.
#pragma once

#include <SDL.h>

#include <optional>

namespace platform {

// The key code a key-down of keysym delivers, or nothing for keys no program is given (keys
// with Alt held, F10 and every key without a code of its own here).
std::optional<int> desktopKeyCode(const SDL_Keysym& keysym);

}  // namespace platform
