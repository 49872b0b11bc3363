// The web back end: the page's canvas as the one window, the browser's events as its messages,
// and its animation frames and timeouts as the timers.
//
// The loop is handed to the browser (emscripten_set_main_loop_arg with an infinite loop
// simulated): runMessageLoop never returns, and the stack of main, with the game and the
// display on it, stays as it is while the browser calls back into the page.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/frame_pacing.h"
#include "platform/core/held_keys.h"
#include "platform/web/web_keys.h"
#include "platform/core/frame_recorder.h"
#include "platform/web/web_screen.h"
#include "platform/web/web_sound.h"
#include "platform/window.h"

namespace platform {

namespace {

// The shortest period a timer gets, as on the desktop.
const double minimumTimerPeriodMs = std::chrono::duration<double, std::milli>(minimumTimerPeriod).count();

// clang-format off
EM_JS(int, pageHasFocus, (), {
    return document.hasFocus() && !document.hidden ? 1 : 0;
});

// A tab that script opened (the menu's games) closes; any other page cannot, and keeps the
// empty space its canvas left.
EM_JS(void, closePage, (), {
    window.close();
});
// clang-format on

double nowMs() { return emscripten_get_now(); }

// What tells a key's press and release apart from other keys': its place on the keyboard, which
// stays while the layout's meaning (KeyboardEvent.key) may change in between (Shift let go
// first, a layout switched). A key with no place (some on-screen keyboards) goes by its meaning.
std::string keyPlace(const EmscriptenKeyboardEvent& event)
{
    if (event.code[0] != '\0') return event.code;
    return std::string("key:") + event.key;
}

class WebDisplay;

class WebWindow final : public Window {
public:
    WebWindow(WebDisplay& display, WebScreen& screen, int width, int height, WindowProcedure procedure)
        : display_(display), screen_(screen), frames_(width, height, rgb(0, 0, 0)), procedure_(std::move(procedure))
    {
    }

    ~WebWindow() override { stopTimers(); }

    void setTimer(int id, int periodMs) override;
    // Ticks at every animation frame: as often as the browser shows frames, so that every frame
    // shown is a fresh one.
    void setFrameTimer(int id) override;
    void killTimer(int id) override;
    void invalidate() override { paintRequested_ = true; }

    void send(const Message& message) { procedure_(*this, message); }

    // A key the program is given went down at place (the browser's KeyboardEvent.code), and a
    // key at place came up: its key-up, with the key-down's code, if the key-down was sent.
    void keyDown(const std::string& place, int key, bool repeat);
    void keyUp(const std::string& place);

    // Focus and visibility are one activation: lost when either goes, regained when both are
    // back, each change reported once. Losing it releases every key that went down, each with
    // its key-up first: the page hears no key-up that happens while it is in the background.
    void updateActivation();

    // The animation frame: the frame timers tick once each, then the frame is painted when
    // something asked for it.
    void animationFrame();

    void paintIfRequested();
    void stopTimers();

private:
    struct Timer {
        WebWindow* window = nullptr;
        int id = 0;
        double intervalMs = 0;
        double dueMs = 0;
        bool perFrame = false;  // ticks at every animation frame instead of on its own period
        long timeout = 0;       // the browser's handle of the pending tick
    };

    static void timeoutElapsed(void* timer);
    void schedule(Timer& timer);
    void sendTimer(int id);

    WebDisplay& display_;
    WebScreen& screen_;
    FrameRecorder frames_;
    WindowProcedure procedure_;
    std::map<int, std::unique_ptr<Timer>> timers_;
    HeldKeys<std::string> held_;
    bool paintRequested_ = false;
    bool active_ = false;
};

class WebDisplay final : public Display {
public:
    Window* createWindow(const WindowDescription& description, WindowProcedure procedure) override;

    void postQuit(int exitCode) override
    {
        if (!quitCode_) quitCode_ = exitCode;
    }

    // Hands the loop to the browser and never returns, unless a quit was posted before it began.
    int runMessageLoop() override;

    const Clock& clock() const override { return clock_; }
    SoundOutput& sound() override { return sound_; }

    bool stopping() const { return quitCode_.has_value(); }

    // Called when each callback from the browser is done: once a quit was posted, the page stops
    // delivering anything and takes its canvas away.
    void finishIfQuit();

    void setHidden(bool hidden) { hidden_ = hidden; }
    bool hidden() const { return hidden_; }

private:
    void listen();
    void stopListening();

