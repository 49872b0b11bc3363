// What every Krollan test stands on: an empty per-user data folder, a game with a fixed seed,
// and the few moves the tests make on it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "games/krollan/krollan_game.h"
#include "games/krollan/krollan_rules.h"
#include "platform/window.h"
#include "testing/scoped_data_home.h"

namespace krollan {

// The tests' own empty data folder, with Krollan's score file in it.
class ScopedDataHome : public testsupport::ScopedDataHome {
public:
    ScopedDataHome() : testsupport::ScopedDataHome("Krollan") {}
};

constexpr std::uint32_t testSeed = 20261219;
constexpr double frame60 = 1.0 / 60;

inline double distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A meteor of size at position moving at velocity.
inline Meteor meteorAt(MeteorSize size, Vec2 position, Vec2 velocity) { return {position, velocity, size, 0}; }

class KrollanTest : public ::testing::Test {
protected:
    void press(std::uint64_t key) { game.onKeyDown(key, false); }
    void release(std::uint64_t key) { game.onKeyUp(key); }
    void tap(std::uint64_t key)
    {
        press(key);
        release(key);
    }

    // A run under way on an empty sky, its wave held back so that only what a test puts in
    // the sky is there.
    void startQuietRun()
    {
        game.newGame();
        game.waveClock = -1000;
    }

    void run(double seconds, double dt = frame60)
    {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) game.update(dt);
    }

    // Runs for seconds and counts the shots fired meanwhile, and by a press just before.
    int shotsFiredIn(double seconds, double dt = frame60)
    {
        int fired = 0;
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            game.update(dt);
            fired += freshShots(dt);
        }
        return fired;
    }

    // The shots fired in the last frame step of dt, or since: still within one step of the muzzle.
    int freshShots(double dt) const
    {
        int fresh = 0;
        for (const Shot& shot : game.shots) fresh += distance(shot.position, planetCentre) <= muzzleDistance + shotSpeed * dt + 1e-6;
        return fresh;
    }

    ScopedDataHome dataHome;
    Krollan game{testSeed};
};

}  // namespace krollan
