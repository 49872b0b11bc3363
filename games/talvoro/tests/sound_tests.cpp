// Talvoro's sounds: a landing, a trim, a PERFECT that climbs with the streak, a miss; all clean.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/tests/captured_sound.h"
#include "games/talvoro/tests/talvoro_fixture.h"
#include "testing/sound_check.h"

namespace {

using testsupport::effects;
using TalvoroSound = TalvoroTest;

// How often the samples cross zero upwards: higher for a higher chime of the same length.
int upwardCrossings(const platform::SoundSamples& samples)
{
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) count += samples[i - 1] < 0 && samples[i] >= 0;
    return count;
}

TEST_F(TalvoroSound, EveryEffectIsCleanAndThePerfectChimeClimbsStepByStep)
{
    for (const gamecore::SoundEffect* effect : {&game.sounds.trimmedDrop, &game.sounds.miss}) {
        EXPECT_EQ(testsupport::effectProblems(effect->samples()), "");
    }
    for (int streak = 1; streak <= perfectSteps; ++streak) {
        EXPECT_EQ(testsupport::effectProblems(game.sounds.perfectOf(streak).samples()), "") << streak;
        if (streak > 1) {
            EXPECT_GT(upwardCrossings(game.sounds.perfectOf(streak).samples()),
                      upwardCrossings(game.sounds.perfectOf(streak - 1).samples()))
                << streak;
        }
    }
    EXPECT_EQ(&game.sounds.perfectOf(perfectSteps + 5), &game.sounds.perfectOf(perfectSteps)) << "a long streak keeps the top";
}

TEST_F(TalvoroSound, EachDropSoundsWhatBecameOfTheBlock)
{
    testsupport::CapturedSound sound;
    setUpDrop(100, 200, 103);  // within 5 px: the first PERFECT
    dropBlock();
    game.slideX = game.tower.back().x;  // right on: the second
    dropBlock();
    EXPECT_EQ(sound.played(), effects({&game.sounds.perfectOf(1), &game.sounds.perfectOf(2)}));

    setUpDrop(100, 200, 150);  // trimmed
    dropBlock();
    setUpDrop(100, 200, 400);  // missed
    dropBlock();
    const auto all = sound.played();
    EXPECT_EQ(std::vector(all.end() - 2, all.end()), effects({&game.sounds.trimmedDrop, &game.sounds.miss}));
}

}  // namespace
