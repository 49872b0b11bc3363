// The real Zentrop program on a private X server: a run played with Space ends by itself and
// leaves its score in the per-user data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

std::optional<std::string> fileContent(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Waits for path to hold a whole score, digits and CR LF, which the store writes in one step.
std::optional<std::string> waitForScore(const std::string& path, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto content = fileContent(path)) return content;
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

TEST(ZentropDesktop, ARunLeftAloneCrashesAndStoresItsScore)
{
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    std::vector<std::string> environment = server.environment();
    std::erase_if(environment, [](const std::string& entry) { return entry.starts_with("XDG_DATA_HOME="); });
    environment.push_back("XDG_DATA_HOME=" + dataHome.path());

    desktoptest::ChildProcess program(ZENTROP_PROGRAM, environment);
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
    const auto score = waitForScore(scoreFile, 60s);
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