    static void frameCallback(void* display);
    static EM_BOOL keyDown(int, const EmscriptenKeyboardEvent* event, void* display);
    static EM_BOOL keyUp(int, const EmscriptenKeyboardEvent* event, void* display);
    static EM_BOOL mouseMove(int, const EmscriptenMouseEvent* event, void* display);
    static EM_BOOL mouseDown(int, const EmscriptenMouseEvent* event, void* display);
    static EM_BOOL focusChanged(int, const EmscriptenFocusEvent*, void* display);
    static EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* display);

    void sendPointer(MessageKind kind, const EmscriptenMouseEvent& event);

    SystemClock clock_;
    WebScreen screen_;
    WebSound sound_;
    std::unique_ptr<WebWindow> window_;
    std::optional<int> quitCode_;
    bool hidden_ = false;
    bool finished_ = false;
    bool looping_ = false;
};

void WebWindow::setTimer(int id, int periodMs)
{
    killTimer(id);
    auto timer = std::make_unique<Timer>();
    timer->window = this;
    timer->id = id;
    timer->intervalMs = std::max<double>(periodMs, minimumTimerPeriodMs);
    timer->dueMs = nowMs() + timer->intervalMs;
    schedule(*timer);
    timers_[id] = std::move(timer);
}

void WebWindow::setFrameTimer(int id)
{
    killTimer(id);
    auto timer = std::make_unique<Timer>();
    timer->window = this;
    timer->id = id;
    timer->perFrame = true;
    timers_[id] = std::move(timer);
}

void WebWindow::killTimer(int id)
{
    const auto timer = timers_.find(id);
    if (timer == timers_.end()) return;
    if (!timer->second->perFrame) emscripten_clear_timeout(timer->second->timeout);
    timers_.erase(timer);
}

void WebWindow::stopTimers()
{
    for (auto& [id, timer] : timers_)
        if (!timer->perFrame) emscripten_clear_timeout(timer->timeout);
    timers_.clear();
}

void WebWindow::schedule(Timer& timer)
{
    timer.timeout = emscripten_set_timeout(timeoutElapsed, std::max(0.0, timer.dueMs - nowMs()), &timer);
}

void WebWindow::timeoutElapsed(void* opaque)
{
    Timer& timer = *static_cast<Timer*>(opaque);
    WebWindow& window = *timer.window;
    // A late tick is one tick: the next is due one interval on from its schedule, or from now
    // when even that has passed (a throttled background tab).
    const double now = nowMs();
    timer.dueMs += timer.intervalMs;
    if (timer.dueMs <= now) timer.dueMs = now + timer.intervalMs;
    window.schedule(timer);
    // The procedure may kill or restart the timer: nothing of it is touched after this.
    window.sendTimer(timer.id);
    window.display_.finishIfQuit();
}

void WebWindow::sendTimer(int id)
{
    Message message;
    message.kind = MessageKind::timer;
    message.timerId = id;
    send(message);
}

void WebWindow::keyDown(const std::string& place, int key, bool repeat)
{
    held_.press(place, HeldKey{key, KeySource::keyboard()});
    Message message;
    message.kind = MessageKind::keyDown;
    message.key = key;
    message.alreadyDown = repeat;
    send(message);
}

void WebWindow::keyUp(const std::string& place)
{
    if (std::optional<HeldKey> released = held_.release(place)) send(keyUpMessage(*released));
}

void WebWindow::updateActivation()
{
    const bool active = pageHasFocus() != 0;
    if (active == active_) return;
    active_ = active;
    if (!active) {
        for (const HeldKey& released : held_.releaseAll()) {
            send(keyUpMessage(released));
            if (display_.stopping()) return;
        }
    }
    Message message;
    message.kind = MessageKind::activate;
    message.inactive = !active;
    send(message);
    if (active) paintRequested_ = true;
}

void WebWindow::animationFrame()
{
    std::vector<int> frameTimers;
    for (const auto& [id, timer] : timers_)
        if (timer->perFrame) frameTimers.push_back(id);
    for (int id : frameTimers) {
        if (!timers_.contains(id)) continue;  // killed by an earlier tick
        sendTimer(id);
        if (display_.stopping()) return;
    }
    paintIfRequested();
}

void WebWindow::paintIfRequested()
{
    // A hidden page shows nothing; the browser pauses its animation frames there anyway.
    if (!paintRequested_ || display_.hidden()) return;
    paintRequested_ = false;
    Message message;
    message.kind = MessageKind::paint;
    message.canvas = &frames_.beginFrame();
    send(message);
    if (display_.stopping()) return;
    const std::vector<Rect>& damage = frames_.endFrame();
    screen_.present(frames_.frame(), frames_.changedParts(), damage);
}

Window* WebDisplay::createWindow(const WindowDescription& description, WindowProcedure procedure)
{
    if (window_ || finished_) return nullptr;
    if (!screen_.open(description.title, description.clientWidth, description.clientHeight, description.icons))
        return nullptr;
    window_ = std::make_unique<WebWindow>(*this, screen_, description.clientWidth, description.clientHeight,
                                          std::move(procedure));
    WebWindow* created = window_.get();
    created->send(Message{});
    if (stopping()) return created;
    listen();
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = visibility.hidden;
    created->updateActivation();
    created->invalidate();
    created->paintIfRequested();
    return created;
}

void WebDisplay::listen()
{
    const char* screen = WebScreen::elementSelector;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, keyDown);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, keyUp);
    emscripten_set_mousemove_callback(screen, this, false, mouseMove);
    emscripten_set_mousedown_callback(screen, this, false, mouseDown);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, focusChanged);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, focusChanged);
    emscripten_set_visibilitychange_callback(this, false, visibilityChanged);
}

