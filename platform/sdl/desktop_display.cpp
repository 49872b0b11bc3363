// The desktop back end's display: SDL2 started for one window, the window's life, the loop.
#include "platform/sdl/desktop_display.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "platform/close_signals.h"
#include "platform/core/frame_pacing.h"
#include "platform/linux/close_signal_wake.h"
#include "platform/sdl/desktop_icon.h"
#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/desktop_x11.h"

namespace platform {

namespace {

// The longest the loop waits with no timer or paint near where it cannot wait for input itself
// (on Wayland).
constexpr auto longestBlindSleep = std::chrono::milliseconds(20);

// SDL hears of a gamepad plugged in only while it is asked for events: when nothing else calls
// for asking, it is asked on the first wake-up this long after the last time, and the loop wakes
// for that alone when nothing else has woken it by the latest. A screen at rest is asked on the
// last of its own wake-ups before the latest instead: asking costs about as much as all the rest
// of a wake-up, and a pad plugged in then still shows within a quarter of a second.
constexpr auto plugCheckInterval = std::chrono::milliseconds(100);
constexpr auto plugCheckLatest = std::chrono::milliseconds(250);
constexpr auto restingPlugCheckInterval = plugCheckLatest - restingSlotInterval;

void discardLog(void*, int, SDL_LogPriority, const char*) {}

// How a display is named in the one line that says it could not be opened: its variable's
// value in quotes, with any control character shown as '?' so the line stays one line.
std::string quotedDisplayName(const char* name)
{
    std::string quoted = "\"";
    for (const char* c = name; *c; ++c) quoted += static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f ? '?' : *c;
    return quoted + "\"";
}

// The displays SDL is going to try, for the reason given when none of them opens.
std::string displayNames(const char* wayland, const char* x11)
{
    std::string names;
    if (wayland) names = "the Wayland display " + quotedDisplayName(wayland);
    if (wayland && x11) names += " and ";
    if (x11) names += "the X display " + quotedDisplayName(x11);
    return names;
}

}  // namespace

DesktopDisplay::~DesktopDisplay()
{
    window_.reset();
    gamepads_.reset();
    sound_.reset();
    SDL_Quit();
}

void DesktopDisplay::postQuit(int exitCode)
{
    if (!quitCode_) quitCode_ = exitCode;
}

Window* DesktopDisplay::createWindow(const WindowDescription& description, WindowProcedure procedure)
{
    if (window_) return nullptr;
    // On a Wayland output that scales windows, SDL then gives the window's frame in the output's
    // own pixels, which the presenter fills at a whole scale like any larger frame.
    SDL_Window* window =
        SDL_CreateWindow(description.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         description.clientWidth, description.clientHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return nullptr;
    const int scale = openingScale(window, description.clientWidth, description.clientHeight);
    if (scale > 1) {
        SDL_SetWindowSize(window, description.clientWidth * scale, description.clientHeight * scale);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    if (!SDL_GetWindowSurface(window)) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    setIcon(window, description.icons);
    xConnection_ = xConnectionDescriptor(window);
    keyboard_.emplace(window);
    window_ = std::make_unique<DesktopWindow>(window, description.clientWidth, description.clientHeight,
                                              std::move(procedure), [this] { return stopping(); });
    DesktopWindow* created = window_.get();
    created->send(Message{});
    if (stopping()) return created;
    SDL_ShowWindow(window);
    // With an input method active, keys would otherwise be swallowed into text composition.
    SDL_StopTextInput();
    // The first frame is painted by the loop's first turn.
    created->invalidate();
    return created;
}

void DesktopDisplay::closeWindow()
{
    if (!window_) return;
    Message message;
    message.kind = MessageKind::destroy;
    window_->send(message);
    window_.reset();
}

int DesktopDisplay::runMessageLoop()
{
    // Whether SDL must look for events before the loop next sleeps. Asking costs a handful of
    // system calls, so a turn that only ticked a timer and sent nothing to the server skips it
    // (see waitForEvents for when the wait itself says to ask).
    bool lookForEvents = true;
    TimePoint lastLook{};
    while (!stopping()) {
        // The close signals (SIGINT, SIGTERM, SIGHUP) close the window the way its close button
        // does, whenever they came.
        if (closeSignalArrived()) {
            closeWindow();
            break;
        }
        if (lookForEvents) {
            lastLook = std::chrono::steady_clock::now();
            // Handling an event may talk to the server (full screen, a repaint), whose answers
            // can bring more events with them: SDL looks once more before the loop sleeps.
            lookForEvents = deliverEvents();
        }
        if (stopping()) break;
        window_->runDue(std::chrono::steady_clock::now());
        if (stopping()) break;
        sound_->closeWhenIdle(std::chrono::steady_clock::now());
        if (std::optional<KeyDown> repeat = gamepads_->dueRepeat(std::chrono::steady_clock::now())) {
            window_->stir();
            window_->send(keyDownMessage(*repeat));
        }
        if (stopping()) break;
        // A present may have read events into Xlib's queue, where waiting on the connection
        // would no longer see them.
        if (window_->takeEventsRead()) lookForEvents = true;
        if (lookForEvents) continue;
        // Sleep, then collect what arrived, rather than block in SDL's own wait: an event posted
        // during that wait (the close button's quit, a signal's) makes SDL wake itself with a
        // message to the window over a second X connection, and when the window is closed at
        // once that message can reach the server after the window is gone, which Xlib answers
        // by ending the process. Waiting on the X connection instead wakes for input at once.
        // A held gamepad control's next repeat is one more deadline to wake for.
        const TimePoint latest = xConnection_ < 0 ? std::chrono::steady_clock::now() + longestBlindSleep
                                                  : lastLook + plugCheckLatest;
        const TimePoint wake = std::min(window_->nextWake().value_or(latest), latest);
        const bool inputArrived = waitForEvents(std::min(gamepads_->nextRepeat().value_or(wake), wake));
        // SDL reads gamepads only while it looks for events: with a pad open it looks on every
        // turn.
        const auto plugCheck = window_->resting() ? restingPlugCheckInterval : plugCheckInterval;
        lookForEvents =
            inputArrived || gamepads_->anyOpen() || std::chrono::steady_clock::now() - lastLook >= plugCheck;
    }
    // A closed window whose procedure posted no quit ends the program the way closing does.
    return quitCode_.value_or(0);
}

bool DesktopDisplay::deliverEvents()
{
    SDL_PumpEvents();
    bool delivered = false;
    SDL_Event event;
    while (!stopping() && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handle(event);
        delivered = true;
    }
    if (delivered && window_) window_->stir();
    return delivered;
}

bool DesktopDisplay::waitForEvents(TimePoint until) const
{
    // Without a connection to wait on (Wayland) the loop cannot tell whether anything came.
    if (xConnection_ < 0) {
        std::this_thread::sleep_until(until);
        return true;
    }
    const auto left = until - std::chrono::steady_clock::now();
    if (left <= Duration::zero()) return false;
    // A close signal (SIGINT, SIGTERM, SIGHUP) cuts the wait short as well, even one that came
    // just before it, and the loop sees it at once.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const timespec timeout{static_cast<time_t>(seconds.count()),
                           static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
    pollfd watched[] = {{xConnection_, POLLIN, 0}, {closeSignalWakeDescriptor(), POLLIN, 0}};
    return ppoll(watched, watched[1].fd < 0 ? 1 : 2, &timeout, nullptr) != 0;
}

namespace {

// An environment variable set for SDL's start-up only, then back as it was, so that the
// programs this one starts inherit the user's own. A null value leaves the variable alone.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name), active_(value != nullptr)
    {
        if (!active_) return;
        if (const char* old = std::getenv(name)) previous_ = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable()
    {
        if (!active_) return;
        if (previous_) setenv(name_, previous_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool active_;
    std::optional<std::string> previous_;
};

// Starts SDL's video part, with meanwhile run beside it on a thread of its own. SDL's start-up
// takes some settings from the environment, which is changed for it and put back afterwards:
// programs this one starts inherit the user's own. The changes are made before meanwhile starts
// and undone after it has ended (the variables outlive its thread), because changing the
// environment while another thread reads it can crash either.
bool startVideo(const std::string& appId, const std::function<void()>& meanwhile)
{
    // SDL takes the X11 window class and the Wayland app id from the environment when its video
    // part starts.
    const ScopedVariable x11Class("SDL_VIDEO_X11_WMCLASS", appId.c_str());
    const ScopedVariable waylandClass("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str());
    // The programs take no text, so the input method SDL opens at start-up serves nothing: an
    // X input method server is not asked for, and the locale's Compose table, which the X
    // library otherwise parses for every program (milliseconds of start-up), is an empty one.
    const ScopedVariable noInputMethod("XMODIFIERS", "@im=none");
    const ScopedVariable noComposeTable("XCOMPOSEFILE", "/dev/null");
    // Where no session bus runs (a bare X session, a test server), libdbus would fork a helper
    // to look for a way of starting one, for the input method and the screen saver; an address
    // that is none makes it give up at once. A session bus that runs is used as before.
    const bool sessionBus = std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
    const ScopedVariable noBusStarted("DBUS_SESSION_BUS_ADDRESS", sessionBus ? nullptr : "disabled:");
    std::future<void> beside;
    if (meanwhile) beside = std::async(std::launch::async, meanwhile);
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (beside.valid()) beside.get();
    return started;
}

}  // namespace

std::unique_ptr<Display> openDesktopDisplay(const std::string& appId, std::string& reason,
                                            const std::function<void()>& meanwhile)
{
    // Nothing is printed in normal use; SDL's diagnostics go nowhere.
    SDL_LogSetOutputFunction(discardLog, nullptr);
    // The close signals are the message loop's to handle (main has normally caught them already).
    // SDL would install handlers of its own only where none is, but is told plainly not to.
    catchCloseSignals();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without either variable SDL would fall back to drawing on the console's frame buffer or
    // off screen, and the program would run with a window nobody sees.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 && *x11;
    const bool hasWayland = wayland && *wayland;
    if (!hasX11 && !hasWayland) {
        reason = "no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    const std::string displays = displayNames(hasWayland ? wayland : nullptr, hasX11 ? x11 : nullptr);
    // With only an X display named, SDL is told so: left to itself it would also knock at a
    // Wayland compositor that is not there (which prints a complaint) and, should the X server
    // not answer, settle for drawing off screen.
    if (!hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (!startVideo(appId, meanwhile)) {
        reason = displays + " could not be opened (" + SDL_GetError() + ")";
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver != "x11" && driver != "wayland") {
        reason = displays + " could not be opened (SDL chose its " + driver + " video driver)";
        SDL_Quit();
        return nullptr;
    }
    // X11 takes a frame as it is through shared memory, one copy; SDL's default there puts an
    // OpenGL texture in between, which with a software GL (a server without a GPU) costs several
    // times the CPU. Wayland has no such path and keeps SDL's texture, which the compositor paces.
    if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return std::make_unique<DesktopDisplay>();
}

}  // namespace platform
