// What Trundik's game tests stand on: a game with a fixed seed, and the keys sent as the shell
// sends them, each from its source.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "games/trundik/trundik_game.h"
#include "platform/window.h"

namespace trundik {

constexpr std::uint32_t testSeed = 20261219;

// The game's own friend: the tests reach its private steps through these.
class TrundikTest : public ::testing::Test {
protected:
    void startMatch() { game.startMatch(); }
    void tankHit(int index) { game.tankHit(index); }

    // A match in mode on layout 0 with both tanks at their starts.
    void startPlaying(Mode mode)
    {
        game.mode = mode;
        startMatch();
        game.layout = 0;
    }

    void press(std::uint64_t key, platform::KeySource source = platform::KeySource::keyboard(), bool repeat = false)
    {
        game.onKeyDownFrom(source, key, repeat);
    }
    void release(std::uint64_t key, platform::KeySource source = platform::KeySource::keyboard())
    {
        game.onKeyUpFrom(source, key);
    }
    void frames(int count, double dt = 1.0 / 60)
    {
        for (int i = 0; i < count; ++i) game.update(dt);
    }

    Trundik game{testSeed};
};

}  // namespace trundik
