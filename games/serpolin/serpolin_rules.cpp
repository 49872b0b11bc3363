// Serpolin's state for the life of the process, and the rules that change it.
#include "games/serpolin/serpolin_rules.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <vector>

#include "framework/best_score.h"
#include "games/serpolin/serpolin_sounds.h"

namespace serpolin {

// ---- the state ----

GameState::GameState(std::uint32_t seed) : rng(seed), bestScore(gamecore::loadBest()) {}

GameState game;
// Null outside a running loop: runSerpolin sets it first and clears it last. now() does not check
// it, so whatever reads the time, newGame and showPopup included, needs a clock put here
// beforehand.
const platform::Clock* tickClock = nullptr;

std::uint64_t now() { return tickClock->tickCount(); }

namespace {

bool onBoard(Cell cell) { return cell.x >= 0 && cell.x < gridColumns && cell.y >= 0 && cell.y < gridRows; }

// The body cells a head entering at the next step would run into: all of them while the snake
// grows, otherwise all but the tail, which leaves its cell in the same step.
bool hitsBody(Cell head)
{
    const auto& body = game.snakeBody;
    // The empty test comes first because end() - 1 on an empty body is undefined. The same
    // shortened end is compared after the search, so a head entering the tail's cell counts as
    // free when the snake is not growing.
    const auto end = game.pendingGrowth > 0 || body.empty() ? body.end() : body.end() - 1;
    return std::find(body.begin(), end, head) != end;
}

void showPopup(int points, Cell cell)
{
    game.popupTick = now();
    game.popupAmount = points;
    game.popupCell = cell;
}

void eatFood(Cell head)
{
    // Taken before the level can rise, so the fruit that completes a level still pays at the old
    // one.
    const int points = foodPointsPerLevel * game.level;
    game.score += points;
    game.pendingGrowth += foodGrowth;
    showPopup(points, head);
    ++game.foodsEaten;
    const int previousLevel = game.level;
    game.level = game.foodsEaten / foodsPerLevel + 1;
    (game.level > previousLevel ? sounds.levelUp : sounds.eat).play();
    // On a full board placeOnFreeCell leaves its target unchanged; without this reset the eaten
    // fruit would stay under the head.
    game.food = noCell;
    placeOnFreeCell(game.food);
    // The one-in-four roll takes one whole output, whether or not a cell is then free for it.
    if (!game.bonusActive && (game.rng() & 3u) == 0 && placeOnFreeCell(game.bonus)) {
        game.bonusActive = true;
        game.bonusSpawnTick = now();
    }
}

void eatBonus(Cell head)
{
    // Must be read while bonusActive is still set, since bonusRemaining() gives 0 without a bonus.
    // The floor keeps a late catch worth something.
    const double share = std::max(bonusRemaining(), bonusShareFloor);
    game.pendingGrowth += bonusGrowth;
    const int points = static_cast<int>(bonusPointsPerLevel * game.level * share);
    game.score += points;
    showPopup(points, head);
    game.bonusActive = false;
    sounds.bonus.play();
}

}  // namespace

// ---- rules ----

int stepInterval(int level) { return std::max(fastestStepMs, slowestStepMs - stepSpeedupMs * (level - 1)); }

void newGame()
{
    game.snakeBody.assign(std::begin(startBody), std::end(startBody));
    game.heading = startHeading;
    game.turnQueue.clear();
    game.pendingGrowth = 0;
    game.score = 0;
    game.foodsEaten = 0;
    game.level = 1;
    game.bonusActive = false;
    // The first step comes one full interval after the start, not at once.
    game.lastStepTick = now();
    game.food = noCell;
    // Only after the body is laid and the old bonus switched off, because the free cells are
    // worked out from both.
    placeOnFreeCell(game.food);
    game.state = SnakeState::Playing;
}

void togglePause()
{
    if (game.state == SnakeState::Playing) {
        game.state = SnakeState::Paused;
        game.pauseStartTick = now();
    } else if (game.state == SnakeState::Paused) {
        const std::uint64_t paused = now() - game.pauseStartTick;
        // With a step at 1000, a pause at 1100 and a resume at 3100, the tick becomes 3000: the
        // 100 ms already waited still count.
        game.lastStepTick += paused;
        game.bonusSpawnTick += paused;
        game.state = SnakeState::Playing;
    }
}

void queueTurn(int dx, int dy)
{
    if (game.state != SnakeState::Playing) return;
    const Cell turn{dx, dy};
    // Comparing with the newest queued turn lets a quick up, left through while heading right: a
    // U-turn spread over two steps.
    const Cell reference = game.turnQueue.empty() ? game.heading : game.turnQueue.back();
    if (turn == reference || turn == -reference || game.turnQueue.size() >= maxQueuedTurns) return;
    game.turnQueue.push_back(turn);
}

void stepSnake()
{
    // A fatal step still turns: the game-over screen shows the snake facing what it hit.
    if (!game.turnQueue.empty()) {
        game.heading = game.turnQueue.front();
        game.turnQueue.pop_front();
    }
    const Cell head = game.snakeBody.front() + game.heading;
    // Tested before the head is pushed, so a fatal step leaves the body where it was and the new
    // head cannot match itself.
    if (!onBoard(head) || hitsBody(head)) {
        endGame();
        return;
    }
    game.snakeBody.push_front(head);
    if (game.pendingGrowth > 0) {
        --game.pendingGrowth;
    } else {
        game.snakeBody.pop_back();
    }
    // Eating follows the move, so the growth it adds begins with the next step and new items avoid
    // the head's new cell.
    if (head == game.food) {
        eatFood(head);
    } else if (game.bonusActive && head == game.bonus) {
        eatBonus(head);
    }
    if (game.snakeBody.size() >= boardFullLength) endGame();
}

bool placeOnFreeCell(Cell& target)
{
    std::array<bool, cellCount> taken{};
    const auto mark = [&taken](Cell cell) {
        if (onBoard(cell)) taken[cell.y * gridColumns + cell.x] = true;
    };
    for (const Cell& segment : game.snakeBody) mark(segment);
    mark(game.food);
    if (game.bonusActive) mark(game.bonus);

    std::vector<Cell> free;
    free.reserve(cellCount);
    for (int y = 0; y < gridRows; ++y) {
        for (int x = 0; x < gridColumns; ++x) {
            if (!taken[y * gridColumns + x]) free.push_back({x, y});
        }
    }
    // Also guards the line below, where size() - 1 would wrap round to a huge index; no random
    // number is drawn.
    if (free.empty()) return false;
    std::uniform_int_distribution<std::size_t> pick(0, free.size() - 1);
    target = free[pick(game.rng)];
    return true;
}

double bonusRemaining()
{
    if (!game.bonusActive) return 0;
    // While paused the share stands still at the pause's start, as the spawn tick is moved on only
    // on resuming. At 1500 of 6000 ms it is 0.75.
    const std::uint64_t reference = game.state == SnakeState::Paused ? game.pauseStartTick : now();
    return 1 - static_cast<double>(reference - game.bonusSpawnTick) / static_cast<double>(bonusLifetimeMs);
}

void endGame()
{
    game.state = SnakeState::GameOver;
    sounds.crash.play();
    if (game.score > game.bestScore) {
        game.bestScore = game.score;
        gamecore::saveBest(game.score);
    }
}

}  // namespace serpolin
