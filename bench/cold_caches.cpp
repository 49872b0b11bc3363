// Evicting the processor's caches between the frames of a cold benchmark.
#include "bench/cold_caches.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace benchsupport {

namespace {

// Twice the 32 MiB last-level cache of large desktop processors.
constexpr std::size_t evictionBytes = std::size_t{64} << 20;
constexpr std::size_t cacheLine = 64;

}  // namespace

void evictCaches()
{
    // Read, not written: lines left dirty would be written back during the measured frame, a
    // cost the running program does not have.
    static const std::vector<std::uint8_t> buffer(evictionBytes, 1);
    unsigned sum = 0;
    for (std::size_t i = 0; i < buffer.size(); i += cacheLine)
        sum += buffer[i];
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
}

}  // namespace benchsupport
