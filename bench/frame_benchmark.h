// The measurements every frame benchmark makes: drawing its frame, and the yardstick it is
// compared with, one fill of the whole canvas, in the same run; each warm, or with the caches
// cold as the running programs meet them after sleeping through a display refresh.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/game.h"
#include "framework/shared_fonts.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace benchsupport {

// Whether a frame benchmark runs warm, each frame finding the last one's data in the caches, or
// cold, with the caches evicted before every frame and the eviction not measured.
enum class Caches { warm, cold };

// Cold frames take milliseconds to prepare each, so they are counted rather than timed.
inline constexpr benchmark::IterationCount coldFrames = 200;

// Reads through a buffer of twice the 32 MiB last-level cache of large desktop processors, so
// that what a frame reads next (canvas, glyphs, code) comes from memory, as after the X server
// and other programs ran. Read, not written: lines left dirty would be written back during the
// measured frame, a cost the running program does not have.
inline void evictCaches()
{
    constexpr std::size_t evictionBytes = std::size_t{64} << 20;
    constexpr std::size_t cacheLine = 64;
    static const std::vector<std::uint8_t> buffer(evictionBytes, 1);
    unsigned sum = 0;
    for (std::size_t i = 0; i < buffer.size(); i += cacheLine)
        sum += buffer[i];
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
}

// Runs frame once per iteration of state.
template <typename Frame>
void measure(benchmark::State& state, Caches caches, Frame frame)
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

// One game.draw into a width x height canvas per iteration.
inline void measureFrames(benchmark::State& state, gamecore::Game& game, int width, int height,
                          Caches caches = Caches::warm)
{
    gamecore::SharedFonts fonts;
    platform::Canvas canvas(width, height);
    measure(state, caches, [&] {
        game.draw(canvas);
        benchmark::DoNotOptimize(canvas.storage());
    });
}

// One fill of the whole width x height canvas per iteration.
inline void measureFill(benchmark::State& state, int width, int height, Caches caches = Caches::warm)
{
    platform::Canvas canvas(width, height);
    measure(state, caches, [&] {
        canvas.fillRect(0, 0, width, height, platform::rgb(16, 14, 36));
        benchmark::DoNotOptimize(canvas.storage());
    });
}

// A program's first frame, as it comes after start-up: per iteration the shared fonts are made
// (their glyphs not yet rendered), the game is made by make (which loads the best and lays out
// the title) and drawn once into a fresh width x height canvas.
template <typename MakeGame>
void measureFirstFrame(benchmark::State& state, int width, int height, MakeGame make)
{
    for (auto _ : state) {
        gamecore::SharedFonts fonts;
        auto game = make();
        platform::Canvas canvas(width, height);
        game.draw(canvas);
        benchmark::DoNotOptimize(canvas.storage());
    }
}

}  // namespace benchsupport

// Registers benchmark function (benchmark::State&, Caches) twice, as name/warm and name/cold.
#define BENCHMARK_WARM_AND_COLD(function)                                                         \
    BENCHMARK_CAPTURE(function, warm, benchsupport::Caches::warm);                                \
    BENCHMARK_CAPTURE(function, cold, benchsupport::Caches::cold)->Iterations(benchsupport::coldFrames)
