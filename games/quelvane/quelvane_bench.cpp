// How much Quelvane's busiest frames cost compared with filling the whole canvas once.
#include "bench/frame_benchmark.h"
#include "framework/drawing.h"
#include "games/quelvane/quelvane_game.h"

namespace {

using namespace quelvane;

// The most the screen can hold: planets of the largest size at the closest spacing from the
// bottom of the view to above its top, both stars in every gap, and the ship on the lowest
// planet halfway through its hold, its ring half faded.
Quelvane busyGame(QuelvaneState state)
{
    Quelvane game(5);
    game.planets.clear();
    game.stars.clear();
    for (int i = 0; i < 7; ++i) {
        Planet p;
        p.number = i;
        p.radius = maxRadius;
        p.centre = {i % 2 == 0 ? 130.0 : 350.0, 680.0 - minSpacing * i};
        p.color = gamecore::hsvColor(50.0 * i, 0.45, 0.85);
        game.planets.push_back(p);
        if (i > 0) {
            for (const double share : {1.0 / 3, 2.0 / 3}) {
                const Vec2 lower = game.planets[i - 1].centre;
                game.stars.push_back({lower + share * (p.centre - lower), false});
            }
        }
    }
    game.ship.planet = 0;
    game.ship.angle = 1;
    game.ship.held = holdTime / 2;
    game.score = 1234;
    game.best = 987;
    game.newBest = true;
    game.state = state;
    return game;
}

void BM_PausedFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Quelvane game = busyGame(QuelvaneState::Paused);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_PausedFrame);

void BM_PlayingFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Quelvane game = busyGame(QuelvaneState::Playing);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_PlayingFrame);

// From nothing to the title's frame: the fonts, the game with its layout, one frame.
void BM_FirstFrame(benchmark::State& state)
{
    benchsupport::measureFirstFrame(state, canvasWidth, canvasHeight, [] { return Quelvane(5); });
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FillCanvas(benchmark::State& state, benchsupport::Caches caches)
{
    benchsupport::measureFill(state, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_FillCanvas);

}  // namespace
