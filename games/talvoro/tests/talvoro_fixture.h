// What every Talvoro test stands on: an empty per-user data folder and a game with a fixed seed.
#pragma once

#include <gtest/gtest.h>

#include "games/talvoro/talvoro_game.h"
#include "testing/scoped_data_home.h"

// In an unnamed namespace like the game itself, which the fixture holds.
namespace {

// The tests' own empty data folder, with Talvoro's score file in it.
class ScopedDataHome : public testsupport::ScopedDataHome {
public:
    ScopedDataHome() : testsupport::ScopedDataHome("Talvoro") {}
};

constexpr std::uint32_t testSeed = 20240612;

// The game's own friend: the tests reach its private steps through these.
class TalvoroTest : public ::testing::Test {
protected:
    void newGame() { game.newGame(); }
    void spawnSlider(double width) { game.spawnSlider(width); }
    void dropBlock() { game.dropBlock(); }
    Color blockColor(int index) const { return game.blockColor(index); }
    void drawBlock(platform::Canvas& dc, double x, double y, double width, Color color) const
    {
        game.drawBlock(dc, x, y, width, color);
    }

    // A game in progress with a block {topX, topWidth} on the base and the slider, of that width,
    // at sliderX one level above it: the next drop lands there.
    void setUpDrop(double topX, double topWidth, double sliderX)
    {
        newGame();
        game.perfectFlash = 0;
        game.tower.push_back({topX, topWidth, blockColor(1)});
        spawnSlider(topWidth);
        game.slideX = sliderX;
    }

    ScopedDataHome dataHome;
    Talvoro game{testSeed};
};

}  // namespace
