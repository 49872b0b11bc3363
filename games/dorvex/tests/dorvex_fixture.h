// What every Dorvex test stands on: an empty per-user data folder and a game with a fixed seed,
// and ways to put a ball, a wall or the paddle exactly where a case needs them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/dorvex/dorvex.h"
#include "games/dorvex/dorvex_levels.h"
#include "testing/scoped_data_home.h"

namespace dorvex {

constexpr std::uint32_t testSeed = 20261219;
constexpr double frameTime = 1.0 / 60;
constexpr double longFrame = 0.05;  // the shell's clamp

inline Vec2 unit(double x, double y)
{
    const double length = std::hypot(x, y);
    return {x / length, y / length};
}

// The distance from a circle's centre to the nearest point of box.
inline double gapTo(Vec2 centre, const Box& box)
{
    const double dx = centre.x - std::clamp(centre.x, box.left, box.right);
    const double dy = centre.y - std::clamp(centre.y, box.top, box.bottom);
    return std::hypot(dx, dy);
}

class DorvexTest : public ::testing::Test {
protected:
    // A game in play with the given bricks and one free ball at position heading along
    // direction at speed; the paddle stays where it was (the middle, in a fresh game).
    void setUp(std::vector<Brick> wall, Vec2 position, Vec2 direction, double speed = startSpeed)
    {
        game.newGame();
        game.bricks = std::move(wall);
        game.balls = {{position, direction, false, 0}};
        game.ballSpeed = speed;
    }

    // A lone brick, with a normal one in the bottom left corner of the wall, out of the way, so
    // that breaking the first does not clear the level.
    static std::vector<Brick> lone(Brick b) { return {b, {0, 9, BrickKind::Normal, 1}}; }

    testsupport::ScopedDataHome dataHome{"Dorvex"};
    Dorvex game{testSeed};
};

}  // namespace dorvex
