// The desktop back end: one SDL2 window, its message loop, timers and presenting.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/close_signals.h"
#include "platform/desktop_gamepad.h"
#include "platform/desktop_icon.h"
#include "platform/desktop_keyboard.h"
#include "platform/window.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using Duration = Clock::duration;

// The shortest timer period the desktop gives, whatever a program asks for.
constexpr auto minimumTimerPeriod = std::chrono::milliseconds(10);

// Presents are taken to be paced by the display when they last at least this share of the
// refresh interval on average over the first measured frames.
constexpr double pacedPresentShare = 0.4;
constexpr int presentsToSkip = 3;  // the first presents also wait for mapping and set-up
constexpr int presentsToMeasure = 20;
constexpr int fallbackRefreshRate = 60;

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

class DesktopDisplay;

class DesktopWindow final : public Window {
public:
    DesktopWindow(DesktopDisplay& display, SDL_Window* window, int width, int height, WindowProcedure procedure)
        : display_(display), window_(window), width_(width), height_(height), procedure_(std::move(procedure))
    {
    }

    ~DesktopWindow() override { SDL_DestroyWindow(window_); }

    void setTimer(int id, int periodMs) override;
    void killTimer(int id) override { timers_.erase(id); }
    void invalidate() override { paintRequested_ = true; }

    Uint32 sdlId() const { return SDL_GetWindowID(window_); }
    SDL_Window* sdlWindow() const { return window_; }

    void send(const Message& message) { procedure_(*this, message); }

    void sendActivation(bool inactive)
    {
        if (active_ == !inactive) return;
        active_ = !inactive;
        Message message;
        message.kind = MessageKind::activate;
        message.inactive = inactive;
        send(message);
    }

    void setMinimized(bool minimized)
    {
        minimized_ = minimized;
        if (minimized) sendActivation(true);
        else paintRequested_ = true;
    }

    // Fires, once each, the timers that are due at now. Returns false as soon as the loop
    // has to stop (a quit was posted, or the window closed).
    bool fireDueTimers(Clock::time_point now);

    // The earliest time a timer falls due; nothing when no timer runs.
    std::optional<Clock::time_point> nextDeadline() const;

    void paintIfRequested();

private:
    struct Timer {
        Duration interval;
        Clock::time_point due;
    };

    Duration tickInterval(const Timer& timer) const;
    void present();
    void measurePresent(Duration took);

    DesktopDisplay& display_;
    SDL_Window* window_;
    int width_;
    int height_;
    // Made only where the window's frame has another layout than a canvas (see paintIfRequested).
    std::optional<Canvas> convertedFrame_;
    WindowProcedure procedure_;
    std::map<int, Timer> timers_;
    bool paintRequested_ = false;
    bool minimized_ = false;
    bool active_ = false;  // becomes true when the window first gets the focus

    // Vertical-sync detection: until it is decided, timers run on their own periods.
    std::optional<Duration> frameInterval_;  // set once presents turned out to be paced
    bool pacingDecided_ = false;
    int presentsSeen_ = 0;
    Duration measuredPresentTime_{};
    Clock::time_point lastPresent_{};
};

class DesktopDisplay final : public Display {
public:
    ~DesktopDisplay() override
    {
        window_.reset();
        gamepads_.reset();
        SDL_Quit();
    }

    Window* createWindow(const WindowDescription& description, WindowProcedure procedure) override;

    void postQuit(int exitCode) override
    {
        if (!quitCode_) quitCode_ = exitCode;
    }

    int runMessageLoop() override;

    const platform::Clock& clock() const override { return clock_; }

    bool stopping() const { return quitCode_.has_value() || !window_; }

private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void closeWindow();
    void sendKeyDown(const KeyDown& key);
    std::optional<Clock::time_point> nextDeadline() const;

    SystemClock clock_;
    std::unique_ptr<DesktopWindow> window_;
    std::optional<DesktopKeyboard> keyboard_;
    // Always there; closed by the destructor before SDL itself.
    std::optional<DesktopGamepads> gamepads_{std::in_place};
    std::optional<int> quitCode_;
};

