// The display without a screen: the test's script plays the user, messages arrive at once.
#include "platform/headless/headless_display.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace platform {

class HeadlessDisplay::HeadlessWindow final : public Window {
public:
    HeadlessWindow(WindowProcedure procedure, int width, int height, std::function<TimePoint()> now)
        : procedure(std::move(procedure)), frames(width, height, unpaintedColor), now(std::move(now))
    {
    }

    void setTimer(int id, int periodMs) override
    {
        remember(id);
        pacing.startTimer(id, periodMs, now());
    }

    void setFrameTimer(int id) override
    {
        remember(id);
        pacing.startFrameTimer(id);
    }

    void killTimer(int id) override
    {
        std::erase(timers, id);
        pacing.killTimer(id);
    }

    void invalidate() override { paintAsked = true; }

    WindowProcedure procedure;
    // Kept after the window closes, so a test can still look at the last frame.
    FrameRecorder frames;
    std::function<TimePoint()> now;
    std::vector<int> timers;  // in the order they were started, which is the order tick() fires them
    FramePacing pacing;       // when advance() fires them
    bool paintAsked = false;
    bool open = true;

private:
    // Restarting a running timer keeps its place in the order.
    void remember(int id)
    {
        if (std::find(timers.begin(), timers.end(), id) == timers.end()) timers.push_back(id);
    }
};

HeadlessDisplay::HeadlessDisplay(Script script) : script_(std::move(script)) {}

// The window goes away with the display without a destroy message, as it does when a process
// ends after its loop returned on a posted quit.
HeadlessDisplay::~HeadlessDisplay() = default;

Window* HeadlessDisplay::createWindow(const WindowDescription& description, WindowProcedure procedure)
{
    if (refuseWindows_ || window_) {
        return nullptr;
    }
    description_ = description;
    icons_.assign(description.icons.begin(), description.icons.end());
    description_.icons = icons_;
    window_ = std::make_unique<HeadlessWindow>(std::move(procedure), description.clientWidth,
                                               description.clientHeight, [this] { return now(); });
    Message create;
    create.kind = MessageKind::create;
    deliver(create);
    return window_.get();
}

void HeadlessDisplay::postQuit(int exitCode)
{
    // The loop ends on the first quit; anything posted while it winds down changes nothing.
    if (!quitCode_) {
        quitCode_ = exitCode;
    }
}

int HeadlessDisplay::runMessageLoop()
{
    if (script_) {
        script_(*this);
    }
    if (!quitCode_) {
        close();
    }
    return quitCode_.value_or(0);
}

bool HeadlessDisplay::windowOpen() const { return window_ && window_->open; }

const Canvas& HeadlessDisplay::frame() const
{
    static const Canvas noWindow(0, 0);
    return window_ ? window_->frames.frame() : noWindow;
}

const DrawList& HeadlessDisplay::lastDrawing() const
{
    static const DrawList nothing;
    return window_ ? window_->frames.lastDrawing() : nothing;
}

void HeadlessDisplay::keyDown(int key, bool alreadyDown, KeySource source)
{
    if (!accepting()) {
        return;
    }
    const std::pair<int, KeySource> down{key, source};
    if (std::find(keysDown_.begin(), keysDown_.end(), down) == keysDown_.end()) {
        keysDown_.push_back(down);
    }
    Message message;
    message.kind = MessageKind::keyDown;
    message.key = key;
    message.alreadyDown = alreadyDown;
    message.source = source;
    deliver(message);
    paintIfAsked();
}

void HeadlessDisplay::keyUp(int key, KeySource source)
{
    const auto down = std::find(keysDown_.begin(), keysDown_.end(), std::pair{key, source});
    if (!accepting() || down == keysDown_.end()) {
        return;
    }
    keysDown_.erase(down);
    Message message;
    message.kind = MessageKind::keyUp;
    message.key = key;
    message.source = source;
    deliver(message);
    paintIfAsked();
}

void HeadlessDisplay::releaseAllKeys()
{
    // A copy, because each delivery may close the window.
    const std::vector<std::pair<int, KeySource>> down = std::exchange(keysDown_, {});
    for (const auto& [key, source] : down) {
        Message message;
        message.kind = MessageKind::keyUp;
        message.key = key;
        message.source = source;
        deliver(message);
    }
}

