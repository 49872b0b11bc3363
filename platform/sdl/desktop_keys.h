// How the desktop back end turns SDL's key events into the key codes of window.h.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/core/held_keys.h"
#include "platform/window.h"

namespace platform {

// The key code a key-down of keysym delivers, or nothing for keys no program is given (keys
// with Alt held, F10 and every key without a code of its own here).
std::optional<int> desktopKeyCode(const SDL_Keysym& keysym);

// What an X11 keysym puts on a key, in the terms of SDL_Keysym's sym: the character for the
// keysyms that stand for one (a value of 0x80 or more for every non-ASCII one), and fallback for
// the others (function keys, the keypad, dead keys), whose meaning SDL already has right.
SDL_Keycode characterOfX11Keysym(unsigned long keysym, SDL_Keycode fallback);

}  // namespace platform
