// The menu's frames on the headless display: each one the whole drawing of it, and only the
// selected card sent while the menu sits idle.
#include <gtest/gtest.h>

#include <vector>

#include "framework/shell.h"
#include "launcher/launcher.h"
#include "launcher/menu_layout.h"
#include "launcher/tests/launcher_fixture.h"
#include "platform/headless/headless_display.h"
#include "testing/whole_frames.h"

namespace {

using MenuFramesTest = LauncherFixture;

// Drives the launcher's menu through the shell on a headless display and checks the frames that
// come out. The script given to each display acts as the user while runGame runs, and the
// expectations are read once it has returned. One test compares frames with whole drawings over
// random key sessions; the other records the damage rectangles of an idle menu.
TEST_F(MenuFramesTest, EveryFrameOfARandomSessionIsItsWholeDrawing)
{
    install("Zentrop");
    // No Enter, Space or click: they would start games.
    const std::vector<int> keys{platform::keys::left, platform::keys::right, platform::keys::up,
                                platform::keys::down, 'M'};
    for (unsigned seed = 1; seed <= 3; ++seed) {
        Launcher launcher(folder());
        platform::HeadlessDisplay display([&](platform::HeadlessDisplay& d) {
            testsupport::playAtRandom(d, keys, 150, seed);
        });
        // Attached before runGame, so that it sees the session from its first frame.
        const testsupport::WholeFrames frames(display);
        EXPECT_EQ(gamecore::runGame(display, "Quorbel", canvasWidth, canvasHeight, launcher), 0);
        // Guards the next check: a session that showed almost nothing would also have no
        // mismatches.
        EXPECT_GT(frames.frames(), 100);
        EXPECT_EQ(frames.mismatches(), 0) << frames.firstMismatch();
    }
}

TEST_F(MenuFramesTest, TheIdleMenuSendsOnlyTheSelectedCard)
{
    Launcher launcher(folder());
    std::vector<std::vector<platform::Rect>> damage;
    platform::HeadlessDisplay display([&](platform::HeadlessDisplay& d) {
        d.advance(500);
        d.keyDown(platform::keys::down);
        d.advance(500);
        // Hooked up only after the opening frames and the move down have had their time, since
        // those may repaint more than one card.
        d.onFrame([&](const platform::HeadlessDisplay& shown) { damage.push_back(shown.lastDamage()); });
        d.advance(2000);
    });
    EXPECT_EQ(gamecore::runGame(display, "Quorbel", canvasWidth, canvasHeight, launcher), 0);
    ASSERT_FALSE(damage.empty());
    const platform::Rect card = cardRect(launcher.selected);
    int sent = 0;
    for (const std::vector<platform::Rect>& rectangles : damage) {
        for (const platform::Rect& r : rectangles) {
            ++sent;
            EXPECT_TRUE(r.left >= card.left && r.top >= card.top && r.right <= card.right + 1 &&
                        r.bottom <= card.bottom + 1)
                << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ") lies outside the card";
        }
    }
    // Frames with empty damage lists would pass the loop above without a single comparison.
    EXPECT_GT(sent, 0) << "the selected card's outline pulses";
}

}  // namespace
