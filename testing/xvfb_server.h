// Support for desktop tests: a private X server, programs started on it, and their windows.
//
// A desktop test starts its own XvfbServer, so that tests can run in parallel and none shares
// keyboard focus with another, then starts the program under test with the server's
// environment and drives it like a user does:
//
//     desktoptest::XvfbServer server;
//     ASSERT_TRUE(server.running()) << server.error();
//     desktoptest::ChildProcess program(programPath, server.environment());
//     auto window = desktoptest::findWindow(server, "Zentrop");
//     ASSERT_TRUE(window);
//     desktoptest::focusWindow(server, *window);
//     desktoptest::pressKeys(server, {"space"});
//     std::optional<platform::Canvas> shot = desktoptest::screenshot(server, *window);
//     program.signal(SIGTERM);
//     EXPECT_EQ(program.waitForExit(std::chrono::seconds(5)), 0);
//
// The helpers run xdotool, xprop and ImageMagick's import as child processes. Under a bare
// Xvfb there is no window manager: a window's geometry is its client area, and keys go to the
// window that focusWindow gave the focus to (xdotool's "windowactivate" needs a window manager
// and fails here; "key --window" sends synthetic events that programs may ignore).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "testing/temporary_folder.h"

namespace desktoptest {

using Milliseconds = std::chrono::milliseconds;

// Kept under this name too for the desktop tests that reach everything through this header.
using TemporaryFolder = testsupport::TemporaryFolder;

// The environment of this process, with name=value entries added or replaced and the names in
// removed taken out. Entries are "NAME=value".
std::vector<std::string> environmentWith(std::initializer_list<std::string> set,
                                         std::initializer_list<std::string> removed = {});

// A program running as a child of the test. Its standard output and error go to files of its
// own, which stdoutText() and stderrText() read. The destructor kills it if it still runs.
class ChildProcess {
public:
    // Starts program (a path, or a name looked up in PATH) with argv = { program, arguments... }
    // and exactly the given environment. Descriptors beyond standard input (/dev/null), output
    // and error are closed, except inheritedFd, which the program gets as descriptor 3.
    // started() is false when it could not be started.
    ChildProcess(const std::string& program, const std::vector<std::string>& environment,
                 const std::vector<std::string>& arguments = {}, int inheritedFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Sends signal number sig; false once the program has ended.
    bool signal(int sig);

    // Waits up to timeout for the program to end. Returns its exit code (128 + the signal number
    // when a signal ended it), or nothing when it still runs after timeout.
    std::optional<int> waitForExit(Milliseconds timeout);
    bool running();

    // Processor time (user + system) the program has used so far, in seconds; after it ended,
    // its total. Nothing when it cannot be read.
    std::optional<double> cpuSeconds();

    std::string stdoutText() const;
    std::string stderrText() const;

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    double finalCpuSeconds_ = 0;
    TemporaryFolder folder_;  // holds the output files
};

// Runs a helper command to its end (at most timeout) and returns its standard output, or
// nothing when it failed, could not start or did not end in time.
std::optional<std::string> runCommand(const std::vector<std::string>& command,
                                      const std::vector<std::string>& environment,
                                      Milliseconds timeout = Milliseconds(10'000));

// A private Xvfb server with one 1280 x 1024 screen of 24-bit colour (or depth bits), no TCP
// listening, and the further command-line options given ("-extension", "RENDER" leaves an
// extension out). The constructor starts it and waits until it accepts clients; the destructor
// kills it.
class XvfbServer {
public:
    explicit XvfbServer(int depth = 24, const std::vector<std::string>& options = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return server_ && !displayName_.empty(); }
    const std::string& error() const { return error_; }  // why it is not running

    // The DISPLAY value, e.g. ":7".
    const std::string& displayName() const { return displayName_; }

    // This process's environment with DISPLAY set to the server and WAYLAND_DISPLAY removed,
    // so that programs started with it open their windows here and nowhere else, and the
    // "NAME=value" entries of set added or replaced (a test's own XDG_DATA_HOME, say).
    std::vector<std::string> environment(std::initializer_list<std::string> set = {}) const;

private:
    std::optional<ChildProcess> server_;
    std::string displayName_;
    std::string error_;
};

// An X window id.
using WindowId = unsigned long;

// Waits up to timeout for a mapped window whose title is exactly title and returns it.
std::optional<WindowId> findWindow(const XvfbServer& server, const std::string& title,
                                   Milliseconds timeout = Milliseconds(10'000));

// The screen's root window, which can take the keyboard focus from every other window.
std::optional<WindowId> rootWindow(const XvfbServer& server);

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
std::optional<WindowGeometry> windowGeometry(const XvfbServer& server, WindowId window);

// The title, and the two parts of WM_CLASS (instance name, class name).
std::optional<std::string> windowTitle(const XvfbServer& server, WindowId window);
std::optional<std::vector<std::string>> windowClass(const XvfbServer& server, WindowId window);

// Gives window the keyboard focus and waits until it has it.
bool focusWindow(const XvfbServer& server, WindowId window);

// Presses and releases each key in turn (xdotool key names: "Return", "space", "Left", "a",
// "alt+a", "F10", ...), as a keyboard does, to the window that has the focus.
bool pressKeys(const XvfbServer& server, std::initializer_list<std::string> keys);

// Holds key down for duration, then releases it. The server auto-repeats a held key after
// autoRepeatDelay, every autoRepeatInterval, as a keyboard does: the program sees one press
// and then auto-repeated ones.
bool holdKey(const XvfbServer& server, const std::string& key, Milliseconds duration);
inline constexpr Milliseconds autoRepeatDelay(200);
inline constexpr Milliseconds autoRepeatInterval(50);

// Puts key down, or lets it up, and returns at once, to whichever window has the focus then.
bool keyDown(const XvfbServer& server, const std::string& key);
bool keyUp(const XvfbServer& server, const std::string& key);

// Keyboard layouts: setLayouts gives the keyboard the layout groups named (setxkbmap's
// "us,dvorak"), lockLayoutGroup makes group number group (from 0) the active one, as a
// group-switch key does, and pressKeycode presses and releases the key with X key code keycode
// whatever the layout puts on it (xdotool would look for a key that gives the symbol asked for);
// setKeycode only puts it down or lets it up.
bool setLayouts(const XvfbServer& server, const std::string& layouts);
bool lockLayoutGroup(const XvfbServer& server, int group);
bool pressKeycode(const XvfbServer& server, int keycode);
bool setKeycode(const XvfbServer& server, int keycode, bool down);

// Moves the pointer to (x, y) inside window, and clicks mouse button (1 left, 2 middle,
// 3 right, 4 and 5 the wheel) there.
bool movePointer(const XvfbServer& server, WindowId window, int x, int y);
bool click(const XvfbServer& server, WindowId window, int x, int y, int button = 1);

// Asks window to close, the way a window manager's close button does (WM_DELETE_WINDOW).
bool closeWindow(const XvfbServer& server, WindowId window);

// The window's client area as it is on the screen now. Nothing when it cannot be read.
std::optional<platform::Canvas> screenshot(const XvfbServer& server, WindowId window);
// The window's client area once shows says it shows what is awaited, or as it last was when
// that has not come within timeout (a program on a busy machine may take a while to paint).
std::optional<platform::Canvas> screenshotOnceShown(const XvfbServer& server, WindowId window,
                                                    const std::function<bool(const platform::Canvas&)>& shows,
                                                    Milliseconds timeout);

// Reads an 8-bit RGB or RGBA PNG file into a canvas; nothing when it cannot be read.
std::optional<platform::Canvas> readPng(const std::string& path);

}  // namespace desktoptest
