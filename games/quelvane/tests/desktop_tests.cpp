// The real Quelvane program on a private X server: Enter starts a run and a throw at once goes
// straight up from the first planet; runs are started and thrown until one has caught a planet
// and ended, which leaves its score in the per-user data folder; SIGTERM ends the program.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <regex>
#include <string>

#include "platform/color.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

// The banner's edge colour and row on the title and game-over screens.
constexpr platform::Color bannerEdge = platform::rgb(90, 220, 220);
constexpr int bannerTop = 275;

TEST(QuelvaneDesktop, RunsStartedWithEnterAndThrownEndAndTheBestIsStored)
{
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    desktoptest::ChildProcess program(QUELVANE_PROGRAM, server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
    ASSERT_TRUE(program.started());
    const auto window = desktoptest::findWindow(server, "Quelvane");
    ASSERT_TRUE(window) << program.stderrText();
    ASSERT_TRUE(desktoptest::focusWindow(server, *window));
    const auto geometry = desktoptest::windowGeometry(server, *window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 480);
    EXPECT_EQ(geometry->height, 720);
    const auto title = desktoptest::screenshot(server, *window);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->pixel(5, bannerTop), bannerEdge) << "the title's banner";

    // Each round: Enter starts a run (or, on a planet, throws), and Space throws at once, which
    // from the first planet goes straight up from its left. About one throw in three reaches
    // the planet above; the next press throws from there, and such a run ends with points.
    const std::string scoreFile = dataHome.file("Quorbel/Quelvane.score");
    std::optional<std::string> score;
    for (int round = 0; round < 40 && !score; ++round) {
        ASSERT_TRUE(desktoptest::pressKeys(server, {"Return", "space"}));
        score = testsupport::waitForFile(scoreFile, 2500ms);
    }
    ASSERT_TRUE(score) << "no run ever scored";
    EXPECT_TRUE(std::regex_match(*score, std::regex("[1-9][0-9]*\r\n"))) << *score;

    ASSERT_TRUE(program.signal(SIGTERM));
    EXPECT_EQ(program.waitForExit(10s), 0);
    EXPECT_EQ(program.stderrText(), "");
}

}  // namespace
