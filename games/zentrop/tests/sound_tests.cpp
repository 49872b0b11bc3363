// Zentrop's sounds: each event plays its effect once, and every effect is clean.
#include <gtest/gtest.h>

#include "framework/tests/captured_sound.h"
#include "games/zentrop/tests/zentrop_fixture.h"
#include "testing/sound_check.h"

namespace {

using testsupport::effects;
using ZentropSound = ZentropTest;

TEST_F(ZentropSound, EveryEffectIsClean)
{
    for (const gamecore::SoundEffect* effect : {&game.sounds.flip, &game.sounds.coin, &game.sounds.crash, &game.sounds.newBest}) {
        EXPECT_EQ(testsupport::effectProblems(effect->samples()), "");
    }
}

TEST_F(ZentropSound, AFlipACoinACrashAndANewBestEachSoundOnce)
{
    testsupport::CapturedSound sound;
    startExactRun();
    game.pressAction();
    EXPECT_EQ(sound.played(), effects({&game.sounds.flip}));

    startExactRun();
    game.coins.push_back({173 + exactScroll, 387, false});
    game.update(exactDt);
    game.update(exactDt);
    EXPECT_EQ(sound.played(), effects({&game.sounds.flip, &game.sounds.coin}));

    // A crash above the best sounds both; the next one, below it, only the crash.
    for (int run = 0; run < 2; ++run) {
        startExactRun();
        game.distance = 1000;
        placeSpike(game, 150, 40, 100, false);
        game.update(exactDt);
        ASSERT_EQ(game.state, RunState::Crashed);
    }
    EXPECT_EQ(sound.played(), effects({&game.sounds.flip, &game.sounds.coin, &game.sounds.crash, &game.sounds.newBest,
                                       &game.sounds.crash}));
}

}  // namespace
