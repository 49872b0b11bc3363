// How much Brimbo's busiest frames cost compared with filling the whole canvas once, warm and
// with the caches cold.
#include "bench/frame_benchmark.h"
#include "framework/shared_fonts.h"
#include "games/brimbo/brimbo.h"
#include "games/brimbo/brimbo_rules.h"

namespace {

using namespace brimbo;

// Everything at once: every shown row of the well taken but for one gap per row, four of them
// full and flashing, a piece at the top with its landing outline far below it, a held piece and
// the five next ones. The help line shows only in play and the banner only after it, so the
// frame is measured in both states.
Brimbo busyGame(BrimboState state)
{
    Brimbo game(5);
    game.newGame();
    for (int y = hiddenRows + 2; y < wellRows; ++y) {
        for (int x = 0; x < wellColumns; ++x) {
            const bool gap = x == (y * 3) % wellColumns && (y < 14 || y >= 18);
            if (!gap) game.well.set({x, y}, static_cast<std::uint8_t>(1 + (x + y) % pieceKindCount));
        }
    }
    game.clearing = fullRows(game.well);
    game.clearing.timeLeft = flashSeconds / 2;
    // Above the rows, with a column cleared for its outline to lie in.
    for (int y = hiddenRows; y < 14; ++y) game.well.set({1, y}, 0);
    game.piece = Piece{PieceKind::I, 1, {-1, 0}};
    game.held = PieceKind::I;
    game.score = 123456;
    game.lines = 87;
    game.level = 9;
    game.best = 98765;
    game.newBest = true;
    game.state = state;
    return game;
}

void BM_GameOverFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Brimbo game = busyGame(BrimboState::GameOver);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_GameOverFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayingFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Brimbo game = busyGame(BrimboState::Playing);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_PlayingFrame)->Unit(benchmark::kMicrosecond);

// What the program does before its first frame shows, but for opening the window: the fonts
// made, the game made (its best score loaded) and the title drawn with every glyph new.
void BM_FirstTitleFrame(benchmark::State& state)
{
    for (auto _ : state) {
        const gamecore::SharedFonts fonts;
        Brimbo game;
        platform::Canvas canvas(canvasWidth, canvasHeight);
        game.draw(canvas);
        benchmark::DoNotOptimize(canvas.storage());
    }
}
BENCHMARK(BM_FirstTitleFrame)->Unit(benchmark::kMillisecond);

void BM_FillCanvas(benchmark::State& state, benchsupport::Caches caches)
{
    benchsupport::measureFill(state, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_FillCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
