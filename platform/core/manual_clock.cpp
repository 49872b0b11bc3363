// The hand-moved clock the tests drive. The machine's clock is each back end's own.
#include "platform/clock.h"

#include <cmath>

namespace platform {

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