void HeadlessDisplay::mouseMove(int x, int y) { deliverPointer(MessageKind::mouseMove, x, y); }

void HeadlessDisplay::click(int x, int y) { deliverPointer(MessageKind::leftButtonDown, x, y); }

void HeadlessDisplay::deliverPointer(MessageKind kind, int x, int y)
{
    Message message;
    message.kind = kind;
    message.x = x;
    message.y = y;
    deliver(message);
    paintIfAsked();
}

void HeadlessDisplay::deactivate()
{
    if (!accepting() || !active_) {
        return;
    }
    active_ = false;
    deliverActivation();
}

void HeadlessDisplay::activate()
{
    if (!accepting() || active_) {
        return;
    }
    active_ = true;
    deliverActivation();
}

void HeadlessDisplay::minimize()
{
    if (!accepting()) {
        return;
    }
    minimized_ = true;
    if (active_) {
        active_ = false;
        deliverActivation();
    }
}

void HeadlessDisplay::restore()
{
    if (!accepting()) {
        return;
    }
    minimized_ = false;
    if (!active_) {
        active_ = true;
        deliverActivation();
    } else {
        paintIfAsked();
    }
}

void HeadlessDisplay::tick()
{
    if (!accepting()) {
        return;
    }
    // A copy, because a timer message may start or kill timers.
    const std::vector<int> running = window_->timers;
    for (int id : running) {
        Message message;
        message.kind = MessageKind::timer;
        message.timerId = id;
        deliver(message);
    }
    paintIfAsked();
}

void HeadlessDisplay::advance(std::uint64_t milliseconds)
{
    const TimePoint end = now() + std::chrono::milliseconds(milliseconds);
    FramePacing::Turn turn;
    turn.tick = [this](int id) {
        Message message;
        message.kind = MessageKind::timer;
        message.timerId = id;
        deliver(message);
    };
    turn.paintPending = [this] { return accepting() && !minimized_ && window_->paintAsked; };
    turn.paint = [this] { paintIfAsked(); };
    turn.stopping = [this] { return !accepting(); };
    while (accepting()) {
        window_->pacing.run(now(), turn);
        const std::optional<TimePoint> wake = window_->pacing.nextWake(turn.paintPending());
        if (!wake || *wake > end) break;
        // The clock counts whole microseconds: it moves to the first one at or after the wake.
        moveClockTo(*wake);
    }
    moveClockTo(end);
}

void HeadlessDisplay::setRefreshRate(int framesPerSecond)
{
    if (window_) window_->pacing.setFrameInterval(refreshInterval(framesPerSecond));
}

void HeadlessDisplay::moveClockTo(TimePoint time)
{
    const auto step = std::chrono::ceil<std::chrono::microseconds>(time - now());
    if (step.count() > 0) clock_.advanceSeconds(static_cast<double>(step.count()) / 1e6);
}

TimePoint HeadlessDisplay::now() const
{
    return TimePoint{} + std::chrono::microseconds(clock_.performanceCounter());
}

void HeadlessDisplay::close()
{
    if (!accepting()) {
        return;
    }
    Message destroy;
    destroy.kind = MessageKind::destroy;
    window_->procedure(*window_, destroy);
    window_->open = false;
    window_->timers.clear();
}

bool HeadlessDisplay::accepting() const { return windowOpen() && !quitCode_; }

void HeadlessDisplay::deliverActivation()
{
    if (!active_) {
        releaseAllKeys();
    }
    Message message;
    message.kind = MessageKind::activate;
    message.inactive = !active_;
    deliver(message);
    paintIfAsked();
}

void HeadlessDisplay::deliver(const Message& message)
{
    if (accepting()) {
        window_->procedure(*window_, message);
    }
}

void HeadlessDisplay::paintIfAsked()
{
    if (!accepting() || minimized_ || !window_->paintAsked) {
        return;
    }
    window_->paintAsked = false;
    Message paint;
    paint.kind = MessageKind::paint;
    paint.canvas = &window_->frames.beginFrame();
    deliver(paint);
    ++paintCount_;
    // The frame is finished even when the paint closed the window, so that it can be looked at.
    lastDamage_ = window_->frames.endFrame();
    if (!lastDamage_.empty()) ++presentCount_;
    if (frameObserver_) frameObserver_(*this);
}

}  // namespace platform
