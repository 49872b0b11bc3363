// How much Fizzarn's busiest frames cost compared with filling the whole canvas once.
#include "bench/frame_benchmark.h"
#include "games/fizzarn/fizzarn_drawing.h"
#include "games/fizzarn/fizzarn_game.h"
#include "games/fizzarn/fizzarn_rules.h"

namespace {

using namespace fizzarn;

// The most a try can show: the 60 bubbles of a late level as the game lays them out, and twenty
// blasts spread over the field at every stage of their lives, growing, holding and shrinking,
// some reaching over its walls.
Fizzarn busyGame(FizzarnState state)
{
    Fizzarn game(5);
    game.level = 12;
    game.bubbles = layOut(game.rng, game.level);
    for (int i = 0; i < 20; ++i) {
        const double age = 0.08 * i;
        game.blasts.push_back({{30.0 + (i % 5) * 165, 70.0 + (i / 5) * 140}, age, i % 6, blastColor(i % 6)});
    }
    game.phase = Phase::chain;
    game.score = 12340;
    game.best = 9870;
    game.popped = 20;
    game.state = state;
    return game;
}

void BM_PausedFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Fizzarn game = busyGame(FizzarnState::Paused);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_PausedFrame);

void BM_PlayingFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Fizzarn game = busyGame(FizzarnState::Playing);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_PlayingFrame);

// From nothing to the title's frame: the fonts, the game with its layout, one frame.
void BM_FirstFrame(benchmark::State& state)
{
    benchsupport::measureFirstFrame(state, canvasWidth, canvasHeight, [] { return Fizzarn(5); });
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FillCanvas(benchmark::State& state, benchsupport::Caches caches)
{
    benchsupport::measureFill(state, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_FillCanvas);

}  // namespace
