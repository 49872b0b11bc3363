// The desktop back end's display: SDL2 started for one window, and the message loop.
//
// Its pieces live in files of their own: the loop and the window's life here and in
// desktop_display.cpp, the translation of SDL's events into messages in desktop_events.cpp, the
// window with its timers, paints and full screen in desktop_window.*, presenting (changed
// spans, scaling) in desktop_presenter.*, the opening scale in desktop_scale.*, the icon in
// desktop_icon.*, the keys in desktop_keys.* and desktop_keyboard.*, the gamepads in
// desktop_gamepad*.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/sdl/desktop_gamepad.h"
#include "platform/sdl/desktop_keyboard.h"
#include "platform/sdl/desktop_sound.h"
#include "platform/sdl/desktop_window.h"
#include "platform/window.h"

namespace platform {

class DesktopDisplay final : public Display {
public:
    ~DesktopDisplay() override;

    Window* createWindow(const WindowDescription& description, WindowProcedure procedure) override;
    void postQuit(int exitCode) override;
    int runMessageLoop() override;
    const Clock& clock() const override { return clock_; }
    SoundOutput& sound() override { return *sound_; }

    bool stopping() const { return quitCode_.has_value() || !window_; }

private:
    // desktop_events.cpp: one SDL event, delivered to the window as what it means.
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    // Sends messages in turn, breaking off as soon as one of them stops the loop.
    void sendKeys(const std::vector<Message>& messages);
    void releaseHeldKeys();

    // Has SDL collect what arrived and delivers it; whether there was anything.
    bool deliverEvents();
    void closeWindow();
    // Sleeps until until, or until events arrive where the display lets us see that; whether
    // something may have arrived (always on a display that does not let us see).
    bool waitForEvents(TimePoint until) const;

    SystemClock clock_;
    // Closed by the destructor before SDL itself, like the gamepads.
    std::optional<DesktopSound> sound_{std::in_place};
    int xConnection_ = -1;  // the X connection's descriptor, or -1 (on Wayland)
    std::unique_ptr<DesktopWindow> window_;
    std::optional<DesktopKeyboard> keyboard_;  // made with the window
    // Always there; closed by the destructor before SDL itself.
    std::optional<DesktopGamepads> gamepads_{std::in_place};
    std::optional<int> quitCode_;
};

}  // namespace platform
