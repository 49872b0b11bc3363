// The real Trundik program on a private X server: Enter starts a two-player match, the first
// tank turned round and firing at the wall behind it loses five rounds to its own shells, the
// match's banner shows, no score file appears anywhere, and SIGTERM ends the program with 0.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/color.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

// A pixel of the banner's fill clear of its texts, and the colour round the arena there when
// no banner shows.
constexpr int bannerX = 5;
constexpr int bannerY = 222;
constexpr platform::Color bannerColor = platform::rgb(16, 30, 20);
constexpr platform::Color backdropColor = platform::rgb(10, 14, 12);

std::optional<platform::Color> bannerPixel(const desktoptest::XvfbServer& server, desktoptest::WindowId window)
{
    const auto shot = desktoptest::screenshot(server, window);
    if (!shot) return std::nullopt;
    return shot->pixel(bannerX, bannerY);
}

// Everything under root whose name says it belongs to the score store.
std::vector<std::string> scoreFilesUnder(const std::string& root)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (name == "Quorbel" || name.find(".score") != std::string::npos) found.push_back(entry.path().string());
    }
    return found;
}

TEST(TrundikDesktop, AMatchPlayedToItsEndLeavesNoScoreFileAndSigtermEndsIt)
{
    testsupport::TemporaryFolder root;
    for (const char* folder : {"data", "home", "config", "state", "cache"}) std::filesystem::create_directory(root.file(folder));
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    desktoptest::ChildProcess program(
        TRUNDIK_PROGRAM, server.environment({"XDG_DATA_HOME=" + root.file("data"), "HOME=" + root.file("home"),
                                             "XDG_CONFIG_HOME=" + root.file("config"),
                                             "XDG_STATE_HOME=" + root.file("state"),
                                             "XDG_CACHE_HOME=" + root.file("cache")}));
    ASSERT_TRUE(program.started());
    const auto window = desktoptest::findWindow(server, "Trundik");
    ASSERT_TRUE(window) << program.stderrText();
    ASSERT_TRUE(desktoptest::focusWindow(server, *window));
    const auto geometry = desktoptest::windowGeometry(server, *window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 800);
    EXPECT_EQ(geometry->height, 600);
    EXPECT_EQ(bannerPixel(server, *window), bannerColor) << "the title shows its banner";

    ASSERT_TRUE(desktoptest::pressKeys(server, {"Right", "Return"}));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(bannerPixel(server, *window), backdropColor) << "Enter starts the match";

    // Every round starts with the first tank facing right from beside the left wall: A held for
    // a second turns it round, and its shell comes back off that wall into it. The second tank
    // scores each time.
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(desktoptest::holdKey(server, "a", 1000ms));
        ASSERT_TRUE(desktoptest::pressKeys(server, {"space"}));
        std::this_thread::sleep_for(2300ms);
    }
    std::optional<platform::Color> end;
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         std::chrono::steady_clock::now() < deadline && end != bannerColor; std::this_thread::sleep_for(100ms))
        end = bannerPixel(server, *window);
    EXPECT_EQ(end, bannerColor) << "the match's banner after five lost rounds";

    ASSERT_TRUE(program.signal(SIGTERM));
    EXPECT_EQ(program.waitForExit(10s), 0);
    EXPECT_EQ(program.stderrText(), "");
    EXPECT_EQ(scoreFilesUnder(root.path()), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_empty(root.file("data")));
}

}  // namespace
