// Krollan's sounds: a shot, a meteor breaking by its size, the planet hit, a wave cleared and the
// end of a run each sound once; every effect is clean.
#include <gtest/gtest.h>

#include "framework/tests/captured_sound.h"
#include "games/krollan/tests/krollan_fixture.h"
#include "testing/sound_check.h"

namespace krollan {
namespace {

using testsupport::effects;
using KrollanSound = KrollanTest;

TEST_F(KrollanSound, EveryEffectIsCleanAndALargerMeteorBreaksDeeper)
{
    const KrollanSounds& s = game.sounds;
    for (const gamecore::SoundEffect* effect : {&s.shot, &s.breakUp[0], &s.breakUp[1], &s.breakUp[2], &s.planetHit,
                                                &s.waveCleared, &s.gameOver}) {
        EXPECT_EQ(testsupport::effectProblems(effect->samples()), "");
    }
    // The same recipe lower in pitch lasts as long; the pitch shows in the samples.
    EXPECT_NE(s.breakUpOf(MeteorSize::small).samples(), s.breakUpOf(MeteorSize::large).samples());
    EXPECT_EQ(s.breakUpOf(MeteorSize::small).samples().size(), s.breakUpOf(MeteorSize::large).samples().size());
}

TEST_F(KrollanSound, EachEventSoundsOnce)
{
    testsupport::CapturedSound sound;
    const KrollanSounds& s = game.sounds;
    startQuietRun();
    game.meteors = {meteorAt(MeteorSize::small, {360, 200}, {0, 0})};
    game.direction = 270;
    tap(platform::keys::space);
    run(0.3);
    ASSERT_TRUE(game.meteors.empty());
    EXPECT_EQ(sound.played(), effects({&s.shot, &s.breakUpOf(MeteorSize::small)}));

    // The wave's last meteor gone: cleared.
    startQuietRun();
    game.sent = waveSize(game.wave);
    run(frame60);
    EXPECT_EQ(sound.played().back(), &s.waveCleared.samples());

    // A hit on the planet that takes the last of the shield.
    startQuietRun();
    game.shield = 10;
    const double r = kindOf(MeteorSize::small).radius;
    game.meteors = {meteorAt(MeteorSize::small, {360 - planetRadius - r - 1, 390}, {kindOf(MeteorSize::small).speed, 0})};
    run(0.1);
    ASSERT_EQ(game.state, State::gameOver);
    const auto all = sound.played();
    EXPECT_EQ(std::vector(all.end() - 2, all.end()), effects({&s.planetHit, &s.gameOver}));
}

}  // namespace
}  // namespace krollan
