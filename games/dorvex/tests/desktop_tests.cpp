// The real Dorvex program on a private X server: Enter starts a game, the paddle follows the
// mouse and a held arrow key up to its release, a run left to itself ends with its score in the
// per-user data folder, and SIGTERM closes the program.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "games/dorvex/tests/window_reading.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using namespace dorvextest;

class DorvexDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.running()) << server.error();
        program.emplace(DORVEX_PROGRAM, server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
        ASSERT_TRUE(program->started());
        window = desktoptest::findWindow(server, "Dorvex");
        ASSERT_TRUE(window) << program->stderrText();
        ASSERT_TRUE(desktoptest::focusWindow(server, *window));
    }

    void TearDown() override
    {
        if (!program || !program->running()) return;
        ASSERT_TRUE(program->signal(SIGTERM));
        EXPECT_EQ(program->waitForExit(10s), 0);
        EXPECT_EQ(program->stderrText(), "");
    }

    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    std::optional<desktoptest::ChildProcess> program;
    std::optional<desktoptest::WindowId> window;
};

TEST_F(DorvexDesktop, EnterStartsTheMouseMovesThePaddleAndALostRunStoresItsScore)
{
    const auto geometry = desktoptest::windowGeometry(server, *window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 640);
    EXPECT_EQ(geometry->height, 720);
    EXPECT_EQ(pixel(server, *window, panelX, panelY), panel) << "the title's banner";

    ASSERT_TRUE(desktoptest::pressKeys(server, {"Return"}));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(pixel(server, *window, panelX, panelY), wall) << "the banner is gone in play";

    for (const int x : {100, 500, 320}) {
        SCOPED_TRACE(x);
        ASSERT_TRUE(desktoptest::movePointer(server, *window, x, 400));
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(paddleCentre(server, *window), x);
    }

    // The pointer stays in the far corner while the balls are launched and lost, one life after
    // another; now and then it swaps sides, so that no rebound is caught for long.
    std::optional<std::string> score;
    for (int round = 0; round < 90 && !score; ++round) {
        const int x = round / 3 % 2 == 0 ? 0 : 639;
        ASSERT_TRUE(desktoptest::click(server, *window, x, 700));
        score = testsupport::waitForFile(dataHome.file("Quorbel/Dorvex.score"), 1s);
    }
    ASSERT_TRUE(score) << "no score file after the run";
    EXPECT_TRUE(std::regex_match(*score, std::regex("[1-9][0-9]*0\r\n"))) << *score;
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(pixel(server, *window, panelX, panelY), panel) << "the game-over banner";
}

// Needs the desktop's key releases: the paddle moves while Right is held and stops with its
// release, not with the key repeat running on.
TEST_F(DorvexDesktop, AHeldArrowMovesThePaddleUntilItsRelease)
{
    ASSERT_TRUE(desktoptest::pressKeys(server, {"Return"}));
    ASSERT_TRUE(desktoptest::movePointer(server, *window, 320, 400));
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(paddleCentre(server, *window), 320);
    // 720 px/s for about 0.15 s: some 110 px, where the repeat would run on to the wall at 570.
    ASSERT_TRUE(desktoptest::keyDown(server, "Right"));
    std::this_thread::sleep_for(150ms);
    ASSERT_TRUE(desktoptest::keyUp(server, "Right"));
    std::this_thread::sleep_for(400ms);
    const auto stopped = paddleCentre(server, *window);
    ASSERT_TRUE(stopped);
    EXPECT_GT(*stopped, 340);
    EXPECT_LT(*stopped, 540);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(paddleCentre(server, *window), stopped);
}

}  // namespace
