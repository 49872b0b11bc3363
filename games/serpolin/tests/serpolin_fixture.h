// What every Serpolin test stands on: an empty data folder, a fresh game with a fixed seed, and
// a tick count that moves only when the test says so.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <ostream>
#include <vector>

#include "games/serpolin/serpolin.h"
#include "games/serpolin/serpolin_rules.h"
#include "games/serpolin/serpolin_shell.h"
#include "platform/clock.h"
#include "testing/scoped_data_home.h"

namespace serpolin {

// So that failures print cells as (x, y).
inline void PrintTo(const Cell& cell, std::ostream* out) { *out << "(" << cell.x << ", " << cell.y << ")"; }

}  // namespace serpolin

namespace {

using namespace serpolin;

constexpr std::uint32_t testSeed = 20240611;

// The tick count when a test starts, as on a machine that has been up for ten minutes. It is a
// whole number of the food's 250 ms pulses and the bonus's 120 ms blinks, so phases start even.
constexpr std::uint64_t startTick = 600'000;

// Every cell of the board on one path, each next to the one before: row 0 from the left, row 1
// from the right, and so on. A snake laid along it can fill the board.
std::vector<Cell> boardPath()
{
    std::vector<Cell> path;
    for (int y = 0; y < gridRows; ++y) {
        for (int i = 0; i < gridColumns; ++i) path.push_back({y % 2 == 0 ? i : gridColumns - 1 - i, y});
    }
    return path;
}

class SerpolinTest : public ::testing::Test {
protected:
    SerpolinTest()
    {
        clock.advanceMilliseconds(startTick);
        tickClock = &clock;
        game = GameState(testSeed);
    }
    ~SerpolinTest() override { tickClock = nullptr; }

    void advance(std::uint64_t milliseconds) { clock.advanceMilliseconds(milliseconds); }

    // A game in play whose snake lies along the board path, head at path[skip + 1] and tail at
    // path[skip + length], heading towards path[skip]: the cells before the head are free. The
    // food is off the board until the test puts it somewhere.
    void playAlongPath(int skip, int length)
    {
        newGame();
        const std::vector<Cell> path = boardPath();
        game.snakeBody.assign(path.begin() + skip + 1, path.begin() + skip + 1 + length);
        const Cell head = game.snakeBody[0];
        const Cell neck = game.snakeBody[1];
        game.heading = {head.x - neck.x, head.y - neck.y};
        game.food = noCell;
    }

    // The cell the head enters on the next step without a turn.
    Cell ahead() const { return game.snakeBody.front() + game.heading; }

    testsupport::ScopedDataHome dataHome{"Serpolin"};
    platform::ManualClock clock;
};

}  // namespace
