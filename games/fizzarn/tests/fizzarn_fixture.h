// What every Fizzarn test stands on: an empty data folder, a game with a fixed seed, and bubbles
// laid out by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

#include "games/fizzarn/fizzarn_game.h"
#include "games/fizzarn/fizzarn_rules.h"
#include "platform/window.h"
#include "testing/scoped_data_home.h"

namespace gamecore {

// So that failures print points as (x, y).
inline void PrintTo(const Vec2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }

}  // namespace gamecore

namespace {

using namespace fizzarn;

constexpr std::uint32_t testSeed = 20261219;

// A bubble of radius 10 at (x, y), at rest unless given a velocity.
inline Bubble bubbleAt(double x, double y, Vec2 velocity = {}, double radius = 10)
{
    return {{x, y}, velocity, radius, platform::rgb(120, 160, 240)};
}

class FizzarnTest : public ::testing::Test {
protected:
    // A fresh game in play at level with tries left, aiming, over the given bubbles.
    void playWith(std::initializer_list<Bubble> bubbles, int level = 1, int tries = startTries)
    {
        game = Fizzarn(testSeed);
        game.onKeyDown(platform::keys::enter, false);
        game.level = level;
        game.tries = tries;
        game.bubbles.assign(bubbles);
    }

    // Runs frames of dt for seconds, or until the try's chain is over.
    void runChain(double dt = 1.0 / 60, double seconds = 20)
    {
        for (double t = 0; t < seconds && game.state == FizzarnState::Playing && game.phase == Phase::chain; t += dt)
            game.update(dt);
    }

    testsupport::ScopedDataHome dataHome{"Fizzarn"};
    Fizzarn game{testSeed};
};

}  // namespace
