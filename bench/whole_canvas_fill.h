// The yardstick of the games' frame benchmarks: one fill of a whole canvas.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/canvas.h"

namespace benchsupport {

// Fills a width x height canvas once per iteration; a game's frame is read against it.
inline void fillWholeCanvas(benchmark::State& state, int width, int height)
{
    platform::Canvas canvas(width, height);
    for (auto _ : state) {
        canvas.fillRect(0, 0, width, height, platform::rgb(16, 14, 36));
        benchmark::DoNotOptimize(canvas.storage());
    }
}

}  // namespace benchsupport
