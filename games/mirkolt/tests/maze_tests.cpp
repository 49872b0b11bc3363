// Mirkolt's mazes over many seeds: a tree of passages from the walk plus the extra openings,
// every cell reachable, loops, the outer wall whole; and the shortest walks through them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "games/mirkolt/mirkolt.h"
#include "games/mirkolt/tests/mirkolt_fixture.h"

namespace mirkolt {
namespace {

// The cells reachable from (0, 0) through open walls.
int reachableCells(const Maze& maze)
{
    std::array<bool, cellCount> reached{};
    std::vector<Cell> queue{{0, 0}};
    reached[0] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const Direction d : allDirections) {
            const Cell next = step(queue[i], d);
            if (!maze.isOpen(queue[i], d)) continue;
            EXPECT_TRUE(insideMaze(next)) << "an opening in the outer wall";
            if (!insideMaze(next) || reached[static_cast<std::size_t>(next.y * columns + next.x)]) continue;
            reached[static_cast<std::size_t>(next.y * columns + next.x)] = true;
            queue.push_back(next);
        }
    }
    return static_cast<int>(queue.size());
}

// A wall seen from either side gives one answer.
bool wallsAgree(const Maze& maze)
{
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            for (const Direction d : allDirections) {
                const Cell next = step({x, y}, d);
                if (insideMaze(next) && maze.isOpen({x, y}, d) != maze.isOpen(next, opposite(d))) return false;
            }
        }
    }
    return true;
}

struct MazeCase {
    const char* name;
    int openings;
};

class MazeShape : public ::testing::TestWithParam<MazeCase> {};

// A connected graph of n cells with exactly n - 1 passages is a tree; every opening beyond that
// closes a loop.
TEST_P(MazeShape, IsATreeOverEveryCellPlusTheOpenings)
{
    const MazeCase c = GetParam();
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        gamecore::Random rng(seed);
        const Maze maze = buildMaze(rng, c.openings);
        EXPECT_EQ(reachableCells(maze), cellCount);
        EXPECT_EQ(maze.passageCount(), cellCount - 1 + c.openings);
        EXPECT_TRUE(wallsAgree(maze));
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Mazes, MazeShape,
                         ::testing::Values(MazeCase{"perfect", 0}, MazeCase{"asPlayed", extraOpenings},
                                           MazeCase{"manyLoops", 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MazeShape, AskingForMoreOpeningsThanWallsOpensEveryInnerWall)
{
    gamecore::Random rng(3);
    const Maze maze = buildMaze(rng, 10000);
    EXPECT_EQ(maze.passageCount(), (columns - 1) * rows + columns * (rows - 1));
}

TEST(MazeShape, TheSameSeedMakesTheSameMazeAndAnotherSeedAnother)
{
    const auto wallsOf = [](std::uint32_t seed) {
        gamecore::Random rng(seed);
        const Maze maze = buildMaze(rng);
        std::vector<bool> walls;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                for (const Direction d : allDirections) walls.push_back(maze.isOpen({x, y}, d));
        return walls;
    };
    EXPECT_EQ(wallsOf(11), wallsOf(11));
    EXPECT_NE(wallsOf(11), wallsOf(12));
}

TEST(MazeShape, TheOuterWallNeverOpens)
{
    Maze maze;
    EXPECT_FALSE(maze.open({0, 0}, Direction::left));
    EXPECT_FALSE(maze.open({columns - 1, rows - 1}, Direction::down));
    EXPECT_FALSE(maze.isOpen({0, 0}, Direction::left));
    EXPECT_EQ(maze.passageCount(), 0);
}

TEST(MazeShape, RandomBelowStaysInRangeAndReachesBothEnds)
{
    gamecore::Random rng(5);
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i) {
        const int v = randomBelow(rng, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ++counts[static_cast<std::size_t>(v)];
    }
    for (const int n : counts) EXPECT_GT(n, 800);
}

// A shortest walk over a fixed little maze: a U round a wall, and a shortcut through seen cells.
TEST(ShortestWalk, FollowsOpenWallsOverUsableCellsOnly)
{
    Maze maze;
    // (0,0) - (1,0) - (2,0)
    //                   |
    // (0,1) - (1,1) - (2,1)
    maze.open({0, 0}, Direction::right);
    maze.open({1, 0}, Direction::right);
    maze.open({2, 0}, Direction::down);
    maze.open({1, 1}, Direction::right);
    maze.open({0, 1}, Direction::right);
    const auto all = [](Cell) { return true; };
    using enum Direction;
    EXPECT_EQ(shortestWalk(maze, {0, 0}, {0, 1}, all), (std::vector{right, right, down, left, left}));
    EXPECT_EQ(shortestWalk(maze, {0, 1}, {0, 1}, all), std::vector<Direction>{});
    // With (1, 1) open to (1, 0) the way is shorter.
    maze.open({1, 0}, Direction::down);
    EXPECT_EQ(shortestWalk(maze, {0, 0}, {0, 1}, all), (std::vector{right, down, left}));
    // Unless the cell it passes is not usable.
    const auto notMiddle = [](Cell c) { return !(c == Cell{1, 1}); };
    EXPECT_EQ(shortestWalk(maze, {0, 0}, {0, 1}, notMiddle), std::vector<Direction>{});
    EXPECT_EQ(shortestWalk(maze, {0, 0}, {3, 3}, all), std::vector<Direction>{}) << "walled off";
    EXPECT_EQ(shortestWalk(maze, {0, 0}, {-1, 0}, all), std::vector<Direction>{}) << "off the maze";
}

}  // namespace
}  // namespace mirkolt