void DesktopWindow::setTimer(int id, int periodMs)
{
    Duration interval = std::max<Duration>(std::chrono::milliseconds(periodMs), minimumTimerPeriod);
    timers_[id] = Timer{interval, Clock::now() + interval};
}

Duration DesktopWindow::tickInterval(const Timer& timer) const
{
    // Where the display paces presents, the blocking present sets the rhythm: ticking a little
    // before the frame is due lets the next frame be ready for the following refresh. Without
    // presents (minimised) the full interval keeps ticks at the display's rate.
    if (!frameInterval_) return timer.interval;
    return minimized_ ? *frameInterval_ : *frameInterval_ * 3 / 4;
}

bool DesktopWindow::fireDueTimers(Clock::time_point now)
{
    std::vector<int> due;
    for (const auto& [id, timer] : timers_)
        if (timer.due <= now) due.push_back(id);
    for (int id : due) {
        auto timer = timers_.find(id);
        if (timer == timers_.end()) continue;  // killed by an earlier tick
        // A late tick is one tick: the next is due one interval on from its schedule, or from
        // now when even that has passed.
        Duration interval = tickInterval(timer->second);
        timer->second.due += interval;
        if (timer->second.due <= now) timer->second.due = now + interval;
        Message message;
        message.kind = MessageKind::timer;
        message.timerId = id;
        send(message);
        if (display_.stopping()) return false;
    }
    return true;
}

std::optional<Clock::time_point> DesktopWindow::nextDeadline() const
{
    std::optional<Clock::time_point> earliest;
    for (const auto& [id, timer] : timers_)
        if (!earliest || timer.due < *earliest) earliest = timer.due;
    return earliest;
}

void DesktopWindow::paintIfRequested()
{
    if (!paintRequested_ || minimized_) return;
    paintRequested_ = false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // Where the window's frame has a canvas's own layout (X11 at 24 bits, the usual case) the
    // game paints straight into it; otherwise into a canvas of our own, converted on the way out.
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->pitch == width_ * 4 &&
                        surface->w == width_ && surface->h == height_ && !SDL_MUSTLOCK(surface);
    std::optional<Canvas> windowFrame;
    if (direct) {
        windowFrame.emplace(Canvas::over(static_cast<std::uint32_t*>(surface->pixels), width_, height_));
    } else if (!convertedFrame_) {
        convertedFrame_.emplace(width_, height_);
    }
    Message message;
    message.kind = MessageKind::paint;
    message.canvas = direct ? &*windowFrame : &*convertedFrame_;
    send(message);
    if (display_.stopping()) return;
    if (!direct) {
        SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGB888, convertedFrame_->storage(), width_ * 4,
                          surface->format->format, surface->pixels, surface->pitch);
    }
    present();
}

void DesktopWindow::present()
{
    Clock::time_point start = Clock::now();
    SDL_UpdateWindowSurface(window_);
    lastPresent_ = Clock::now();
    measurePresent(lastPresent_ - start);
}

void DesktopWindow::measurePresent(Duration took)
{
    if (pacingDecided_) return;
    ++presentsSeen_;
    if (presentsSeen_ <= presentsToSkip) return;
    measuredPresentTime_ += took;
    if (presentsSeen_ < presentsToSkip + presentsToMeasure) return;
    pacingDecided_ = true;
    SDL_DisplayMode mode{};
    int rate = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate
                                                                                     : fallbackRefreshRate;
    Duration refresh = std::chrono::duration_cast<Duration>(std::chrono::seconds(1)) / rate;
    Duration average = measuredPresentTime_ / presentsToMeasure;
    if (average >= refresh * pacedPresentShare) {
        frameInterval_ = refresh;
        for (auto& [id, timer] : timers_) timer.due = lastPresent_ + tickInterval(timer);
    }
}

