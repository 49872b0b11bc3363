// The two measurements every game's benchmark makes: drawing its busy frame, and the yardstick
// it is compared with, one fill of the whole canvas, in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include "framework/game.h"
#include "framework/shared_fonts.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace benchsupport {

// One game.draw into a width x height canvas per iteration.
inline void measureFrames(benchmark::State& state, gamecore::Game& game, int width, int height)
{
    gamecore::SharedFonts fonts;
    platform::Canvas canvas(width, height);
    for (auto _ : state) {
        game.draw(canvas);
        benchmark::DoNotOptimize(canvas.storage());
    }
}

// One fill of the whole width x height canvas per iteration.
inline void measureFill(benchmark::State& state, int width, int height)
{
    platform::Canvas canvas(width, height);
    for (auto _ : state) {
        canvas.fillRect(0, 0, width, height, platform::rgb(16, 14, 36));
        benchmark::DoNotOptimize(canvas.storage());
    }
}

}  // namespace benchsupport
