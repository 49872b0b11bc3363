// The real Talvoro program on a private X server: a game started with Space and ended by two
// quick drops leaves its score in the per-user data folder, and SIGTERM closes the program.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

TEST(TalvoroDesktop, TwoQuickDropsEndAGameAndStoreItsScore)
{
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    desktoptest::ChildProcess program(TALVORO_PROGRAM, server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
    ASSERT_TRUE(program.started());
    const auto window = desktoptest::findWindow(server, "Talvoro");
    ASSERT_TRUE(window) << program.stderrText();
    ASSERT_TRUE(desktoptest::focusWindow(server, *window));
    const auto geometry = desktoptest::windowGeometry(server, *window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 480);
    EXPECT_EQ(geometry->height, 700);

    // The first slider comes in from the right over the base and is trimmed; the second starts
    // beyond the left edge, far from the narrow block it left, and misses it.
    ASSERT_TRUE(desktoptest::pressKeys(server, {"space", "space", "space"}));
    const auto score = testsupport::waitForFile(dataHome.file("Quorbel/Talvoro.score"), 30s);
    ASSERT_TRUE(score) << "no score file after the game";
    EXPECT_EQ(*score, "1\r\n");

    // What the window shows is the game's frame: the game-over banner's edge at row 265.
    std::this_thread::sleep_for(200ms);
    if (const auto shot = desktoptest::screenshot(server, *window)) {
        EXPECT_EQ(shot->pixel(5, 265), platform::rgb(120, 130, 180));
        EXPECT_EQ(shot->pixel(5, 268), platform::rgb(25, 30, 60));
    } else {
        ADD_FAILURE() << "no screenshot";
    }

    ASSERT_TRUE(program.signal(SIGTERM));
    EXPECT_EQ(program.waitForExit(10s), 0);
    EXPECT_EQ(program.stderrText(), "");
}

}  // namespace
