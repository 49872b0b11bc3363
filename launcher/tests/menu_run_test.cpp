// The launcher as the shell runs it, on the headless display: frames, the refresh, quitting.
#include <gtest/gtest.h>

#include "framework/shell.h"
#include "launcher/launcher.h"
#include "launcher/tests/launcher_fixture.h"
#include "platform/headless/headless_display.h"
#include "testing/image_check.h"

namespace {

using MenuRunTest = LauncherFixture;

// Runs the launcher under the shell with a script that feeds it time and keys. One test moves the
// manual clock a sixtieth of a second per tick and measures how long a newly stored best score
// takes to change the pixels of Zentrop's label. The other checks that Esc ends the run with code
// 0.
constexpr double frameSeconds = 1.0 / 60;

// Zentrop's label: (x0 + 234, top + 14, x0 + 360, top + 36) of card 3.
constexpr platform::Rect zentropLabel{362 + 234, 200 + 14, 362 + 360, 200 + 36};


TEST_F(MenuRunTest, ANewBestShowsOnItsCardWithinASecond)
{
    install("Zentrop");
    writeScore("Zentrop", "10\r\n");
    Launcher launcher(folder());
    double secondsToShow = -1;

    platform::HeadlessDisplay display([&](platform::HeadlessDisplay& d) {
        // Some way into the refresh period, as when a run ends at any moment.
        for (int frame = 0; frame < 25; ++frame) {
            // The clock moves before the tick, so that the tick finds a frame's time has passed.
            d.manualClock().advanceSeconds(frameSeconds);
            d.tick();
        }
        const auto before = testsupport::colorsIn(d.frame(), zentropLabel);
        // Stored without telling the launcher, which has to find the new score by its own refresh.
        gamecore::storeBest("Zentrop", 2500);
        // Gives up after 180 frames, 3 seconds, leaving secondsToShow at -1 for the check below to
        // catch.
        for (int frame = 1; frame <= 180 && secondsToShow < 0; ++frame) {
            d.manualClock().advanceSeconds(frameSeconds);
            d.tick();
            if (testsupport::colorsIn(d.frame(), zentropLabel) != before) {
                secondsToShow = frame * frameSeconds;
            }
        }
    });
    EXPECT_EQ(gamecore::runGame(display, "Quorbel", canvasWidth, canvasHeight, launcher), 0);

    EXPECT_GT(secondsToShow, 0.0) << "the label never changed";
    // The extra frame allows for a refresh that falls due between two ticks.
    EXPECT_LE(secondsToShow, 1.0 + frameSeconds);
    EXPECT_EQ(launcher.best[3], 2500);
    EXPECT_EQ(display.description().title, "Quorbel");
    EXPECT_EQ(display.frame().width(), 760);
    EXPECT_EQ(display.frame().height(), 600);
}

TEST_F(MenuRunTest, EscEndsTheLauncherWithZero)
{
    Launcher launcher(folder());
    platform::HeadlessDisplay display([](platform::HeadlessDisplay& d) {
        // Moves from card 0 to 2; the second Down, if it got through, would make it 4.
        d.keyDown(platform::keys::down);
        d.keyDown(platform::keys::escape);
        d.keyDown(platform::keys::down);
    });

    EXPECT_EQ(gamecore::runGame(display, "Quorbel", canvasWidth, canvasHeight, launcher), 0);
    EXPECT_EQ(display.quitCode(), 0);
    EXPECT_EQ(launcher.selected, 2) << "nothing reaches the menu after Esc";
}

}  // namespace
