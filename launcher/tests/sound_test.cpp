// The menu's sounds: a tick when the selection moves, a chime when a game starts, a buzz for one
// that is not there; all clean.
#include <gtest/gtest.h>

#include "framework/tests/captured_sound.h"
#include "launcher/launcher.h"
#include "launcher/tests/launcher_fixture.h"
#include "testing/sound_check.h"

namespace {

using testsupport::effects;
using MenuSound = LauncherFixture;

TEST_F(MenuSound, EveryEffectIsClean)
{
    const Launcher launcher(folder());
    for (const gamecore::SoundEffect* effect : {&launcher.sounds.move, &launcher.sounds.start, &launcher.sounds.unavailable}) {
        EXPECT_EQ(testsupport::effectProblems(effect->samples()), "");
    }
}

TEST_F(MenuSound, MovingStartingAndAMissingGameEachSoundOnce)
{
    install("Talvoro");
    Launcher launcher(folder());
    testsupport::CapturedSound sound;
    launcher.onKeyDown(platform::keys::down, false);  // to Talvoro's card, 2
    launcher.onMouseMove(-10, -10);                    // over no card: nothing
    launcher.onKeyDown(platform::keys::enter, false);  // Talvoro starts
    launcher.onKeyDown(platform::keys::right, false);  // to Zentrop's card, 3: not installed
    launcher.onKeyDown(platform::keys::space, false);
    EXPECT_EQ(sound.played(), effects({&launcher.sounds.move, &launcher.sounds.start, &launcher.sounds.move,
                                       &launcher.sounds.unavailable}));
    waitForStarts(1);
}

}  // namespace
