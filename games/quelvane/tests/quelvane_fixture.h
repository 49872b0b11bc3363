// What every Quelvane test stands on: an empty data folder, a game with a fixed seed, and small
// worlds laid out by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

#include "games/quelvane/quelvane_game.h"
#include "games/quelvane/quelvane_rules.h"
#include "platform/window.h"
#include "testing/scoped_data_home.h"

namespace gamecore {

// So that failures print points as (x, y).
inline void PrintTo(const Vec2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }

}  // namespace gamecore

namespace {

using namespace quelvane;

constexpr std::uint32_t testSeed = 20261219;

// A planet that stays put, numbered number, with its centre at (x, y).
inline Planet fixedPlanet(int number, double x, double y, double radius = 30)
{
    Planet p;
    p.number = number;
    p.centre = {x, y};
    p.radius = radius;
    p.leftmost = p.ring() + sideMargin;
    p.rightmost = canvasWidth - p.ring() - sideMargin;
    return p;
}

// A planet far above everything, so that the game lays nothing more out while a test runs.
inline Planet farAway(int number) { return fixedPlanet(number, 60, -100000); }

class QuelvaneTest : public ::testing::Test {
protected:
    // A run in play on the given planets (the first one circled, from angle, going the given
    // way), with no stars and the camera at rest at 0.
    void playOn(std::initializer_list<Planet> world, double angle, double direction = +1)
    {
        game = Quelvane(testSeed);
        game.onKeyDown(platform::keys::enter, false);
        game.planets.assign(world);
        game.stars.clear();
        game.ship = Ship{};
        game.ship.planet = game.planets.front().number;
        game.ship.angle = angle;
        game.ship.direction = direction;
        game.highest = game.planets.front().number;
        game.cameraY = 0;
        game.cameraTarget = 0;
    }

    // Runs frames of dt until the ship is caught or the run ends, at most seconds long.
    void flyOn(double dt = 1.0 / 60, double seconds = 10)
    {
        for (double t = 0; t < seconds && game.state == QuelvaneState::Playing && !game.ship.orbiting; t += dt)
            game.update(dt);
    }

    void press() { game.onKeyDown(platform::keys::space, false); }

    testsupport::ScopedDataHome dataHome{"Quelvane"};
    Quelvane game{testSeed};
};

}  // namespace
