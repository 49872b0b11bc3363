// Cost of a frame's worth of text once its glyphs are cached: 20 lines in the 14 px face.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/frame_benchmark.h"
#include "platform/canvas.h"
#include "platform/font.h"

namespace {

constexpr int canvasWidth = 780;
constexpr int canvasHeight = 440;
constexpr int lineCount = 20;
constexpr int lineHeight = 22;

// Forty characters each, Latin and Japanese mixed as on the menu and the game screens.
const std::array<std::string, 4> lines = {
    "SCORE 1250  重力反転でトゲをよけて走り続ける   BEST 9999",
    "Space / クリック：重力反転    P 一時停止    R リスタート!!",
    "タイミングよく積み上げて空を目指す  PERFECT ×12 GO!!!!!!!",
    "↑↓←→ / マウスで選択     Enter で起動     Esc で終了 ",
};

void BM_DrawCachedTextFrame(benchmark::State& state, benchsupport::Caches caches)
{
    const platform::Font font("Meiryo UI", 14, platform::fontWeightNormal);
    platform::Canvas canvas(canvasWidth, canvasHeight);
    auto drawFrame = [&] {
        for (int i = 0; i < lineCount; ++i) {
            const platform::Rect box{0, i * lineHeight, canvasWidth, (i + 1) * lineHeight};
            font.draw(canvas, lines[i % lines.size()], box, platform::rgb(240, 240, 255),
                      platform::textCenter | platform::textVCenter);
        }
        benchmark::DoNotOptimize(canvas.storage());
    };
    drawFrame();  // fills the glyph cache, which is what every later frame finds
    benchsupport::measure(state, caches, drawFrame);
    state.SetItemsProcessed(state.iterations() * lineCount);
}
BENCHMARK_WARM_AND_COLD(BM_DrawCachedTextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
