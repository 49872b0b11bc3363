// The machine's monotonic clocks on Windows: the performance counter and the 64-bit tick count.
#include <windows.h>

#include "platform/clock.h"

namespace platform {

std::int64_t SystemClock::performanceCounter() const
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

std::int64_t SystemClock::performanceFrequency() const
{
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

std::uint64_t SystemClock::tickCount() const { return GetTickCount64(); }

}  // namespace platform
