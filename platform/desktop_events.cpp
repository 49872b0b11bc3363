// SDL's events turned into the window's messages: keys, the pointer, focus, exposure, closing.
#include <optional>

#include "platform/desktop_display.h"
#include "platform/desktop_keys.h"

namespace platform {

// Relies on handle having checked that window_ exists and that the event carries its id. Closing
// destroys the window, so nothing here may touch window_ after closeWindow returns.
void DesktopDisplay::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: window_->sendActivation(true); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: window_->sendActivation(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: window_->setMinimized(true); break;
    case SDL_WINDOWEVENT_RESTORED: window_->setMinimized(false); break;
    case SDL_WINDOWEVENT_EXPOSED: window_->exposed(); break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: window_->displayChanged(); break;
    case SDL_WINDOWEVENT_CLOSE: closeWindow(); break;
    default: break;
    }
}

void DesktopDisplay::handle(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        closeWindow();
        return;
    }
    // Events can still be queued once the window has closed; they are dropped here, since
    // everything below dereferences window_.
    if (!window_) return;
    Message message;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        // These events go out through window_'s own methods, so this case returns rather than send
        // the still unfilled message.
        if (event.window.windowID == window_->sdlId()) handleWindowEvent(event.window);
        return;
    case SDL_KEYDOWN: {
        std::optional<int> key = desktopKeyCode(event.key.keysym);
        if (!key) return;
        message.kind = MessageKind::keyDown;
        message.key = *key;
        // SDL sets repeat on the key-downs a held key generates: the first press gives false, the
        // following ones true.
        message.alreadyDown = event.key.repeat != 0;
        break;
    }
    case SDL_MOUSEMOTION:
        message.kind = MessageKind::mouseMove;
        message.x = event.motion.x;
        message.y = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        message.kind = MessageKind::leftButtonDown;
        message.x = event.button.x;
        message.y = event.button.y;
        break;
    default: return;
    }
    // Only the cases that filled in a message break out to here; the others have returned.
    window_->send(message);
}

}  // namespace platform
