// How much Krollan's busiest frames cost compared with filling the whole canvas once.
#include "bench/frame_benchmark.h"
#include "games/krollan/krollan_game.h"
#include "games/krollan/krollan_rules.h"

namespace {

using namespace krollan;

// A late wave at its fullest: wave 15 sends 33 meteors over ten seconds, slow enough that all of
// them can be on screen at once; here 11 are still whole, 11 more have split into 22 halves and
// 11 of those into 22 small ones, 55 in all, spread over the canvas. Six shots are in flight (a
// shot takes about a second to leave the canvas, at five a second), eight flashes fade, the
// planet's rim flashes, the wave's banner shows and the display is full.
Krollan busyGame(State state)
{
    Krollan game(5);
    game.newGame();
    for (int i = 0; i < 55; ++i) {
        Meteor meteor = incomingMeteor(game.rng, i < 11 ? MeteorSize::large : i < 33 ? MeteorSize::medium : MeteorSize::small);
        // Part of the way in from the edge, so that every one is on the canvas.
        meteor.position = movedBy(meteor.position, meteor.velocity, 1.0 + (i % 5) * 0.9);
        game.meteors.push_back(meteor);
    }
    game.direction = 300;
    for (int i = 0; i < 6; ++i) {
        Shot shot = shotFrom(250 + 20 * i);
        shot.position = movedBy(shot.position, shot.velocity, 0.05 + 0.15 * i);
        game.shots.push_back(shot);
    }
    for (int i = 0; i < 8; ++i) game.bursts.push_back({{100.0 + 70 * i, 150.0 + 50 * (i % 4)}, 18, 0.05 * i});
    game.planetFlash = 0.2;
    game.wave = 15;
    game.waveClock = -1;
    game.score = 123456;
    game.best = 98765;
    game.shield = 40;
    game.newBest = true;
    game.clock = 3.7;
    game.state = state;
    return game;
}

void BM_PlayingFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Krollan game = busyGame(State::playing);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_PlayingFrame);

void BM_GameOverFrame(benchmark::State& state, benchsupport::Caches caches)
{
    Krollan game = busyGame(State::gameOver);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_GameOverFrame);

// What the program does before its first frame is on the way to the screen, but for the
// window: the fonts made with empty glyph caches, the game made (it reads the score file), and
// the title frame drawn, every glyph rasterized for the first time.
void BM_FirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        gamecore::SharedFonts fonts;
        Krollan game;
        platform::Canvas canvas(canvasWidth, canvasHeight);
        game.draw(canvas);
        benchmark::DoNotOptimize(canvas.storage());
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FillCanvas(benchmark::State& state, benchsupport::Caches caches)
{
    benchsupport::measureFill(state, canvasWidth, canvasHeight, caches);
}
BENCHMARK_WARM_AND_COLD(BM_FillCanvas);

}  // namespace
