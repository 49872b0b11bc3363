// How much Mirkolt's busiest frames cost compared with filling the whole canvas once.
#include "bench/frame_benchmark.h"
#include "games/mirkolt/mirkolt.h"

namespace {

using namespace mirkolt;

// The largest light, full oil, in the middle of a maze remembered whole, so that every cell and
// wall is painted; six ghosts inside the light and the three flasks and the exit shown. The
// panel shows in every state but play, so the frame is measured with and without it.
Mirkolt busyGame(LanternState state)
{
    Mirkolt game(7);
    game.floor = 5;
    game.oil = maxOil;
    game.seen.fill(true);
    game.player = {{10, 7}, Direction::right, 0.5};
    game.ghosts.clear();
    for (int i = 0; i < maxGhosts; ++i) {
        const Position at = centreOf({6 + 2 * i, 4 + (i % 3) * 3});
        game.ghosts.push_back({at, at});
    }
    game.flasks = {{8, 6}, {13, 9}, {11, 3}};
    game.exit = {12, 8};
    game.score = 1234;
    game.best = 987;
    game.newBest = true;
    game.state = state;
    return game;
}

void BM_PlayingFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Mirkolt game = busyGame(LanternState::Playing);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_PlayingFrame);

void BM_GameOverFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Mirkolt game = busyGame(LanternState::GameOver);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_GameOverFrame);

// What start-up adds before the first frame is shown: the game with its first floor laid out
// (the maze, flasks and ghosts), and the title frame drawn over it. The fonts are the shell's.
void BM_StartAndTitleFrame(benchmark::State& state)
{
    gamecore::SharedFonts fonts;
    platform::Canvas canvas(canvasWidth, canvasHeight);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        Mirkolt game(seed++);
        game.draw(canvas);
        benchmark::DoNotOptimize(canvas.storage());
    }
}
BENCHMARK(BM_StartAndTitleFrame);

void BM_FillCanvas(benchmark::State& state, benchsupport::Caches caches)
{
    benchsupport::measureFill(state, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_FillCanvas);

}  // namespace
