// Mirkolt's sounds: a flask, a ghost's touch, the exit and the lantern going out each sound once;
// every effect is clean.
#include <gtest/gtest.h>

#include "framework/tests/captured_sound.h"
#include "games/mirkolt/tests/mirkolt_fixture.h"
#include "testing/sound_check.h"

namespace mirkolt {
namespace {

using testsupport::effects;
using MirkoltSound = MirkoltTest;

constexpr double tick = 1.0 / 64;

TEST_F(MirkoltSound, EveryEffectIsClean)
{
    const MirkoltSounds& s = game.sounds;
    for (const gamecore::SoundEffect* effect : {&s.flask, &s.ghostTouch, &s.exit, &s.lanternOut}) {
        EXPECT_EQ(testsupport::effectProblems(effect->samples()), "");
    }
}

TEST_F(MirkoltSound, AFlaskATouchTheExitAndTheLastOilEachSoundOnce)
{
    testsupport::CapturedSound sound;
    const MirkoltSounds& s = game.sounds;
    playOn({{{0, 0}, Direction::right}});
    game.flasks = {{1, 0}};
    game.player = {{0, 0}, Direction::right, 0.99};
    frames(1, tick);
    EXPECT_EQ(sound.played(), effects({&s.flask}));

    playOn({}, {2, 2});
    const Position lantern = game.playerPosition();
    game.oil = 80;
    game.ghosts = {{lantern, lantern}};
    frames(1, tick);
    EXPECT_EQ(sound.played().back(), &s.ghostTouch.samples());

    playOn({{{columns - 2, rows - 1}, Direction::right}}, {columns - 2, rows - 1});
    game.exit = {columns - 1, rows - 1};
    game.player = {{columns - 2, rows - 1}, Direction::right, 0.99};
    frames(1, tick);
    EXPECT_EQ(sound.played().back(), &s.exit.samples());

    // A touch that takes the last oil puts the lantern out, and nothing else sounds.
    playOn({}, {4, 4});
    game.oil = 25;
    game.ghosts = {{game.playerPosition(), game.playerPosition()}};
    frames(1, tick);
    ASSERT_EQ(game.state, LanternState::GameOver);
    EXPECT_EQ(sound.played(), effects({&s.flask, &s.ghostTouch, &s.exit, &s.lanternOut}));
}

}  // namespace
}  // namespace mirkolt
