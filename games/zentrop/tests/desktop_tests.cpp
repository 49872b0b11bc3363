// The real Zentrop program on a private X server: a run played with Space ends by itself and
// leaves its score in the per-user data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

TEST(ZentropDesktop, ARunLeftAloneCrashesAndStoresItsScore)
{
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    desktoptest::ChildProcess program(ZENTROP_PROGRAM, server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
    ASSERT_TRUE(program.started());
    const auto window = desktoptest::findWindow(server, "Zentrop");
    ASSERT_TRUE(window) << program.stderrText();
    ASSERT_TRUE(desktoptest::focusWindow(server, *window));
    const auto geometry = desktoptest::windowGeometry(server, *window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 780);
    EXPECT_EQ(geometry->height, 440);

    // The square never flips, so the first spike on the floor ends the run within seconds.
    ASSERT_TRUE(desktoptest::pressKeys(server, {"space"}));
    const std::string scoreFile = dataHome.file("Quorbel/Zentrop.score");
    const auto score = testsupport::waitForFile(scoreFile, 60s);
    ASSERT_TRUE(score) << "no score file after a minute";
    EXPECT_TRUE(std::regex_match(*score, std::regex("[0-9]+\r\n"))) << *score;
    EXPECT_NE(*score, "0\r\n");

    // What the window shows is the game's frame: the crash screen's three-line panel, rows 135..304.
    std::this_thread::sleep_for(200ms);
    if (const auto shot = desktoptest::screenshot(server, *window)) {
        EXPECT_EQ(shot->pixel(5, 137), platform::rgb(24, 14, 46));
    } else {
        ADD_FAILURE() << "no screenshot";
    }

    ASSERT_TRUE(desktoptest::closeWindow(server, *window));
    EXPECT_EQ(program.waitForExit(10s), 0);
    EXPECT_EQ(program.stderrText(), "");
}

}  // namespace
