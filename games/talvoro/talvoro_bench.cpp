// How much Talvoro's busiest frames cost compared with filling the whole canvas once.
#include "bench/frame_benchmark.h"
#include "games/talvoro/talvoro_game.h"

namespace {

// Everything at once: the dusk sky at p = 1 with both the stars and the clouds drawn, tower
// levels over the whole window, five falling pieces, three float texts and the PERFECT outline.
// The streak line shows only in Playing and the game-over panel only after a miss, so the
// frame is measured in both states.
Talvoro busyGame(StackState state)
{
    Talvoro game(5);
    const auto color = [](int i) { return gamecore::hsvColor(9.0 * i, blockSaturation, blockValue); };
    // 114 levels put the camera's target just past p = 1; it is a moment short of it.
    for (int i = 0; i < 114; ++i) game.tower.push_back({130.0 + (i % 7) * 3, 200.0 - (i % 5) * 6, color(i)});
    game.cameraTarget = sliderScreenY - levelTop(game.tower.size());
    game.cameraY = 2599;
    game.slideX = 90;
    game.slideWidth = game.tower.back().width;
    game.slideColor = color(114);
    for (int i = 0; i < 5; ++i) {
        game.pieces.push_back({40.0 + i * 80, levelTop(108) + i * 40, 35.0 + i * 6, 50, 300, color(i)});
    }
    for (int i = 0; i < 3; ++i) {
        game.floatTexts.push_back(
            {"PERFECT ×" + gamecore::decimal(i + 4), 240, levelTop(113 - i) - 10, 0.3 * i, perfectTextColor});
    }
    game.perfectFlash = 0.6;
    game.clock = 12.5;
    game.score = 1234;
    game.best = 987;
    game.streak = 6;
    game.newBest = true;
    game.state = state;
    return game;
}

void BM_GameOverFrame(benchmark::State& state)
{
    Talvoro game = busyGame(StackState::GameOver);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight);
}
BENCHMARK(BM_GameOverFrame);

void BM_PlayingFrame(benchmark::State& state)
{
    Talvoro game = busyGame(StackState::Playing);
    benchsupport::measureFrames(state, game, canvasWidth, canvasHeight);
}
BENCHMARK(BM_PlayingFrame);

void BM_FillCanvas(benchmark::State& state) { benchsupport::measureFill(state, canvasWidth, canvasHeight); }
BENCHMARK(BM_FillCanvas);

}  // namespace
