// The keyboard of the desktop window: the layout group and the held keys from X11's events.
#include "platform/sdl/desktop_keyboard.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The layout group's two bits in an X key event's state.
constexpr unsigned groupBits = 0x6000;
// A release and a press of one key less than this apart are an auto-repeat.
constexpr unsigned long autoRepeatGapMs = 2;

}  // namespace

#endif

DesktopKeyboard::DesktopKeyboard(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    x11_ = info.info.x11.display;
    // SDL then queues each X event, just before the SDL events it makes of it.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
    // An SDL built without X11 has only its own key events to go by.
    static_cast<void>(window);
#endif
}

void DesktopKeyboard::observe(const SDL_Event& event)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type == SDL_SYSWMEVENT && x11_ && event.syswm.msg->subsystem == SDL_SYSWM_X11)
        observeX11(event.syswm.msg->msg.x11.event);
#else
    static_cast<void>(event);
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)

void DesktopKeyboard::observeX11(const XEvent& event)
{
    // The X server repeats a held key as a release and a press at the same moment, which is
    // how SDL tells them apart from a real release too. A key let go before its first repeat
    // reached the window gives SDL nothing to report, so the release is judged here.
    if (release_) {
        const bool autoRepeat = event.type == KeyPress && event.xkey.keycode == release_->keycode &&
                                event.xkey.time - release_->time < autoRepeatGapMs;
        if (!autoRepeat && release_->keycode < heldSinceFocus_.size()) heldSinceFocus_.reset(release_->keycode);
        release_.reset();
    }
    press_.reset();
    switch (event.type) {
    case KeymapNotify:
        // Sent right after the window gains the focus (or the pointer), with the keys down then.
        heldSinceFocus_.reset();
        for (unsigned keycode = 0; keycode < heldSinceFocus_.size(); ++keycode)
            if (event.xkeymap.key_vector[keycode / 8] & (1 << (keycode % 8))) heldSinceFocus_.set(keycode);
        break;
    case KeyPress: press_ = X11Key{event.xkey.keycode, event.xkey.state, event.xkey.time}; break;
    case KeyRelease: release_ = X11Key{event.xkey.keycode, event.xkey.state, event.xkey.time}; break;
    default: break;
    }
}
#endif

std::optional<KeyDown> DesktopKeyboard::keyDown(const SDL_KeyboardEvent& event)
{
    SDL_Keysym keysym = event.keysym;
    bool alreadyDown = event.repeat != 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (press_ && press_->keycode < heldSinceFocus_.size()) {
        alreadyDown = alreadyDown || heldSinceFocus_.test(press_->keycode);
        // The key's unshifted symbol in the group it was pressed in.
        KeySym symbol = NoSymbol;
        unsigned modifiers = 0;
        if (XkbLookupKeySym(x11_, static_cast<KeyCode>(press_->keycode), press_->state & groupBits, &modifiers,
                            &symbol) &&
            symbol != NoSymbol)
            keysym.sym = characterOfX11Keysym(symbol, keysym.sym);
    }
    press_.reset();
#endif
    std::optional<int> key = desktopKeyCode(keysym);
    if (!key) return std::nullopt;
    held_.press(event.keysym.scancode, HeldKey{*key, KeySource::keyboard()});
    return KeyDown{*key, alreadyDown, KeySource::keyboard()};
}

}  // namespace platform
