// The pacing rules of window.h: ordinary timers on their own periods, paints and frame ticks
// in slots one refresh apart.
#include "platform/core/frame_pacing.h"

#include <algorithm>

namespace platform {

Duration refreshInterval(int rate)
{
    if (rate <= 0) rate = fallbackRefreshRate;
    return std::chrono::duration_cast<Duration>(std::chrono::seconds(1)) / rate;
}

FramePacing::FramePacing(Duration frameInterval) : frameInterval_(frameInterval) {}

void FramePacing::setFrameInterval(Duration interval) { frameInterval_ = interval; }

void FramePacing::presented(TimePoint end)
{
    // Ticking three quarters of an interval after the last present returned leaves the rest of
    // the interval to update and paint before the present waits for the next refresh.
    if (presentsPaced_) nextSlot_ = end + frameInterval_ * 3 / 4;
}

void FramePacing::painted(bool changed)
{
    if (changed) unchangedPaints_ = 0;
    else if (!resting()) ++unchangedPaints_;
}

void FramePacing::stir(TimePoint now)
{
    const bool wasResting = resting();
    unchangedPaints_ = 0;
    // The next slot is the next refresh after now, counted from the last slot, as if the screen
    // had refreshed on the beat of that slot all through the rest.
    if (wasResting && nextSlot_ > now)
        nextSlot_ = std::min(nextSlot_, lastSlot_ + frameInterval_ * ((now - lastSlot_) / frameInterval_ + 1));
}

void FramePacing::startTimer(int id, int periodMs, TimePoint now)
{
    std::erase(frameTimers_, id);
    const Duration period = std::max<Duration>(std::chrono::milliseconds(periodMs), minimumTimerPeriod);
    timers_[id] = Timer{period, now + period};
}

void FramePacing::startFrameTimer(int id)
{
    timers_.erase(id);
    if (!running(id)) frameTimers_.push_back(id);
}

void FramePacing::killTimer(int id)
{
    timers_.erase(id);
    std::erase(frameTimers_, id);
}

bool FramePacing::running(int id) const
{
    return timers_.contains(id) || std::find(frameTimers_.begin(), frameTimers_.end(), id) != frameTimers_.end();
}

std::optional<int> FramePacing::takeDueTimer(TimePoint now)
{
    auto earliest = timers_.end();
    for (auto timer = timers_.begin(); timer != timers_.end(); ++timer)
        if (timer->second.due <= now && (earliest == timers_.end() || timer->second.due < earliest->second.due))
            earliest = timer;
    if (earliest == timers_.end()) return std::nullopt;
    // A late tick is one tick: the ticks it missed are dropped, and the next keeps the beat.
    Timer& timer = earliest->second;
    timer.due += timer.period * ((now - timer.due) / timer.period + 1);
    return earliest->first;
}

bool FramePacing::takePaintSlot(TimePoint now, bool paintPending)
{
    if ((frameTimers_.empty() && !paintPending) || now < nextSlot_) return false;
    // Slots keep one beat, like the refreshes of a display: whatever the slot used at now was
    // late by, the next is the first beat after now.
    const Duration interval = slotInterval();
    lastSlot_ = nextSlot_ + interval * ((now - nextSlot_) / interval);
    nextSlot_ = lastSlot_ + interval;
    return true;
}

void FramePacing::run(TimePoint now, const Turn& turn)
{
    while (std::optional<int> id = takeDueTimer(now)) {
        turn.tick(*id);
        if (turn.stopping()) return;
    }
    if (!takePaintSlot(now, turn.paintPending())) return;
    ticking_ = frameTimers_;  // a tick may start or kill timers
    for (int id : ticking_) {
        if (!running(id)) continue;
        turn.tick(id);
        if (turn.stopping()) return;
    }
    if (turn.paintPending()) turn.paint();
}

std::optional<TimePoint> FramePacing::nextWake(bool paintPending) const
{
    std::optional<TimePoint> earliest;
    for (const auto& [id, timer] : timers_)
        if (!earliest || timer.due < *earliest) earliest = timer.due;
    const bool slotWanted = !frameTimers_.empty() || paintPending;
    if (resting() && (slotWanted || earliest)) {
        // At rest every wake-up falls on the beat of the rest's slots: the first one at or after
        // the earliest timer's, if nothing wants the next slot itself.
        if (slotWanted || *earliest <= nextSlot_) return nextSlot_;
        const Duration interval = slotInterval();
        return nextSlot_ + interval * ((*earliest - nextSlot_ + interval - Duration(1)) / interval);
    }
    if (slotWanted && (!earliest || nextSlot_ < *earliest)) earliest = nextSlot_;
    return earliest;
}

}  // namespace platform
