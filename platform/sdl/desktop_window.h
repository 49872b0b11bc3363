// The desktop back end's window: one SDL window, its timers, its activation and its paints.
#pragma once

#include <SDL.h>

#include <functional>
#include <utility>

#include "platform/core/frame_pacing.h"
#include "platform/sdl/desktop_presenter.h"
#include "platform/window.h"

namespace platform {

class DesktopWindow final : public Window {
public:
    // Takes over window. stopping says whether the loop must stop now (a quit was posted, or
    // the window closed); a run of messages breaks off as soon as it does.
    DesktopWindow(SDL_Window* window, int width, int height, WindowProcedure procedure,
                  std::function<bool()> stopping);
    ~DesktopWindow() override;

    void setTimer(int id, int periodMs) override;
    void setFrameTimer(int id) override;
    void killTimer(int id) override { pacing_.killTimer(id); }
    void invalidate() override { paintRequested_ = true; }

    Uint32 sdlId() const { return SDL_GetWindowID(window_); }
    SDL_Window* sdlWindow() const { return window_; }

    void send(const Message& message) { procedure_(*this, message); }

    // What the desktop reports, turned into the window's messages and state. The event handling
    // of the display calls these.
    void sendActivation(bool inactive);
    void setMinimized(bool minimized);
    void exposed();
    void displayChanged();  // moved to another screen, whose refresh rate may differ
    void toggleFullScreen();  // F11: the desktop's full screen, no mode change, and back

    // The canvas position under a pointer at (x, y) in SDL's window coordinates, and whether
    // it lies on the canvas (not in the black around it).
    Point canvasPoint(int x, int y) const { return presenter_.toCanvas(x, y); }
    bool onCanvas(Point p) const;

    // One turn of the loop at now: the timers that are due, then a paint if its slot has come.
    void runDue(TimePoint now);

    // Input arrived: a screen at rest paints at the display's full pace again.
    void stir() { pacing_.stir(std::chrono::steady_clock::now()); }

    // Whether a frame sent since the last call read events from the server on the way, which
    // SDL has yet to deliver.
    bool takeEventsRead() { return std::exchange(eventsRead_, false); }

    // When runDue next has something to do; nothing when no timer runs and no paint waits.
    std::optional<TimePoint> nextWake() const { return pacing_.nextWake(paintPending()); }
    // Whether the screen rests, its frames the same one after another.
    bool resting() const { return pacing_.resting(); }

private:
    bool paintPending() const { return paintRequested_ && !minimized_; }
    void paint();
    void followPresents();

    SDL_Window* window_;
    WindowProcedure procedure_;
    std::function<bool()> stopping_;
    DesktopPresenter presenter_;
    FramePacing pacing_;
    bool pacingSettled_ = false;  // whether presents have been timed and the pacing follows them
    bool paintRequested_ = false;
    bool eventsRead_ = false;
    bool startUpMemoryReturned_ = false;  // once the first frame is on screen
    bool minimized_ = false;
    bool active_ = false;  // becomes true when the window first gets the focus
};

}  // namespace platform
