// How much Dorvex's busiest frames cost compared with filling the whole canvas once.
#include "bench/frame_benchmark.h"
#include "games/dorvex/dorvex.h"
#include "games/dorvex/dorvex_levels.h"

namespace {

using namespace dorvex;

// Everything at once: the full ten-row wall of the eighth layout with its steel, hard bricks
// cracked and whole, three balls, six falling capsules, four laser shots, a wide paddle with its
// cannons and the items' times; measured in play and paused, under the panel.
Dorvex busyGame(PlayState state)
{
    Dorvex game(5);
    game.newGame();
    game.startLevel(8);
    for (std::size_t i = 0; i < game.bricks.size(); i += 3) {
        if (game.bricks[i].kind == BrickKind::Hard) game.bricks[i].hitsLeft = 1;
    }
    game.wideLeft = 14.2;
    game.laserLeft = 8.5;
    game.catchLeft = 3.1;
    game.launchHeldBalls();
    game.balls = {{{200, 400}, {0.6, -0.8}, false, 0}, {{330, 560}, {-0.6, 0.8}, false, 0},
                  {{480, 600}, {0.8, 0.6}, false, 0}};
    for (int i = 0; i < itemCount - 1; ++i) game.capsules.push_back({static_cast<Item>(i), 70.0 + 95 * i, 360.0 + 40 * i});
    game.shots = {{250, 380}, {350, 380}, {250, 520}, {350, 520}};
    game.score = 123450;
    game.best = 98760;
    game.lives = 4;
    game.state = state;
    return game;
}

void BM_PlayingFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Dorvex game = busyGame(PlayState::Playing);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_PlayingFrame);

void BM_PausedFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Dorvex game = busyGame(PlayState::Paused);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_PausedFrame);

void BM_FillCanvas(benchmark::State& state, benchsupport::Caches caches)
{
    benchsupport::measureFill(state, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_FillCanvas);

}  // namespace
