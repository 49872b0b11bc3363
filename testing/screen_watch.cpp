// What a program sends to its window, through DAMAGE, and a window laid over it for a moment.
#include "testing/screen_watch.h"

#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <string>
#include <thread>

namespace desktoptest {

namespace {

// A window that goes away under the recorder must end the recording, not the test program.
int ignoreErrors(::Display*, XErrorEvent*) { return 0; }

}  // namespace

// Opens a connection of its own, so that its events do not mix with those of other clients. Every
// early return leaves damage_ at 0; watching() is then false and drawnDuring() returns an empty
// list at once.
DamageRecorder::DamageRecorder(const XvfbServer& server, WindowId window)
{
    display_ = XOpenDisplay(server.displayName().c_str());
    if (!display_) return;
    int errorBase = 0;
    if (!XDamageQueryExtension(display_, &eventBase_, &errorBase)) return;
    // Xlib keeps one error handler for the whole process, not one per connection. It is set before
    // the damage object is made, because an error about a vanished window only arrives with a
    // later reply.
    XSetErrorHandler(ignoreErrors);
    damage_ = XDamageCreate(display_, window, XDamageReportRawRectangles);
    // The server first reports the whole window, as if it had just been drawn: not the program's.
    drawnDuring(Milliseconds(0));
}

DamageRecorder::~DamageRecorder()
{
    if (!display_) return;
    if (damage_) XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
}

std::vector<platform::Rect> DamageRecorder::drawnDuring(Milliseconds wait)
{
    std::vector<platform::Rect> drawn;
    if (!damage_) return drawn;
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // The round trip sends what is still queued and brings in the events of everything the
        // server has handled so far.
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            // The server assigns extension event numbers at run time, so the type is compared with
            // the base it reported.
            if (event.type != eventBase_ + XDamageNotify) continue;
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            // X gives a corner and a size, Rect takes two corners: x 10, y 20, width 30, height 5
            // becomes 10, 20, 40, 25.
            drawn.push_back(platform::Rect{damage.area.x, damage.area.y, damage.area.x + damage.area.width,
                                           damage.area.y + damage.area.height});
        }
        const auto left = std::chrono::duration_cast<Milliseconds>(end - std::chrono::steady_clock::now());
        // Tested only after the queue is drained, so a wait of 0 still collects what has already
        // arrived.
        if (left.count() <= 0) return drawn;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        // Sleeps until the server sends something or the time is up. The result does not matter,
        // since the loop syncs and checks the clock again either way.
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

bool coverForAMoment(const XvfbServer& server, WindowId window, int width, int height)
{
    ::Display* display = XOpenDisplay(server.displayName().c_str());
    if (!display) return false;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    // The cover is a child of the root window, so it needs the window's corner in root
    // coordinates, whatever frames lie between.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XSetWindowAttributes settings{};
    settings.override_redirect = True;  // placed exactly there, even with a window manager
    settings.background_pixel = WhitePixel(display, DefaultScreen(display));
    Window cover = XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &settings);
    XMapRaised(display, cover);
    XSync(display, False);
    std::this_thread::sleep_for(Milliseconds(200));
    XDestroyWindow(display, cover);
    // The server has removed the cover by the time this returns, so the caller can look for the
    // repainting straight away.
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

std::unique_ptr<ChildProcess> startWindowManager(const XvfbServer& server)
{
    auto manager = std::make_unique<ChildProcess>("openbox", server.environment());
    if (!manager->started()) return nullptr;
    // A manager announces itself with a check window named on the root window.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A manager that exits early ends the wait. Returning nullptr destroys the ChildProcess, which
    // kills a manager that is still running.
    while (std::chrono::steady_clock::now() < deadline && manager->running()) {
        std::optional<std::string> check =
            runCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, server.environment());
        // The command's success is not enough: the window id is printed only once the property
        // exists.
        if (check && check->find("window id") != std::string::npos) return manager;
        std::this_thread::sleep_for(Milliseconds(50));
    }
    return nullptr;
}

std::optional<platform::Canvas> screenshotOfScreen(const XvfbServer& server)
{
    TemporaryFolder folder;
    const std::string path = folder.file("screen.png");
    if (!runCommand({"import", "-window", "root", "png:" + path}, server.environment())) return std::nullopt;
    return readPng(path);
}

}  // namespace desktoptest
