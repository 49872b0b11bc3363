// The clocks a program reads: a high-resolution counter and a millisecond tick count.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // A monotonic counter and how many of its units make one second.
    virtual std::int64_t performanceCounter() const = 0;
    virtual std::int64_t performanceFrequency() const = 0;
    // Milliseconds on a monotonic clock.
    virtual std::uint64_t tickCount() const = 0;
};

// The machine's monotonic clock, in nanoseconds: on the desktop from boot, in a page from where
// a desktop's stands an hour after boot, so that no program ever reads a time near zero.
class SystemClock final : public Clock {
public:
    std::int64_t performanceCounter() const override;
    std::int64_t performanceFrequency() const override;
    std::uint64_t tickCount() const override;
};

// A clock that moves only when told, for tests; counts in microseconds from zero.
class ManualClock final : public Clock {
public:
    void advanceSeconds(double seconds);
    void advanceMilliseconds(std::uint64_t milliseconds);

    std::int64_t performanceCounter() const override { return microseconds_; }
    std::int64_t performanceFrequency() const override { return 1'000'000; }
    std::uint64_t tickCount() const override { return static_cast<std::uint64_t>(microseconds_ / 1000); }

private:
    std::int64_t microseconds_ = 0;
};

}  // namespace platform
