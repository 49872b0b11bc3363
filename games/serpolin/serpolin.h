// Serpolin, the snake game: its constants, records, and the state it keeps for the whole process.
//
// Serpolin is not a Game on the application shell. Its state is one set of variables at
// namespace scope, made before main runs (the best score is loaded then) and changed only by
// the rules (serpolin_rules.h), which the window procedure (serpolin_shell.h) calls on the
// window's thread; the drawing (serpolin_drawing.h) only reads it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "framework/random.h"
#include "platform/clock.h"
#include "platform/color.h"
#include "platform/font.h"

namespace serpolin {

using platform::Color;

// The window's caption, which is also the program's name and its desktop entry's, and its
// client area.
constexpr const char* caption = "Serpolin";
constexpr int canvasWidth = 664;
constexpr int canvasHeight = 628;

// The board: 24 x 20 cells of 26 px, its top-left corner at (20, 64). There are no wrap-around
// edges; leaving the grid ends the game.
constexpr int gridColumns = 24;
constexpr int gridRows = 20;
constexpr int cellCount = gridColumns * gridRows;
constexpr int boardLeft = 20;
constexpr int boardTop = 64;
constexpr int cellSize = 26;

// Timing, in milliseconds of the tick count.
constexpr int timerId = 1;
constexpr int timerPeriodMs = 10;  // drives both the steps and the repaints
constexpr int slowestStepMs = 150;  // level 1
constexpr int stepSpeedupMs = 10;   // per level
constexpr int fastestStepMs = 60;   // reached at level 10
constexpr std::uint64_t bonusLifetimeMs = 6000;  // of play: paused time does not count
constexpr std::uint64_t popupLifetimeMs = 700;

// Scoring and growth.
constexpr int foodPointsPerLevel = 10;
constexpr int foodsPerLevel = 5;
constexpr int foodGrowth = 1;
constexpr int bonusPointsPerLevel = 50;
constexpr double bonusShareFloor = 0.2;  // a bonus eaten late still pays a fifth of its value
constexpr int bonusGrowth = 3;
constexpr int boardFullLength = cellCount;
constexpr std::size_t maxQueuedTurns = 2;

// A grid cell (column x from the left, row y from the top), or a direction vector: one of
// (1, 0), (-1, 0), (0, 1), (0, -1).
struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
    friend Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }
    friend Cell operator-(Cell a) { return {-a.x, -a.y}; }
};

// Where food stands while no free cell was left for it: off the board, so no head reaches it.
constexpr Cell noCell{-1, -1};

// A new game's snake, head first, and its heading.
constexpr Cell startBody[] = {{12, 10}, {11, 10}, {10, 10}, {9, 10}};
constexpr Cell startHeading{1, 0};

// Title is only ever the state at program start; no transition leads back to it.
enum class SnakeState { Title = 0, Playing = 1, Paused = 2, GameOver = 3 };

// Everything one run of the program knows about the game. Tick values are milliseconds of the
// tick count; every difference of ticks is taken in unsigned 64-bit arithmetic.
struct GameState {
    // Seeds the generator (tests pass a fixed seed) and loads the best score.
    explicit GameState(std::uint32_t seed = gamecore::randomSeed());

    std::deque<Cell> snakeBody;  // front: the head, back: the tail
    std::deque<Cell> turnQueue;  // accepted directions not yet used, oldest first; at most 2
    Cell heading = startHeading;  // the direction of the most recent step
    Cell food;                    // noCell while no free cell could be found for it
    Cell bonus;                   // valid only while bonusActive
    bool bonusActive = false;
    gamecore::Random rng;         // the only source of randomness
    SnakeState state = SnakeState::Title;
    std::int32_t pendingGrowth = 0;  // coming steps in which the tail stays in place
    std::int32_t score = 0;          // of the current (or last) game
    std::int32_t foodsEaten = 0;
    std::int32_t level = 1;
    std::int32_t bestScore = 0;
    std::uint64_t lastStepTick = 0;    // of the last step, or of the game's start
    std::uint64_t bonusSpawnTick = 0;  // when the bonus appeared, moved on by every pause
    std::uint64_t pauseStartTick = 0;
    std::uint64_t popupTick = 0;       // of the last points gained
    std::int32_t popupAmount = 0;
    Cell popupCell;
};

// The game of this process, made before main runs.
extern GameState game;

// The clock whose tick count times the game: the display's, set before the window is made;
// tests point it at a clock they move themselves.
extern const platform::Clock* tickClock;

// The tick count now.
std::uint64_t now();

// The three fonts, made when the window is created and deleted when it is destroyed; the
// drawing reads them in between.
extern std::unique_ptr<platform::Font> bannerFont;  // 34 px, bold: the banner's headline
extern std::unique_ptr<platform::Font> numberFont;  // 22 px, bold: the numbers at the top
extern std::unique_ptr<platform::Font> textFont;    // 14 px: labels, hints, subline, popup

}  // namespace serpolin
