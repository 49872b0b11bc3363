// Trundik's sounds: a shot, a bounce, a hit and the match won each play their effect once, and
// every effect is clean.
#include <gtest/gtest.h>

#include "framework/tests/captured_sound.h"
#include "games/trundik/tests/trundik_fixture.h"
#include "testing/sound_check.h"

namespace trundik {
namespace {

using testsupport::effects;
using TrundikSound = TrundikTest;

TEST_F(TrundikSound, EveryEffectIsClean)
{
    for (const gamecore::SoundEffect* effect :
         {&game.sounds.fire, &game.sounds.bounce, &game.sounds.hit, &game.sounds.matchWon}) {
        EXPECT_EQ(testsupport::effectProblems(effect->samples()), "");
    }
}

// The first tank turned round fires at the wall behind it: the shot, its bounce, the hit on
// its own hull; then the match decided, with the fanfare once the round's pause is over.
TEST_F(TrundikSound, AShotABounceAHitAndTheMatchWonEachSoundOnce)
{
    testsupport::CapturedSound sound;
    startPlaying(Mode::twoPlayers);
    game.tanks[0].heading = 3.141592653589793;
    game.tanks[1].points = winningPoints - 1;
    press(platform::keys::space);
    EXPECT_EQ(sound.played(), effects({&game.sounds.fire}));
    frames(60);
    EXPECT_EQ(sound.played(), effects({&game.sounds.fire, &game.sounds.bounce, &game.sounds.hit}));
    frames(static_cast<int>(roundPause * 60) + 2);
    ASSERT_EQ(game.phase, Phase::matchOver);
    EXPECT_EQ(sound.played(),
              effects({&game.sounds.fire, &game.sounds.bounce, &game.sounds.hit, &game.sounds.matchWon}));
}

}  // namespace
}  // namespace trundik
