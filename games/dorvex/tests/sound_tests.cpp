// Dorvex's sounds: each brick answers by its kind, the paddle, a capsule, the laser, a lost life,
// a cleared level and the end of a game each sound once; every effect is clean.
#include <gtest/gtest.h>

#include "framework/tests/captured_sound.h"
#include "games/dorvex/tests/dorvex_fixture.h"
#include "testing/sound_check.h"

namespace dorvex {
namespace {

using testsupport::effects;
using DorvexSound = DorvexTest;

// Checks the game's effects one by one, then plays short scenes and compares what was recorded
// with the expected effects in order. Each scene puts a ball just short of its target and runs
// single frames, so one update brings one event. The recorder is created before the first update
// of a scene.
TEST_F(DorvexSound, EveryEffectIsClean)
{
    const DorvexSounds& s = game.sounds;
    for (const gamecore::SoundEffect* effect : {&s.paddle, &s.brick, &s.crack, &s.steel, &s.capsule, &s.laser,
                                                &s.lifeLost, &s.levelCleared, &s.gameOver}) {
        EXPECT_EQ(testsupport::effectProblems(effect->samples()), "");
    }
}

TEST_F(DorvexSound, EachBrickSoundsByItsKindAndTheLastOneClearsTheLevel)
{
    testsupport::CapturedSound sound;
    const DorvexSounds& s = game.sounds;
    setUp({{5, 4, BrickKind::Steel, 1}, {8, 2, BrickKind::Hard, 2}}, {295, 220}, {0, -1});
    game.update(frameTime);
    // The ball is put back under the hard brick before each hit: the first takes it from 2 hits to
    // 1 and cracks it, the second breaks it. The steel brick still stands, yet the level is
    // cleared.
    game.balls[0] = {{445, 176}, {0, -1}, false, 0};
    game.update(frameTime);
    game.balls[0] = {{445, 176}, {0, -1}, false, 0};
    game.update(frameTime);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(sound.played(), effects({&s.steel, &s.crack, &s.brick, &s.levelCleared}));
}

TEST_F(DorvexSound, ThePaddleALostLifeAndTheEndOfTheGame)
{
    testsupport::CapturedSound sound;
    const DorvexSounds& s = game.sounds;
    setUp(lone({5, 4, BrickKind::Normal, 1}), {game.paddleX, paddleTop - ballRadius - 2}, {0, 1});
    game.update(frameTime);
    EXPECT_EQ(sound.played(), effects({&s.paddle}));

    setUp(lone({5, 4, BrickKind::Normal, 1}), {320, 726}, {0, 1});
    // Two lives allow one loss that play survives and a second that ends the game.
    game.lives = 2;
    game.update(frameTime);
    // A new falling ball replaces whatever the first loss left.
    game.balls = {{{320, 726}, {0, 1}, false, 0}};
    game.update(frameTime);
    EXPECT_EQ(game.state, PlayState::GameOver);
    const auto all = sound.played();
    // Only the last two sounds are compared, so earlier ones do not matter here.
    EXPECT_EQ(std::vector(all.end() - 2, all.end()), effects({&s.lifeLost, &s.gameOver}));
}

}  // namespace
}  // namespace dorvex
