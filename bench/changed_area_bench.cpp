// What finding the changed part of a frame costs (canvas_bench.cpp has a fill of a whole canvas
// beside which to read it).
#include <benchmark/benchmark.h>

#include "platform/canvas.h"
#include "platform/core/changed_area.h"

namespace {

using platform::Canvas;
using platform::rgb;

// The launcher's canvas.
constexpr int menuWidth = 760;
constexpr int menuHeight = 600;

// The frame on screen and the next one, which differs from it by change.
template <typename Change>
void compare(benchmark::State& state, Change change)
{
    Canvas previous(menuWidth, menuHeight);
    previous.fillRect(0, 0, menuWidth, menuHeight, rgb(18, 22, 34));
    Canvas frame = previous;
    change(frame);
    for (auto _ : state) benchmark::DoNotOptimize(platform::changedRectangles(frame, previous));
}

void changedNowhere(benchmark::State& state)
{
    compare(state, [](Canvas&) {});
}
BENCHMARK(changedNowhere);

// The selected card's pulsing outline: the idle menu.
void changedOutline(benchmark::State& state)
{
    compare(state, [](Canvas& frame) { frame.frameRect(30, 130, 375, 222, 3, rgb(250, 200, 40)); });
}
BENCHMARK(changedOutline);

void changedEverywhere(benchmark::State& state)
{
    compare(state, [](Canvas& frame) { frame.fillRect(0, 0, menuWidth, menuHeight, rgb(250, 200, 40)); });
}
BENCHMARK(changedEverywhere);

}  // namespace
