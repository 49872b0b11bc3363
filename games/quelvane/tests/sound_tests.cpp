// Quelvane's sounds: a throw, a star on the way and the catch, then a throw off the canvas and
// the loss, each once; and every effect clean.
#include <gtest/gtest.h>

#include <numbers>

#include "framework/tests/captured_sound.h"
#include "games/quelvane/quelvane_sounds.h"
#include "games/quelvane/tests/quelvane_fixture.h"
#include "testing/sound_check.h"

namespace {

using testsupport::effects;
using QuelvaneSound = QuelvaneTest;

TEST_F(QuelvaneSound, EveryEffectIsClean)
{
    for (const gamecore::SoundEffect* effect : {&sounds.throwShip, &sounds.caught, &sounds.star, &sounds.lost}) {
        EXPECT_EQ(testsupport::effectProblems(effect->samples()), "");
    }
}

TEST_F(QuelvaneSound, AThrowAStarACatchAndALossEachSoundOnce)
{
    playOn({fixedPlanet(0, 240, 560), fixedPlanet(1, 196, 380), farAway(2)}, std::numbers::pi);
    game.stars = {{{176, 470}, false}};
    testsupport::CapturedSound sound;
    press();
    flyOn();
    EXPECT_EQ(sound.played(), effects({&sounds.throwShip, &sounds.star, &sounds.caught}));
    press();
    flyOn();
    ASSERT_EQ(game.state, QuelvaneState::GameOver);
    EXPECT_EQ(sound.played(),
              effects({&sounds.throwShip, &sounds.star, &sounds.caught, &sounds.throwShip, &sounds.lost}));
}

}  // namespace
