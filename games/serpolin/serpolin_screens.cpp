// Renders Serpolin's title, a game in play, the pause and the game-over screens to PNG files, so
// that a person can look at them: serpolin_screens [output folder]. A pilot plays on a clock
// moved by hand; the same seed gives the same pictures every time.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "framework/best_score.h"
#include "framework/screen_capture.h"
#include "games/serpolin/serpolin.h"
#include "games/serpolin/serpolin_drawing.h"
#include "games/serpolin/serpolin_rules.h"
#include "games/serpolin/serpolin_shell.h"
#include "platform/clock.h"

namespace {

using namespace serpolin;

constexpr std::uint32_t seed = 7;
constexpr std::uint64_t timerMs = 10;
constexpr int storedBest = 860;

// Whether the head may enter cell on the next step.
bool safe(Cell cell)
{
    if (cell.x < 0 || cell.x >= gridColumns || cell.y < 0 || cell.y >= gridRows) return false;
    const auto& body = game.snakeBody;
    const auto end = game.pendingGrowth > 0 ? body.end() : body.end() - 1;
    return std::find(body.begin(), end, cell) == end;
}

// How many cells the head could still reach after moving to start.
int roomFrom(Cell start)
{
    std::array<bool, cellCount> seen{};
    for (const Cell& segment : game.snakeBody) seen[segment.y * gridColumns + segment.x] = true;
    std::vector<Cell> todo{start};
    seen[start.y * gridColumns + start.x] = true;
    int room = 0;
    while (!todo.empty()) {
        const Cell cell = todo.back();
        todo.pop_back();
        ++room;
        for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const Cell next = cell + step;
            if (next.x < 0 || next.x >= gridColumns || next.y < 0 || next.y >= gridRows) continue;
            if (seen[next.y * gridColumns + next.x]) continue;
            seen[next.y * gridColumns + next.x] = true;
            todo.push_back(next);
        }
    }
    return room;
}

// A careful pilot: of the ways that do not hit anything, the one that keeps the most room,
// then the one closest to the bonus (or the food).
void steer()
{
    if (!game.turnQueue.empty()) return;
    const Cell target = game.bonusActive ? game.bonus : game.food;
    const Cell head = game.snakeBody.front();
    Cell best = game.heading;
    int bestRoom = -1;
    int bestDistance = 0;
    for (const Cell way : {game.heading, Cell{game.heading.y, -game.heading.x}, Cell{-game.heading.y, game.heading.x}}) {
        const Cell next = head + way;
        if (!safe(next)) continue;
        const int room = std::min(roomFrom(next), static_cast<int>(game.snakeBody.size()) + 2);
        const int distance = std::abs(target.x - next.x) + std::abs(target.y - next.y);
        if (room > bestRoom || (room == bestRoom && distance < bestDistance)) {
            best = way;
            bestRoom = room;
            bestDistance = distance;
        }
    }
    queueTurn(best.x, best.y);
}

// Whether the popup's text, over the row above its cell, is clear of the snake.
bool popupInTheClear()
{
    const auto& body = game.snakeBody;
    for (int dx = -1; dx <= 1; ++dx) {
        const Cell above = game.popupCell + Cell{dx, -1};
        if (above.y < 0 || std::find(body.begin(), body.end(), above) != body.end()) return false;
    }
    return true;
}

// Plays until the board holds a long snake, a fresh bonus and a popup risen a little.
bool playToABusyMoment(platform::ManualClock& clock)
{
    for (int tick = 0; tick < 1'000'000 && game.state == SnakeState::Playing; ++tick) {
        steer();
        clock.advanceMilliseconds(timerMs);
        stepWhenDue();
        const std::uint64_t popupAge = clock.tickCount() - game.popupTick;
        if (game.snakeBody.size() >= 45 && game.bonusActive && bonusRemaining() > 0.6 && popupAge >= 200 &&
            popupAge < 400 && popupInTheClear())
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    gamecore::ScreenCapture capture(argc, argv, canvasWidth, canvasHeight);
    if (!capture.ready()) return capture.exitCode();
    // A stored best for the title to show, in the capture's own data folder.
    gamecore::saveBest(storedBest);

    platform::ManualClock clock;
    clock.advanceMilliseconds(3'600'000);
    tickClock = &clock;
    game = GameState(seed);
    makeFonts();
    capture.take(paintFrame, "serpolin-title.png");

    newGame();
    if (!playToABusyMoment(clock)) {
        std::fprintf(stderr, "serpolin_screens: the pilot found no busy moment\n");
        return 1;
    }
    capture.take(paintFrame, "serpolin-play.png");

    togglePause();
    clock.advanceMilliseconds(2000);
    capture.take(paintFrame, "serpolin-pause.png");

    // One last turn, up towards the wall above the banner, and the snake runs on into it.
    togglePause();
    queueTurn(0, -1);
    while (game.state == SnakeState::Playing) {
        clock.advanceMilliseconds(timerMs);
        stepWhenDue();
    }
    clock.advanceMilliseconds(300);
    capture.take(paintFrame, "serpolin-over.png");

    deleteFonts();
    tickClock = nullptr;
    return capture.exitCode();
}