Window* DesktopDisplay::createWindow(const WindowDescription& description, WindowProcedure procedure)
{
    if (window_) return nullptr;
    SDL_Window* window =
        SDL_CreateWindow(description.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         description.clientWidth, description.clientHeight, SDL_WINDOW_HIDDEN);
    if (!window) return nullptr;
    if (!SDL_GetWindowSurface(window)) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    setIcon(window, description.icons);
    keyboard_.emplace(window);
    window_ = std::make_unique<DesktopWindow>(*this, window, description.clientWidth, description.clientHeight,
                                              std::move(procedure));
    DesktopWindow* created = window_.get();
    created->send(Message{});
    if (stopping()) return created;
    SDL_ShowWindow(window);
    // With an input method active, keys would otherwise be swallowed into text composition.
    SDL_StopTextInput();
    created->invalidate();
    created->paintIfRequested();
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

void DesktopDisplay::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        gamepads_->focusLost();
        window_->sendActivation(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: window_->sendActivation(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: window_->setMinimized(true); break;
    case SDL_WINDOWEVENT_RESTORED: window_->setMinimized(false); break;
    case SDL_WINDOWEVENT_EXPOSED: window_->invalidate(); break;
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
    if (std::optional<KeyDown> key = gamepads_->handle(event, Clock::now())) {
        sendKeyDown(*key);
        return;
    }
    Message message;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (event.window.windowID == window_->sdlId()) handleWindowEvent(event.window);
        return;
    case SDL_KEYDOWN:
        if (std::optional<KeyDown> key = keyboard_->keyDown(event.key)) sendKeyDown(*key);
        return;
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
    window_->send(message);
}

void DesktopDisplay::sendKeyDown(const KeyDown& key)
{
    Message message;
    message.kind = MessageKind::keyDown;
    message.key = key.key;
    message.alreadyDown = key.alreadyDown;
    window_->send(message);
}

// The earliest of the window's timers and a held gamepad control's next repeat.
std::optional<Clock::time_point> DesktopDisplay::nextDeadline() const
{
    std::optional<Clock::time_point> timer = window_->nextDeadline();
    std::optional<Clock::time_point> repeat = gamepads_->nextRepeat();
    if (timer && repeat) return std::min(*timer, *repeat);
    return timer ? timer : repeat;
}

int DesktopDisplay::runMessageLoop()
{
    SDL_Event event;
    while (!stopping()) {
        // SIGINT and SIGTERM close the window the way its close button does, whenever they came.
        if (closeSignalArrived()) {
            closeWindow();
            break;
        }
        while (!stopping() && SDL_PollEvent(&event)) handle(event);
        if (stopping() || !window_->fireDueTimers(Clock::now())) break;
        if (std::optional<KeyDown> repeat = gamepads_->dueRepeat(Clock::now())) sendKeyDown(*repeat);
        if (stopping()) break;
        window_->paintIfRequested();
        if (stopping()) break;
        if (SDL_PollEvent(&event)) {
            handle(event);
            continue;
        }
        // Sleep, then collect what arrived, rather than block in SDL's own wait: an event posted
        // during that wait (the close button's quit, a signal's) makes SDL wake itself with a
        // message to the window over a second X connection, and when the window is closed at
        // once that message can reach the server after the window is gone, which Xlib answers
        // by ending the process. Input waits at most until the next tick, which draws it anyway.
        const Clock::time_point wake = nextDeadline().value_or(Clock::now() + minimumTimerPeriod);
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
        if (remaining.count() > 0) SDL_Delay(static_cast<Uint32>(remaining.count()));
    }
    // A closed window whose procedure posted no quit ends the program the way closing does.
    return quitCode_.value_or(0);
}

}  // namespace

std::unique_ptr<Display> openDesktopDisplay(const std::string& appId, std::string& reason)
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
    // SDL takes the X11 window class and the Wayland app id from the environment when its video
    // part starts. They are taken out again at once: programs this one starts must not inherit
    // its app id.
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 1);
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
    if (!started) {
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
