// What a recorded frame costs a program: recording a board's commands, finding that nothing
// changed, or painting one changed cell again (canvas_bench.cpp has a fill of a whole canvas
// beside which to read it).
#include <benchmark/benchmark.h>

#include "framework/shared_fonts.h"
#include "platform/core/frame_recorder.h"
#include "platform/font.h"

namespace {

using platform::Canvas;
using platform::rgb;

// Serpolin's canvas and board: 24 x 20 cells of 26 px, each a rounded box, and a few lines of
// text, some 500 commands.
constexpr int width = 664;
constexpr int height = 628;
constexpr int columns = 24;
constexpr int rows = 20;
constexpr int cell = 26;

void drawBoard(Canvas& canvas, int highlighted)
{
    canvas.fillRect(0, 0, width, height, rgb(18, 22, 34));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int left = 20 + column * cell;
            const int top = 60 + row * cell;
            const bool lit = row * columns + column == highlighted;
            canvas.fillRoundRect(left + 1, top + 1, left + cell - 1, top + cell - 1, 6, 6,
                                 lit ? rgb(220, 60, 60) : rgb(40, 48, 70));
        }
    }
    for (int line = 0; line < 4; ++line)
        gamecore::fontSmall->draw(canvas, "SCORE 1200  LEVEL 3", {20, 10 + line * 12, 400, 24 + line * 12},
                                  rgb(230, 230, 240), platform::textLeft);
}

// One frame per iteration, its cell lit by cellOf(frame number).
template <typename CellOf>
void frames(benchmark::State& state, CellOf cellOf)
{
    const gamecore::SharedFonts fonts;
    platform::FrameRecorder recorder(width, height, rgb(0, 0, 0));
    int frame = 0;
    for (auto _ : state) {
        drawBoard(recorder.beginFrame(), cellOf(frame++));
        benchmark::DoNotOptimize(recorder.endFrame().size());
    }
}

void BM_RecordedFrameUnchanged(benchmark::State& state)
{
    frames(state, [](int) { return 100; });
}
BENCHMARK(BM_RecordedFrameUnchanged);

void BM_RecordedFrameOneCellChanged(benchmark::State& state)
{
    frames(state, [](int frame) { return 100 + frame % 2; });
}
BENCHMARK(BM_RecordedFrameOneCellChanged);

// A field of 90 stars drifting left over a sky of bands, a star more every other frame, as
// Zentrop's corridor: too many changes to search for the shortest edit, and scattered.
void BM_RecordedFrameStarsDrifting(benchmark::State& state)
{
    platform::FrameRecorder recorder(width, height, rgb(0, 0, 0));
    int frame = 0;
    for (auto _ : state) {
        Canvas& canvas = recorder.beginFrame();
        for (int band = 0; band < 16; ++band)
            canvas.fillRect(0, band * height / 16, width, (band + 1) * height / 16, rgb(10, 10, 20 + band * 4));
        const int stars = 90 + frame % 2;
        for (int star = 0; star < stars; ++star) {
            const int x = (star * 7919 + width * 4 - frame * (1 + star % 3)) % width;
            const int y = star * 104729 % height;
            canvas.fillEllipse(x, y, x + 3, y + 3, rgb(200, 200, 255));
        }
        ++frame;
        benchmark::DoNotOptimize(recorder.endFrame().size());
    }
}
BENCHMARK(BM_RecordedFrameStarsDrifting);

// The same frame drawn at once, as every frame was before recording.
void BM_DrawnFrame(benchmark::State& state)
{
    const gamecore::SharedFonts fonts;
    Canvas canvas(width, height);
    for (auto _ : state) {
        drawBoard(canvas, 100);
        benchmark::DoNotOptimize(canvas.storage());
    }
}
BENCHMARK(BM_DrawnFrame);

}  // namespace
