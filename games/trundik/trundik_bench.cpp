// How much Trundik's busiest frames cost compared with filling the whole canvas once.
#include "bench/frame_benchmark.h"
#include "games/trundik/trundik.h"
#include "games/trundik/trundik_game.h"

namespace {

using namespace trundik;

// Both tanks with their four shells each in flight over the layout with the most walls, the
// round's result box over the arena; then the same with the match's banner instead.
Trundik busyGame(Phase phase)
{
    Trundik game(5);
    game.mode = Mode::twoPlayers;
    game.phase = Phase::playing;
    game.layout = 3;
    game.tanks[0].centre = {300, 120};
    game.tanks[0].heading = 0.7;
    game.tanks[0].points = 4;
    game.tanks[1].centre = {520, 520};
    game.tanks[1].heading = -2.2;
    game.tanks[1].points = 5;
    for (int i = 0; i < 8; ++i) {
        Shell shell;
        shell.position = {60.0 + 90 * i, 100.0 + 55 * i};
        shell.velocity = {shellSpeed, 0};
        shell.owner = i % 2;
        game.shells.push_back(shell);
    }
    game.hitTank = 0;
    game.roundOverFor = 0.5;
    game.roundsPlayed = 9;
    game.phase = phase;
    return game;
}

void BM_RoundOverFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Trundik game = busyGame(Phase::playing);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_RoundOverFrame);

void BM_MatchOverFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Trundik game = busyGame(Phase::matchOver);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_MatchOverFrame);

void BM_FillCanvas(benchmark::State& state, benchsupport::Caches caches)
{
    benchsupport::measureFill(state, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_FillCanvas);

}  // namespace
