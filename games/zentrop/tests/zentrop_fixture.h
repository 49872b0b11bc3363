// What every Zentrop test stands on: an empty per-user data folder and a game with a fixed seed.
#pragma once

#include <gtest/gtest.h>

#include "games/zentrop/zentrop_game.h"
#include "testing/scoped_data_home.h"

// In an unnamed namespace like the game itself, which the fixture holds.
namespace {

// The tests' own empty data folder, with Zentrop's score file in it.
class ScopedDataHome : public testsupport::ScopedDataHome {
public:
    ScopedDataHome() : testsupport::ScopedDataHome("Zentrop") {}
};

constexpr std::uint32_t testSeed = 20240611;

// With the speed at its cap and this step, every frame scrolls exactly 650 / 128 px, so tests
// can put a spike or a coin at an exact distance from the square after the frame's scrolling.
constexpr double exactDt = 1.0 / 128;
constexpr double exactScroll = maxSpeed * exactDt;

// Places a spike so that after one exact frame its left edge is at x.
inline void placeSpike(Zentrop& g, double x, double width, double height, bool onCeiling)
{
    g.spikes.push_back({x + exactScroll, width, height, onCeiling});
}

class ZentropTest : public ::testing::Test {
protected:
    // A run in progress with no spike due, so the course holds only what the test places.
    void startQuietRun()
    {
        game.startRun();
        game.spawnCountdown = 1e12;
    }

    // The same at the capped speed, for frames of exactDt.
    void startExactRun()
    {
        startQuietRun();
        game.speed = maxSpeed;
    }

    ScopedDataHome dataHome;
    Zentrop game{testSeed};
};

}  // namespace
