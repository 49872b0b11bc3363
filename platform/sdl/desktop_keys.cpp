// The key codes of SDL key events: named keys, letters by layout, digits by position.
#include "platform/sdl/desktop_keys.h"

#include "platform/window.h"

namespace platform {

namespace {

std::optional<int> namedKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return keys::enter;
    case SDLK_ESCAPE: return keys::escape;
    case SDLK_SPACE: return keys::space;
    case SDLK_LEFT: return keys::left;
    case SDLK_UP: return keys::up;
    case SDLK_RIGHT: return keys::right;
    case SDLK_DOWN: return keys::down;
    default: return std::nullopt;
    }
}

// With Num Lock off the keypad's 4, 8, 6 and 2 are its arrows, as the keys' second labels say.
std::optional<int> keypadArrow(const SDL_Keysym& keysym)
{
    if (keysym.mod & KMOD_NUM) return std::nullopt;
    switch (keysym.scancode) {
    case SDL_SCANCODE_KP_4: return keys::left;
    case SDL_SCANCODE_KP_8: return keys::up;
    case SDL_SCANCODE_KP_6: return keys::right;
    case SDL_SCANCODE_KP_2: return keys::down;
    default: return std::nullopt;
    }
}

std::optional<int> letterKey(const SDL_Keysym& keysym)
{
    if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return 'A' + (keysym.sym - SDLK_a);
    // A key whose layout gives a non-ASCII character (a Cyrillic or Greek letter, say) counts
    // as the letter at its place on a US keyboard, so that every layout can reach P and R. A
    // key that gives ASCII punctuation is not a letter key on that layout.
    bool nonLatin = keysym.sym >= 0x80 || keysym.sym == SDLK_UNKNOWN;
    if (nonLatin && keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z)
        return 'A' + (keysym.scancode - SDL_SCANCODE_A);
    return std::nullopt;
}

// The digit row by position: layouts such as AZERTY put punctuation on it unshifted.
std::optional<int> digitKey(SDL_Scancode scancode)
{
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    return std::nullopt;
}

}  // namespace

std::optional<int> desktopKeyCode(const SDL_Keysym& keysym)
{
    // Alt combinations belong to the desktop (menus, window shortcuts); F10 is never mapped.
    if (keysym.mod & KMOD_ALT) return std::nullopt;
    if (auto code = namedKey(keysym.sym)) return code;
    if (auto code = keypadArrow(keysym)) return code;
    if (auto code = letterKey(keysym)) return code;
    return digitKey(keysym.scancode);
}

SDL_Keycode characterOfX11Keysym(unsigned long keysym, SDL_Keycode fallback)
{
    // X11's keysyms for Latin-1 are the characters' own codes; those of the 0x01000000 block
    // carry a Unicode code point; the older blocks up to 0xFE00 (Cyrillic, Greek, Hebrew, ...)
    // hold characters of non-Latin scripts, which only need to count as non-ASCII here.
    constexpr unsigned long unicodeBlock = 0x01000000;
    constexpr unsigned long firstNonCharacter = 0xfe00;
    if (keysym >= 'A' && keysym <= 'Z') return static_cast<SDL_Keycode>(keysym - 'A' + 'a');
    if (keysym >= 0x20 && keysym <= 0xff) return static_cast<SDL_Keycode>(keysym);
    if ((keysym & 0xff000000) == unicodeBlock) return static_cast<SDL_Keycode>(keysym & 0x00ffffff);
    if (keysym > 0xff && keysym < firstNonCharacter) return static_cast<SDL_Keycode>(keysym);
    return fallback;
}

}  // namespace platform
