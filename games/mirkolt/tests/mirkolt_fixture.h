// What every Mirkolt test stands on: an empty per-user data folder, a game with a fixed seed, a
// maze laid out by hand, and the keys and frames a player gives it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "games/mirkolt/mirkolt.h"
#include "platform/window.h"
#include "testing/scoped_data_home.h"

namespace mirkolt {

// So that failures print cells as (x, y) and directions by name.
inline void PrintTo(const Cell& cell, std::ostream* out) { *out << "(" << cell.x << ", " << cell.y << ")"; }
inline void PrintTo(Direction d, std::ostream* out)
{
    static constexpr const char* names[] = {"left", "up", "right", "down"};
    *out << names[static_cast<int>(d)];
}

// The passages of a straight corridor along row y from column x0 to column x1, both included.
inline std::vector<std::pair<Cell, Direction>> corridor(int y, int x0, int x1)
{
    std::vector<std::pair<Cell, Direction>> passages;
    for (int x = x0; x < x1; ++x) passages.push_back({{x, y}, Direction::right});
    return passages;
}

// The friend the game declares: the tests reach its private steps through it.
class MirkoltTest : public ::testing::Test {
protected:
    MirkoltTest() : dataHome("Mirkolt") {}

    void newGame() { game.newGame(); }
    void setUpFloor(Cell start) { game.setUpFloor(start); }
    Cell farCorner() const { return game.farCorner(); }

    // A run in play on a maze with no walls open but those given, as a cell and the side opened
    // from it; no ghosts and no flasks unless the test puts them in.
    void playOn(const std::vector<std::pair<Cell, Direction>>& passages, Cell start = {0, 0})
    {
        newGame();
        game.maze = Maze{};
        open(passages);
        game.player = {start, std::nullopt, 0};
        game.ghosts.clear();
        game.flasks.clear();
    }

    void open(const std::vector<std::pair<Cell, Direction>>& passages)
    {
        for (const auto& [cell, side] : passages) game.maze.open(cell, side);
    }

    void press(std::uint64_t key) { game.onKeyDown(key, false); }
    void release(std::uint64_t key) { game.onKeyUp(key); }
    void frames(int count, double dt = 1.0 / 60)
    {
        for (int i = 0; i < count; ++i) game.update(dt);
    }

    testsupport::ScopedDataHome dataHome;
    Mirkolt game{20261219};
};

constexpr std::uint64_t keyOf(Direction d) { return platform::keys::left + static_cast<std::uint64_t>(d); }

}  // namespace mirkolt
