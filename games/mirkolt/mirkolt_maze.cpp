// Making Mirkolt's mazes: the depth-first walk and the extra openings.
#include "games/mirkolt/mirkolt_maze.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

namespace mirkolt {

Direction opposite(Direction d) { return static_cast<Direction>((static_cast<int>(d) + 2) % 4); }

Cell step(Cell c, Direction d)
{
    switch (d) {
    case Direction::left: return {c.x - 1, c.y};
    case Direction::up: return {c.x, c.y - 1};
    case Direction::right: return {c.x + 1, c.y};
    case Direction::down: return {c.x, c.y + 1};
    }
    return c;
}

bool insideMaze(Cell c) { return c.x >= 0 && c.x < columns && c.y >= 0 && c.y < rows; }

bool Maze::isOpen(Cell c, Direction d) const { return insideMaze(c) && (openSides_[index(c)] & bit(d)) != 0; }

bool Maze::open(Cell c, Direction d)
{
    const Cell behind = step(c, d);
    if (!insideMaze(c) || !insideMaze(behind)) return false;
    openSides_[index(c)] |= bit(d);
    openSides_[index(behind)] |= bit(opposite(d));
    return true;
}

int Maze::passageCount() const
{
    int sides = 0;
    for (const std::uint8_t open : openSides_) sides += std::popcount(open);
    return sides / 2;
}

int randomBelow(gamecore::Random& rng, int n)
{
    return std::min(n - 1, static_cast<int>(gamecore::randomReal(rng, 0, n)));
}

Maze buildMaze(gamecore::Random& rng, int openings)
{
    Maze maze;
    // The walk is kept on a stack of its own rather than by recursion: 315 cells deep would be
    // fine natively, but the pages' stack is small.
    std::array<bool, cellCount> visited{};
    std::vector<Cell> path{{0, 0}};
    visited[0] = true;
    while (!path.empty()) {
        const Cell here = path.back();
        Direction choices[4];
        int count = 0;
        for (const Direction d : allDirections) {
            const Cell next = step(here, d);
            if (insideMaze(next) && !visited[next.y * columns + next.x]) choices[count++] = d;
        }
        if (count == 0) {
            path.pop_back();
            continue;
        }
        const Direction d = choices[randomBelow(rng, count)];
        const Cell next = step(here, d);
        maze.open(here, d);
        visited[next.y * columns + next.x] = true;
        path.push_back(next);
    }
    // A tree of 315 cells leaves 280 of the 594 inner walls standing, so a few random tries find
    // each one; asking for more than there are opens them all.
    constexpr int innerWalls = (columns - 1) * rows + columns * (rows - 1);
    const int closed = innerWalls - maze.passageCount();
    for (int made = 0; made < std::min(openings, closed);) {
        const Cell c{randomBelow(rng, columns), randomBelow(rng, rows)};
        const Direction d = allDirections[randomBelow(rng, 4)];
        if (maze.isOpen(c, d)) continue;
        if (maze.open(c, d)) ++made;
    }
    return maze;
}

std::vector<Direction> shortestWalk(const Maze& maze, Cell from, Cell to, const std::function<bool(Cell)>& usable)
{
    if (!insideMaze(from) || !insideMaze(to) || from == to || !usable(to)) return {};
    // A breadth-first search from to, so that each cell learns its first step towards it.
    std::array<std::optional<Direction>, cellCount> towards{};
    std::array<bool, cellCount> reached{};
    const auto at = [](Cell c) { return static_cast<std::size_t>(c.y * columns + c.x); };
    std::vector<Cell> queue{to};
    reached[at(to)] = true;
    for (std::size_t i = 0; i < queue.size() && !reached[at(from)]; ++i) {
        const Cell here = queue[i];
        for (const Direction d : allDirections) {
            const Cell next = step(here, d);
            if (!maze.isOpen(here, d) || reached[at(next)] || (next != from && !usable(next))) continue;
            reached[at(next)] = true;
            towards[at(next)] = opposite(d);
            queue.push_back(next);
        }
    }
    if (!reached[at(from)]) return {};
    std::vector<Direction> walk;
    for (Cell c = from; c != to; c = step(c, *towards[at(c)])) walk.push_back(*towards[at(c)]);
    return walk;
}

}  // namespace mirkolt
