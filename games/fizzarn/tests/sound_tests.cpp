// Fizzarn's sounds: the blast, a pop a step higher for every step of the chain, the target met
// and the try missed; and every effect clean.
#include <gtest/gtest.h>

#include "framework/tests/captured_sound.h"
#include "games/fizzarn/fizzarn_sounds.h"
#include "games/fizzarn/tests/fizzarn_fixture.h"
#include "testing/sound_check.h"

namespace {

using testsupport::effects;
using FizzarnSound = FizzarnTest;

TEST_F(FizzarnSound, EveryEffectIsClean)
{
    EXPECT_EQ(testsupport::effectProblems(sounds.blast.samples()), "");
    EXPECT_EQ(testsupport::effectProblems(sounds.cleared.samples()), "");
    EXPECT_EQ(testsupport::effectProblems(sounds.missed.samples()), "");
    for (const gamecore::SoundEffect& pop : sounds.pops) EXPECT_EQ(testsupport::effectProblems(pop.samples()), "");
}

TEST_F(FizzarnSound, TheBlastEachPopByItsDepthAndTheOutcomeSoundOnce)
{
    // Three bubbles in a row, 55 px apart: depths 1, 2 and 3, and level 1's target met.
    playWith({bubbleAt(155, 300), bubbleAt(210, 300), bubbleAt(265, 300)});
    testsupport::CapturedSound sound;
    game.onClick(100, 300);
    runChain();
    EXPECT_EQ(sound.played(), effects({&sounds.blast, &sounds.popAt(1), &sounds.popAt(2), &sounds.popAt(3),
                                       &sounds.cleared}));
    EXPECT_EQ(&sounds.popAt(40), &sounds.popAt(popSteps)) << "a deeper chain keeps the highest";

    playWith({bubbleAt(600, 450)});
    testsupport::CapturedSound again;
    game.onClick(100, 100);
    runChain();
    EXPECT_EQ(again.played(), effects({&sounds.blast, &sounds.missed}));
}

}  // namespace
