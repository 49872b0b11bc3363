// A long scripted session from a fixed seed: a player who turns, aims with the mouse, holds and
// taps fire, pauses and restarts, over many waves and several runs. Every frame the invariants
// hold, and the same seed plays the same session again.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "games/krollan/tests/krollan_fixture.h"

namespace krollan {
namespace {

using platform::keys::enter;
using platform::keys::left;
using platform::keys::right;
using platform::keys::space;

constexpr int sessionFrames = 60 * 60 * 8;  // eight minutes at 60 frames a second

// What one frame leaves, to compare two plays of the session.
struct Trace {
    State state;
    int wave, sent, shield, score;
    std::size_t meteors, shots;
    double direction, firstX, firstY;
    friend bool operator==(const Trace&, const Trace&) = default;
};

class KrollanSession : public KrollanTest {
protected:
    // Checks the invariants of the frame just played; a failure names the frame.
    void checkInvariants(int frame, int lastScore)
    {
        SCOPED_TRACE(frame);
        ASSERT_GE(game.shield, 0);
        ASSERT_GE(game.score, 0);
        if (game.state == State::playing) {
            ASSERT_GE(game.score, lastScore) << "a run's score never falls";
            ASSERT_GT(game.shield, 0);
        }
        if (game.state == State::gameOver) {
            ASSERT_EQ(game.shield, 0) << "only an empty shield ends a run";
        }
        ASSERT_GE(game.wave, 1);
        ASSERT_GE(game.sent, 0);
        ASSERT_LE(game.sent, waveSize(game.wave));
        ASSERT_GE(game.direction, 0);
        ASSERT_LT(game.direction, 360);
        ASSERT_GE(game.fireCooldown, 0);
        ASSERT_LE(game.fireCooldown, firePeriod + reloadSlack);
        for (const Meteor& m : game.meteors) {
            const double r = kindOf(m.size).radius;
            ASSERT_GE(distance(m.position, planetCentre), planetRadius + r - 1e-6) << "a meteor in the planet";
            for (const Shot& s : game.shots) {
                ASSERT_GE(distance(m.position, s.position), r + shotRadius - 1e-6) << "a shot in a meteor";
            }
        }
    }

    // Plays the whole session, checking every frame; returns what each frame left.
    std::vector<Trace> playSession()
    {
        gamecore::Random player(testSeed + 1);
        std::vector<Trace> trace;
        trace.reserve(sessionFrames);
        int lastScore = 0;
        int runs = 0;
        int wavesCleared = 0;
        for (int frame = 0; frame < sessionFrames; ++frame) {
            const int runsBefore = runs;
            act(player, runs);
            if (runs != runsBefore) lastScore = 0;
            const int waveBefore = game.wave;
            const double dt = frame % 97 == 0 ? 0.05 : frame60;  // now and then a long frame
            game.update(dt);
            if (game.state == State::playing && game.wave > waveBefore) ++wavesCleared;
            checkInvariants(frame, lastScore);
            if (::testing::Test::HasFatalFailure()) return trace;
            lastScore = game.score;
            const Meteor* first = game.meteors.empty() ? nullptr : &game.meteors.front();
            trace.push_back({game.state, game.wave, game.sent, game.shield, game.score, game.meteors.size(),
                             game.shots.size(), game.direction, first ? first->position.x : 0,
                             first ? first->position.y : 0});
        }
        EXPECT_GE(runs, 3) << "the session reaches game over and starts again";
        EXPECT_GE(wavesCleared, 3);
        return trace;
    }

    // The player's move for this frame: mostly aiming at a meteor with the mouse and holding
    // fire, sometimes turning with the keys, tapping, pausing, or starting the next run; runs
    // counts the runs begun.
    void act(gamecore::Random& player, int& runs)
    {
        const std::uint32_t roll = player() % 1000;
        if (game.state == State::title || game.state == State::gameOver) {
            if (roll < 20) {
                tap(roll < 10 ? enter : space);
                ++runs;
            }
            return;
        }
        if (game.state == State::paused) {
            if (roll < 30) tap('P');
            return;
        }
        if (roll < 30 && !game.meteors.empty()) {
            const Meteor& m = game.meteors[player() % game.meteors.size()];
            game.onMouseMove(static_cast<int>(m.position.x), static_cast<int>(m.position.y));
        } else if (roll < 40) {
            press(roll < 35 ? left : right);
        } else if (roll < 50) {
            release(left);
            release(right);
        } else if (roll < 60) {
            press(space);
        } else if (roll < 66) {
            release(space);
        } else if (roll < 70) {
            tap(enter);
        } else if (roll < 72) {
            game.onClick(static_cast<int>(player() % 720), static_cast<int>(player() % 720));
        } else if (roll == 72) {
            game.onDeactivate();
        } else if (roll == 73) {
            tap('P');
        } else if (roll == 74 && player() % 8 == 0) {
            tap('R');
            ++runs;
        }
    }
};

TEST_F(KrollanSession, HoldsItsInvariantsEveryFrameAndReplaysIdentically)
{
    const std::vector<Trace> first = playSession();
    ASSERT_FALSE(HasFatalFailure());
    game = Krollan(testSeed);
    const std::vector<Trace> second = playSession();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_TRUE(first[i] == second[i]) << "frame " << i;
}

}  // namespace
}  // namespace krollan
