// Mirkolt's mazes: the grid of cells, the walls between them, and how a floor's maze is made.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/random.h"

namespace mirkolt {

// Every floor's maze is this many cells across and down.
constexpr int columns = 21;
constexpr int rows = 15;
constexpr int cellCount = columns * rows;

// The walls knocked through after the walk, so that there are loops to slip round a ghost by.
constexpr int extraOpenings = 10;

// A cell by column x from the left and row y from the top.
struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The four ways out of a cell, in the order the arrow keys' codes run from Left (37).
enum class Direction : std::uint8_t { left, up, right, down };
constexpr std::array<Direction, 4> allDirections{Direction::left, Direction::up, Direction::right,
                                                 Direction::down};

Direction opposite(Direction d);
Cell step(Cell c, Direction d);
bool insideMaze(Cell c);

// The open sides of every cell. A wall is stored on both of its sides, so that asking either
// cell gives the same answer; the outer walls are never opened.
class Maze {
public:
    bool isOpen(Cell c, Direction d) const;
    // Opens the wall on side d of c and the same wall seen from the cell behind it; false, with
    // nothing changed, when that side is the outer wall.
    bool open(Cell c, Direction d);
    // The number of open walls between two cells.
    int passageCount() const;

private:
    static int index(Cell c) { return c.y * columns + c.x; }
    static std::uint8_t bit(Direction d) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(d)); }
    std::array<std::uint8_t, cellCount> openSides_{};
};

// A whole number from 0 to n - 1 drawn from rng through randomReal, so that the draws are the
// same with every standard library (the pages' and the desktop's).
int randomBelow(gamecore::Random& rng, int n);

// A random depth-first walk over every cell, which leaves a tree of passages, then openings
// more walls chosen at random among the closed inner ones.
Maze buildMaze(gamecore::Random& rng, int openings = extraOpenings);

// The steps of a shortest walk from from to to through open walls, over cells usable says yes
// to (from itself always counts); empty when to is from or cannot be reached that way. For the
// mouse, which walks the player to a cell it has seen, and for scripted players.
std::vector<Direction> shortestWalk(const Maze& maze, Cell from, Cell to, const std::function<bool(Cell)>& usable);

}  // namespace mirkolt
