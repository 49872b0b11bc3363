// The page's clock: the browser's monotonic time since the page loaded, moved on by an uptime.
#include <emscripten.h>

#include <cmath>

#include "platform/clock.h"

namespace platform {

namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t nanosecondsPerMillisecond = 1'000'000;

// A desktop's clock counts from boot, so a program there never reads a time near zero; programs
// rely on that when they keep 0 as "long ago" (Serpolin's last points popup). The page's clock
// starts where a desktop's stands an hour after boot rather than at 0.
constexpr std::int64_t startNanoseconds = 3600 * nanosecondsPerSecond;

std::int64_t monotonicNanoseconds()
{
    // performance.now(): milliseconds since the page's start, with sub-millisecond precision.
    return startNanoseconds + std::llround(emscripten_get_now() * nanosecondsPerMillisecond);
}

}  // namespace

std::int64_t SystemClock::performanceCounter() const { return monotonicNanoseconds(); }

std::int64_t SystemClock::performanceFrequency() const { return nanosecondsPerSecond; }

std::uint64_t SystemClock::tickCount() const
{
    return static_cast<std::uint64_t>(monotonicNanoseconds() / nanosecondsPerMillisecond);
}

}  // namespace platform
