// The machine's monotonic clock, and the hand-moved clock the tests drive.
#include "platform/clock.h"

#include <cmath>
#include <ctime>

namespace platform {

namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;

std::int64_t monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * nanosecondsPerSecond + now.tv_nsec;
}

}  // namespace

std::int64_t SystemClock::performanceCounter() const { return monotonicNanoseconds(); }

std::int64_t SystemClock::performanceFrequency() const { return nanosecondsPerSecond; }

std::uint64_t SystemClock::tickCount() const
{
    return static_cast<std::uint64_t>(monotonicNanoseconds() / 1'000'000);
}

void ManualClock::advanceSeconds(double seconds)
{
    // Rounded rather than truncated, so that advancing by 0.016 moves exactly 16000 units even
    // though 0.016 has no exact binary form.
    microseconds_ += std::llround(seconds * 1e6);
}

void ManualClock::advanceMilliseconds(std::uint64_t milliseconds)
{
    microseconds_ += static_cast<std::int64_t>(milliseconds) * 1000;
}

}  // namespace platform