void WebDisplay::stopListening()
{
    const char* screen = WebScreen::elementSelector;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    emscripten_set_mousemove_callback(screen, nullptr, false, nullptr);
    emscripten_set_mousedown_callback(screen, nullptr, false, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
}

void WebDisplay::finishIfQuit()
{
    if (!stopping() || finished_) return;
    finished_ = true;
    stopListening();
    if (window_) window_->stopTimers();
    if (looping_) emscripten_cancel_main_loop();
    screen_.close();
    closePage();
}

int WebDisplay::runMessageLoop()
{
    if (stopping() || !window_) {
        finishIfQuit();
        return quitCode_.value_or(0);
    }
    looping_ = true;
    // Frame rate 0: the browser's animation frames set the pace.
    emscripten_set_main_loop_arg(frameCallback, this, 0, true);
    return 0;  // not reached: the simulated infinite loop leaves main here
}

void WebDisplay::frameCallback(void* opaque)
{
    auto& display = *static_cast<WebDisplay*>(opaque);
    display.window_->animationFrame();
    display.finishIfQuit();
}

EM_BOOL WebDisplay::keyDown(int, const EmscriptenKeyboardEvent* event, void* opaque)
{
    auto& display = *static_cast<WebDisplay*>(opaque);
    // The browser lets the page's audio start only in the handler of something the player did.
    display.sound_.unlock();
    const std::optional<int> key =
        webKeyCode({event->key, event->code, event->altKey != 0, event->ctrlKey != 0, event->metaKey != 0});
    if (!key) return false;
    display.window_->keyDown(keyPlace(*event), *key, event->repeat != 0);
    display.finishIfQuit();
    // A key the program takes is not also the page's: Space and the arrows would scroll it.
    return true;
}

EM_BOOL WebDisplay::keyUp(int, const EmscriptenKeyboardEvent* event, void* opaque)
{
    auto& display = *static_cast<WebDisplay*>(opaque);
    display.window_->keyUp(keyPlace(*event));
    display.finishIfQuit();
    return false;
}

void WebDisplay::sendPointer(MessageKind kind, const EmscriptenMouseEvent& event)
{
    Message message;
    message.kind = kind;
    screen_.toCanvas(event.targetX, event.targetY, message.x, message.y);
    window_->send(message);
    finishIfQuit();
}

EM_BOOL WebDisplay::mouseMove(int, const EmscriptenMouseEvent* event, void* opaque)
{
    static_cast<WebDisplay*>(opaque)->sendPointer(MessageKind::mouseMove, *event);
    return false;
}

EM_BOOL WebDisplay::mouseDown(int, const EmscriptenMouseEvent* event, void* opaque)
{
    constexpr unsigned short leftButton = 0;
    if (event->button != leftButton) return false;
    auto& display = *static_cast<WebDisplay*>(opaque);
    display.sound_.unlock();
    display.sendPointer(MessageKind::leftButtonDown, *event);
    return true;
}

EM_BOOL WebDisplay::focusChanged(int, const EmscriptenFocusEvent*, void* opaque)
{
    auto& display = *static_cast<WebDisplay*>(opaque);
    display.window_->updateActivation();
    display.finishIfQuit();
    return false;
}

EM_BOOL WebDisplay::visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* opaque)
{
    auto& display = *static_cast<WebDisplay*>(opaque);
    display.setHidden(event->hidden != 0);
    display.window_->updateActivation();
    if (!display.hidden()) display.window_->invalidate();
    display.finishIfQuit();
    return false;
}

}  // namespace

// The page is the program's desktop: the display is its canvas element, and appId names nothing
// there (the page's own address stands for it).
std::unique_ptr<Display> openDesktopDisplay(const std::string&, std::string& reason,
                                            const std::function<void()>& meanwhile)
{
    static_cast<void>(reason);
    if (meanwhile) meanwhile();
    return std::make_unique<WebDisplay>();
}

}  // namespace platform
