// The keyboard of the desktop window: SDL's key events, completed from the X server's own.
//
// SDL 2 leaves out two things a player notices. It builds its key table for the layout group
// active when the table was made, so after a group switch (US to Dvorak with a group-switch
// key, say) letters keep the old group's meaning. And a key held since before the window gained
// the keyboard reaches it as fresh presses. On X11 every key event carries the group it was
// pressed in, and the server tells a window which keys are down when it gains the focus; this
// reads both from the X events SDL passes on. Elsewhere SDL's own events are used as they are.
#pragma once

#include <SDL.h>

#include <bitset>
#include <optional>
#include <vector>

#include "platform/core/held_keys.h"
#include "platform/sdl/desktop_keys.h"

// Xlib's own names for its display and event types, declared here so that users of this header
// do not take in Xlib's macros.
struct _XDisplay;
union _XEvent;

namespace platform {

// Made by the desktop display with its window, and handed every event of that window.
class DesktopKeyboard {
public:
    // Starts watching the X events of window's display; on other video drivers does nothing.
    explicit DesktopKeyboard(SDL_Window* window);

    // Takes note of every event, before it is handled.
    void observe(const SDL_Event& event);

    // The key-down an SDL key-down delivers, if any.
    std::optional<KeyDown> keyDown(const SDL_KeyboardEvent& event);

    // The key-up an SDL key-up delivers: only for a key whose key-down was delivered, with that
    // key-down's code, and only once the last key giving that code is up.
    std::optional<HeldKey> keyUp(const SDL_KeyboardEvent& event) { return held_.release(event.keysym.scancode); }

    // The window lost activation: every key it saw go down is up for it from now on, and a
    // release elsewhere gives nothing later. The key-ups to send, in the order the keys went down.
    std::vector<HeldKey> releaseAll() { return held_.releaseAll(); }

private:
    struct X11Key {
        unsigned keycode;
        unsigned state;      // the modifiers and group at that moment
        unsigned long time;  // the server's milliseconds
    };

    void observeX11(const _XEvent& event);

    _XDisplay* x11_ = nullptr;
    // The X key codes down when the window last gained the focus and not released since.
    std::bitset<256> heldSinceFocus_;
    // The key press that the SDL key-down following at once was made from.
    std::optional<X11Key> press_;
    // A release not yet known to be a real one rather than half of an auto-repeat.
    std::optional<X11Key> release_;
    // By scan code: the place on the keyboard stays the same from press to release, while the
    // layout group or Num Lock may not.
    HeldKeys<SDL_Scancode> held_;
};

}  // namespace platform
