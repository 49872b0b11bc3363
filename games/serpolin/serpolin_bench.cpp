// How much Serpolin's busiest frames cost compared with filling the whole canvas once.
#include <benchmark/benchmark.h>

#include "bench/frame_benchmark.h"
#include "games/serpolin/serpolin.h"
#include "games/serpolin/serpolin_drawing.h"
#include "games/serpolin/serpolin_shell.h"
#include "platform/canvas.h"
#include "platform/clock.h"

namespace {

using namespace serpolin;

constexpr std::uint64_t benchTick = 3'600'000;

// A board with everything on it: a 300-segment snake winding down the board row by row, the
// food, a bonus with its bar, and a popup from 200 ms ago. The popup shows only in play, the
// banner only outside it, so a frame has one or the other.
void setUpBusyBoard(SnakeState state)
{
    game = GameState(5);
    game.state = state;
    game.snakeBody.clear();
    for (int i = 0; i < 300; ++i) {
        const int y = i / gridColumns;
        const int x = y % 2 == 0 ? gridColumns - 1 - i % gridColumns : i % gridColumns;
        game.snakeBody.push_front({x, y});
    }
    game.heading = {-1, 0};
    game.food = {5, 15};
    game.bonusActive = true;
    game.bonus = {17, 17};
    game.bonusSpawnTick = benchTick - 1000;
    game.popupTick = benchTick - 200;
    game.popupAmount = 60;
    game.popupCell = {5, 14};
}

class Frames {
public:
    Frames()
    {
        clock_.advanceMilliseconds(benchTick);
        tickClock = &clock_;
        makeFonts();
    }
    ~Frames()
    {
        deleteFonts();
        tickClock = nullptr;
    }

private:
    platform::ManualClock clock_;
};

void paintRepeatedly(benchmark::State& state)
{
    const Frames frames;
    platform::Canvas canvas(canvasWidth, canvasHeight);
    for (auto _ : state) {
        paintFrame(canvas);
        benchmark::DoNotOptimize(canvas.storage());
    }
}

// The game-over screen of a long game: the greyed snake, its crossed-out eyes and the banner.
void BM_BusiestFrame(benchmark::State& state)
{
    setUpBusyBoard(SnakeState::GameOver);
    paintRepeatedly(state);
}
BENCHMARK(BM_BusiestFrame);

// The same board in play, with the popup instead of the banner.
void BM_BusyFrameInPlay(benchmark::State& state)
{
    setUpBusyBoard(SnakeState::Playing);
    paintRepeatedly(state);
}
BENCHMARK(BM_BusyFrameInPlay);

void BM_FillCanvas(benchmark::State& state) { benchsupport::measureFill(state, canvasWidth, canvasHeight); }
BENCHMARK(BM_FillCanvas);

}  // namespace
