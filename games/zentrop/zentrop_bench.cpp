// How much a busy Zentrop frame costs compared with filling the whole canvas once.
#include "bench/frame_benchmark.h"
#include "games/zentrop/zentrop_game.h"

namespace {

// A frame with everything on it: five spikes of both kinds, two rows of coins, a full trail,
// the 40 sparks of a crash, the display and the pause panel.
Zentrop busyGame()
{
    Zentrop game(5);
    game.startRun();
    game.spawnCountdown = 1e12;
    for (int i = 0; i < 12; ++i) game.update(1.0 / 60);
    game.spikes = {{250, 40, 90, false}, {380, 150, 110, true}, {560, 60, 70, false},
                   {660, 30, 120, true}, {720, 210, 60, false}};
    for (double x : {300.0, 332.0, 364.0, 600.0, 632.0, 664.0}) game.coins.push_back({x, x < 500 ? 93.0 : 387.0, false});
    for (int i = 0; i < 40; ++i) {
        game.particles.push_back({173.0 + i * 9, 150.0 + (i % 7) * 30, 0, 0, 0.3 + (i % 10) * 0.07, i % 2 ? crashSparkOdd : crashSparkEven});
    }
    game.state = RunState::Paused;
    return game;
}

void BM_BusyFrame(benchmark::State& state)
{
    Zentrop game = busyGame();
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight);
}
BENCHMARK(BM_BusyFrame);

void BM_FillCanvas(benchmark::State& state) { benchsupport::measureFill(state, canvasWidth, canvasHeight); }
BENCHMARK(BM_FillCanvas);

}  // namespace
