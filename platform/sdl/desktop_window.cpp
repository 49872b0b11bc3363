// The desktop window: timers and paints paced to the display, activation reported once.
#include "platform/sdl/desktop_window.h"

#include <malloc.h>

namespace platform {

namespace {

// Presents are taken to wait for the display's vertical sync when they last at least this
// share of the refresh interval on average.
constexpr double pacedPresentShare = 0.4;

Duration displayRefreshInterval(SDL_Window* window)
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
    return refreshInterval(known ? mode.refresh_rate : 0);
}

}  // namespace

DesktopWindow::DesktopWindow(SDL_Window* window, int width, int height, WindowProcedure procedure,
                             std::function<bool()> stopping)
    : window_(window),
      procedure_(std::move(procedure)),
      stopping_(std::move(stopping)),
      presenter_(window, width, height),
      pacing_(displayRefreshInterval(window))
{
}

DesktopWindow::~DesktopWindow()
{
    presenter_.releaseWindow();
    SDL_DestroyWindow(window_);
}

void DesktopWindow::setTimer(int id, int periodMs) { pacing_.startTimer(id, periodMs, std::chrono::steady_clock::now()); }

void DesktopWindow::setFrameTimer(int id) { pacing_.startFrameTimer(id); }

void DesktopWindow::sendActivation(bool inactive)
{
    if (active_ == !inactive) return;
    active_ = !inactive;
    Message message;
    message.kind = MessageKind::activate;
    message.inactive = inactive;
    send(message);
}

void DesktopWindow::setMinimized(bool minimized)
{
    minimized_ = minimized;
    if (minimized) sendActivation(true);
    else exposed();
}

void DesktopWindow::exposed()
{
    if (!presenter_.resend()) invalidate();
}

void DesktopWindow::toggleFullScreen()
{
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    exposed();
}

bool DesktopWindow::onCanvas(Point p) const
{
    return p.x >= 0 && p.y >= 0 && p.x < presenter_.width() && p.y < presenter_.height();
}

void DesktopWindow::displayChanged() { pacing_.setFrameInterval(displayRefreshInterval(window_)); }

void DesktopWindow::runDue(TimePoint now)
{
    FramePacing::Turn turn;
    turn.tick = [this](int id) {
        Message message;
        message.kind = MessageKind::timer;
        message.timerId = id;
        send(message);
    };
    turn.paintPending = [this] { return paintPending(); };
    turn.paint = [this] { paint(); };
    turn.stopping = stopping_;
    pacing_.run(now, turn);
}

void DesktopWindow::paint()
{
    paintRequested_ = false;
    Message message;
    message.kind = MessageKind::paint;
    message.canvas = &presenter_.beginFrame();
    send(message);
    if (stopping_()) return;
    // A frame that sent nothing did not wait for the display either: the slots keep their beat.
    const bool sent = presenter_.present();
    pacing_.painted(sent);
    if (!sent) return;
    eventsRead_ = eventsRead_ || presenter_.readEvents();
    pacing_.presented(std::chrono::steady_clock::now());
    followPresents();
    if (!startUpMemoryReturned_) {
        // Start-up (the icons drawn oversampled, the fonts' first glyphs) leaves megabytes of
        // freed memory that the allocator would keep resident for the rest of the run.
        startUpMemoryReturned_ = true;
        malloc_trim(0);
    }
}

// Once presents have been timed, a display that makes them wait for its refresh sets the pace.
void DesktopWindow::followPresents()
{
    if (pacingSettled_) return;
    const std::optional<Duration> typical = presenter_.typicalPresentTime();
    if (!typical) return;
    pacingSettled_ = true;
    const Duration refresh = displayRefreshInterval(window_);
    pacing_.setPresentsPaced(*typical >= refresh * pacedPresentShare);
}

}  // namespace platform
