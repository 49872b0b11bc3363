// The Windows back end's display: one Win32 window of fixed client size, its message loop paced
// to the display, and presenting through GDI.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/frame_pacing.h"
#include "platform/core/held_keys.h"
#include "platform/windows/windows_gamepads.h"
#include "platform/windows/windows_sound.h"
#include "platform/window.h"

namespace platform {

class WindowsWindow;

class WindowsDisplay final : public Display {
public:
    // The window class is registered already (openWindowsDisplay); the pads come from xinput,
    // and there are none where it is null.
    WindowsDisplay(std::wstring windowClass, std::unique_ptr<XInputSource> xinput);
    ~WindowsDisplay() override;

    Window* createWindow(const WindowDescription& description, WindowProcedure procedure) override;
    void postQuit(int exitCode) override;
    int runMessageLoop() override;
    const Clock& clock() const override { return clock_; }
    SoundOutput& sound() override { return sound_; }

    bool stopping() const { return quitCode_.has_value() || !window_; }
    // Whether the window's paints rest, a still screen's (platform/core/frame_pacing.h): for the
    // tests of the loop, which hold it to resting and to waking up.
    bool resting() const;
    // The window's messages, from the window class's procedure.
    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void closeWindow();
    void keyDown(WPARAM wParam, LPARAM lParam);
    void keyUp(LPARAM lParam);
    void releaseHeldKeys();
    void sendKeys(const std::vector<Message>& messages);
    // Until a message comes, a close signal arrives or until passes; with no until, for as
    // long as it takes.
    void waitForMessages(std::optional<TimePoint> until) const;

    std::wstring windowClass_;
    SystemClock clock_;
    WindowsSound sound_;  // outlives the window, whose last messages may still play
    std::unique_ptr<WindowsWindow> window_;
    HeldKeys<int> heldKeys_;  // by physicalKey()
    WindowsGamepads gamepads_;
    std::optional<int> quitCode_;
};

// openDesktopDisplay with the pads from xinput (none where it is null) instead of the system's
// XInput: the tests of the loop give it a script of their own.
std::unique_ptr<WindowsDisplay> openWindowsDisplay(const std::string& appId, std::unique_ptr<XInputSource> xinput,
                                                   std::string& reason);

}  // namespace platform
