// SDL's events turned into the window's messages: keys, the pointer, focus, exposure, closing.
#include <chrono>
#include <optional>
#include <vector>

#include "platform/sdl/desktop_display.h"

namespace platform {

void DesktopDisplay::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        releaseHeldKeys();
        if (!stopping()) window_->sendActivation(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        gamepads_->focusGained();
        window_->sendActivation(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        releaseHeldKeys();
        if (!stopping()) window_->setMinimized(true);
        break;
    case SDL_WINDOWEVENT_RESTORED: window_->setMinimized(false); break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: window_->exposed(); break;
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
    if (!window_) return;
    keyboard_->observe(event);
    const std::vector<Message> padKeys = gamepads_->handle(event, std::chrono::steady_clock::now());
    if (!padKeys.empty()) {
        sendKeys(padKeys);
        return;
    }
    Message message;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (event.window.windowID == window_->sdlId()) handleWindowEvent(event.window);
        return;
    case SDL_KEYDOWN: {
        // F11 belongs to the window, like the desktop's own keys: it never reaches a game.
        if (event.key.keysym.sym == SDLK_F11) {
            if (!event.key.repeat) window_->toggleFullScreen();
            return;
        }
        if (std::optional<KeyDown> key = keyboard_->keyDown(event.key)) window_->send(keyDownMessage(*key));
        return;
    }
    case SDL_KEYUP:
        if (std::optional<HeldKey> key = keyboard_->keyUp(event.key)) window_->send(keyUpMessage(*key));
        return;
    // The pointer in canvas coordinates, whatever the scale; a click beside the canvas, in the
    // black of a full screen, is a click on nothing.
    case SDL_MOUSEMOTION: {
        const Point at = window_->canvasPoint(event.motion.x, event.motion.y);
        message.kind = MessageKind::mouseMove;
        message.x = at.x;
        message.y = at.y;
        break;
    }
    case SDL_MOUSEBUTTONDOWN: {
        if (event.button.button != SDL_BUTTON_LEFT) return;
        const Point at = window_->canvasPoint(event.button.x, event.button.y);
        if (!window_->onCanvas(at)) return;
        message.kind = MessageKind::leftButtonDown;
        message.x = at.x;
        message.y = at.y;
        break;
    }
    default: return;
    }
    window_->send(message);
}

void DesktopDisplay::sendKeys(const std::vector<Message>& messages)
{
    for (const Message& message : messages) {
        if (stopping()) return;
        window_->send(message);
    }
}

// Losing activation is the release of every key the window saw go down, so that none stays
// down for a game whose release happens in another window.
void DesktopDisplay::releaseHeldKeys()
{
    std::vector<Message> messages;
    for (const HeldKey& key : keyboard_->releaseAll()) messages.push_back(keyUpMessage(key));
    for (const HeldKey& key : gamepads_->focusLost()) messages.push_back(keyUpMessage(key));
    sendKeys(messages);
}

}  // namespace platform
