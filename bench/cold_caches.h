// Frames measured the way the running programs meet them: warm, or with the caches cold.
#pragma once

#include <benchmark/benchmark.h>

namespace benchsupport {

// Reads through a buffer larger than the last-level cache of desktop processors, so that what a
// frame reads next (canvas, glyphs, code) comes from memory, as after the program has slept
// through a display refresh while the X server and other programs ran.
void evictCaches();

// Whether a frame benchmark runs warm, each frame finding the last one's data in the caches, or
// cold, with the caches evicted before every frame and the eviction not measured.
enum class Caches { warm, cold };

// Cold frames take milliseconds to prepare each, so they are counted rather than timed.
inline constexpr benchmark::IterationCount coldFrames = 200;

// Runs frame once per iteration of state.
template <typename Frame>
void measureFrames(benchmark::State& state, Caches caches, Frame frame)
{
    for (auto _ : state) {
        if (caches == Caches::cold) {
            state.PauseTiming();
            evictCaches();
            state.ResumeTiming();
        }
        frame();
        benchmark::ClobberMemory();
    }
}

}  // namespace benchsupport

// Registers benchmark function (benchmark::State&, Caches) twice, as name/warm and name/cold.
#define BENCHMARK_WARM_AND_COLD(function)                                                         \
    BENCHMARK_CAPTURE(function, warm, benchsupport::Caches::warm);                                \
    BENCHMARK_CAPTURE(function, cold, benchsupport::Caches::cold)->Iterations(benchsupport::coldFrames)
