// Watching a window on a test's X server: what its program sends to the screen, the screen
// taken from it for a moment, and a window manager for what only one can do (full screen).
#pragma once

#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "testing/xvfb_server.h"

struct _XDisplay;  // Xlib's connection, kept out of the tests' names

namespace desktoptest {

// Records every rectangle drawn into a window (X's DAMAGE extension) from construction on.
class DamageRecorder {
public:
    DamageRecorder(const XvfbServer& server, WindowId window);
    ~DamageRecorder();
    DamageRecorder(const DamageRecorder&) = delete;
    DamageRecorder& operator=(const DamageRecorder&) = delete;

    bool watching() const { return damage_ != 0; }

    // The rectangles drawn since the last call (or construction), collected for wait first.
    std::vector<platform::Rect> drawnDuring(Milliseconds wait);

private:
    _XDisplay* display_ = nullptr;
    unsigned long damage_ = 0;
    int eventBase_ = 0;
};

// Lays another window over window's top-left corner for a moment and takes it away again, the
// way a menu or a notification does: the window must then show its picture there again.
bool coverForAMoment(const XvfbServer& server, WindowId window, int width, int height);

// Starts openbox on the server and waits until it manages the screen; nothing when it cannot.
// Under a window manager windows are framed and placed, and can go full screen.
std::unique_ptr<ChildProcess> startWindowManager(const XvfbServer& server);

// The part of the screen (the root window) now shown, as a canvas of the screen's size.
std::optional<platform::Canvas> screenshotOfScreen(const XvfbServer& server);

}  // namespace desktoptest
