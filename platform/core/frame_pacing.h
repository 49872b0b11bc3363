// When a window's timers tick and when it may paint, on a clock its back end reads.
//
// A window paints at most once per displayed frame, in paint slots on a beat one refresh
// interval apart, the way a display refreshes.
// The frame timer ticks at the start of every slot, so each frame shown is a fresh update; any
// other timer ticks on its own period (at least minimumTimerPeriod), and whatever it invalidates
// waits for the next slot. A late tick is one tick: no timer ever catches up on ticks it missed.
// A screen that stays the same rests: once several paints in a row have changed nothing, slots
// come a little over twenty times a second, and ordinary timers that fall due between them wait
// for the next (a late tick is one tick, as always), so that a still screen wakes the loop no
// more often than that whatever its timers. The first frame that changes something, and any input,
// end the rest at once.
// The back ends run their loops on this, the desktop on the machine's clock and the headless
// one on the test's.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform {

using TimePoint = std::chrono::steady_clock::time_point;
using Duration = std::chrono::steady_clock::duration;

// The shortest period an ordinary timer gets, whatever a program asks for.
inline constexpr Duration minimumTimerPeriod = std::chrono::milliseconds(10);

// How many paints in a row must change nothing before a screen rests, and how far apart its
// slots then are (or one refresh apart, where refreshes are slower). Every wake-up of a still
// screen costs about as much as all its work, so they come as seldom as a frame tick's step
// allows: under the 50 ms that a game takes whole, with room for a wake-up that comes a few
// milliseconds late, so that resting changes no game's course. The rest's slots need not fall
// on refreshes: nothing they paint differs from what is on the screen.
inline constexpr int paintsBeforeRest = 30;
inline constexpr Duration restingSlotInterval = std::chrono::milliseconds(45);

// The refresh rate assumed where the display does not say.
inline constexpr int fallbackRefreshRate = 60;

// One refresh interval at rate frames a second (the fallback rate when rate is not positive).
Duration refreshInterval(int rate);

class FramePacing {
public:
    explicit FramePacing(Duration frameInterval = refreshInterval(fallbackRefreshRate));

    // The display's refresh interval changed (another screen, or its rate became known).
    void setFrameInterval(Duration interval);

    // Presents that wait for the display's vertical sync set the rhythm themselves: each slot
    // then starts a little before the next refresh, counted from the end of the last present
    // that sent something (and so waited), so that the next frame is ready in time for it.
    void setPresentsPaced(bool paced) { presentsPaced_ = paced; }
    void presented(TimePoint end);

    // After each paint: whether it changed anything on screen. Back ends that never call it
    // never rest.
    void painted(bool changed);
    // Input arrived at now: the next slot is the next refresh again.
    void stir(TimePoint now);
    bool resting() const { return unchangedPaints_ >= paintsBeforeRest; }

    // Starts or restarts a timer; a frame timer's period is the paint slot's.
    void startTimer(int id, int periodMs, TimePoint now);
    void startFrameTimer(int id);
    void killTimer(int id);
    bool running(int id) const;

    // What one turn of a message loop does at now: the ordinary timers due tick, in the order
    // they fall due; then, if a paint slot has come and there is something to do in it, the
    // frame timers tick and a pending paint is made. Stops as soon as stopping() says so.
    struct Turn {
        std::function<void(int timerId)> tick;
        std::function<bool()> paintPending;
        std::function<void()> paint;
        std::function<bool()> stopping;
    };
    void run(TimePoint now, const Turn& turn);

    // When the loop must next run: the earliest ordinary timer, or the next paint slot if a
    // frame timer runs or a paint waits. Nothing when there is nothing to wait for.
    std::optional<TimePoint> nextWake(bool paintPending) const;

private:
    struct Timer {
        Duration period;
        TimePoint due;
    };

    std::optional<int> takeDueTimer(TimePoint now);
    bool takePaintSlot(TimePoint now, bool paintPending);

    Duration slotInterval() const
    {
        return resting() ? std::max<Duration>(frameInterval_, restingSlotInterval) : frameInterval_;
    }

    Duration frameInterval_;
    bool presentsPaced_ = false;
    int unchangedPaints_ = 0;  // paints in a row that changed nothing
    TimePoint nextSlot_{};  // the beat starts in the past: the first slot is at once
    TimePoint lastSlot_{};  // the beat of the slot taken last
    std::map<int, Timer> timers_;
    std::vector<int> frameTimers_;  // in the order they were started
    std::vector<int> ticking_;      // the frame timers of the slot being run, kept for its memory
};

}  // namespace platform
