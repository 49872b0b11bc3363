// The machine's monotonic clock on Linux, which counts from boot.
#include <ctime>

#include "platform/clock.h"

namespace platform {

namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t nanosecondsPerMillisecond = 1'000'000;

std::int64_t monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying so the product is 64-bit whatever the width of time_t; 2 s and 5
    // ns give 2'000'000'005.
    return static_cast<std::int64_t>(now.tv_sec) * nanosecondsPerSecond + now.tv_nsec;
}

}  // namespace

std::int64_t SystemClock::performanceCounter() const { return monotonicNanoseconds(); }

// Counter ticks are nanoseconds, so a counter difference divided by this gives seconds.
std::int64_t SystemClock::performanceFrequency() const { return nanosecondsPerSecond; }

std::uint64_t SystemClock::tickCount() const
{
    // Division drops the unfinished millisecond: 1'999'999 ns gives 1.
    return static_cast<std::uint64_t>(monotonicNanoseconds() / nanosecondsPerMillisecond);
}

}  // namespace platform
