// What one frame of the menu costs while it sits idle, warm and with the caches cold.
#include <benchmark/benchmark.h>

#include "bench/frame_benchmark.h"
#include "framework/shared_fonts.h"
#include "launcher/launcher.h"
#include "platform/canvas.h"
#include "platform/core/frame_recorder.h"

namespace {

// A menu that shows four installed games, two of them with a best score, with the fonts its
// frames are drawn in.
struct IdleMenu {
    IdleMenu()
    {
        launcher.available = {false, true, true, true, false, false, false, false, false, true};
        launcher.best = {0, 86, 0, 1250, 0, 0, 0, 0, 0, 0};
        launcher.selected = 3;
    }

    // The next frame at the display's 60 frames a second: the selected card's outline pulses on.
    void drawNextFrame(platform::Canvas& canvas)
    {
        launcher.clock += 1.0 / 60;
        launcher.draw(canvas);
    }

    const gamecore::SharedFonts fonts;
    Launcher launcher{"/nonexistent/"};
};

// Frames of the idle menu drawn straight into a canvas.
void BM_IdleMenuFrame(benchmark::State& state, benchsupport::Caches caches)
{
    IdleMenu menu;
    platform::Canvas canvas(canvasWidth, canvasHeight);
    menu.launcher.draw(canvas);  // the glyphs, rasterized once
    benchsupport::measure(state, caches, [&] {
        menu.drawNextFrame(canvas);
        benchmark::DoNotOptimize(canvas.storage());
    });
}
BENCHMARK_WARM_AND_COLD(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond);

// The same frames as the running menu makes them: recorded, compared with the frame before, and
// only the outline's damage painted.
void BM_IdleMenuRecordedFrame(benchmark::State& state, benchsupport::Caches caches)
{
    IdleMenu menu;
    platform::FrameRecorder frames(canvasWidth, canvasHeight, platform::rgb(0, 0, 0));
    menu.launcher.draw(frames.beginFrame());
    frames.endFrame();
    benchsupport::measure(state, caches, [&] {
        menu.drawNextFrame(frames.beginFrame());
        benchmark::DoNotOptimize(frames.endFrame().data());
    });
}
BENCHMARK_WARM_AND_COLD(BM_IdleMenuRecordedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
