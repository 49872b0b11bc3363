// The real Fizzarn program on a private X server: Enter starts a game; blasts clicked in the
// field pop bubbles until the tries run out, which leaves the score in the
// per-user data folder; the held arrows move the crosshair until they are let go; SIGTERM ends
// the program.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "platform/color.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

// The banner's edge on the title and game-over screens, and the crosshair's colour.
constexpr platform::Color bannerEdge = platform::rgb(255, 120, 190);
constexpr int bannerTop = 185;
constexpr platform::Color crosshairColor = platform::rgb(250, 235, 245);

struct Running {
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    std::optional<desktoptest::ChildProcess> program;
    std::optional<desktoptest::WindowId> window;

    bool start()
    {
        if (!server.running()) return false;
        program.emplace(FIZZARN_PROGRAM, server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
        if (!program->started()) return false;
        window = desktoptest::findWindow(server, "Fizzarn");
        return window && desktoptest::focusWindow(server, *window);
    }
};

// The left end of the crosshair's horizontal arm inside the field, or nothing.
std::optional<int> crosshairLeft(const platform::Canvas& shot)
{
    for (int y = 60; y < 520; ++y) {
        for (int x = 20; x < 700; ++x) {
            if (shot.pixel(x, y) == crosshairColor && shot.pixel(x + 7, y) == crosshairColor) return x;
        }
    }
    return std::nullopt;
}

TEST(FizzarnDesktop, ClickedBlastsEndAGameWhoseScoreIsStored)
{
    Running run;
    ASSERT_TRUE(run.start()) << run.server.error();
    const auto geometry = desktoptest::windowGeometry(run.server, *run.window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 720);
    EXPECT_EQ(geometry->height, 540);
    const auto title = desktoptest::screenshot(run.server, *run.window);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->pixel(5, bannerTop), bannerEdge) << "the title's banner";

    // A try takes the blast's 1.65 s and the outcome's 1.6 s. Every third blast goes off in the
    // middle, among the bubbles; the others in a corner of the field, where they mostly miss,
    // so that the tries run out. A click at game over starts the next game, until one scored.
    ASSERT_TRUE(desktoptest::pressKeys(run.server, {"Return"}));
    const std::string scoreFile = run.dataHome.file("Quorbel/Fizzarn.score");
    std::optional<std::string> score;
    for (int round = 0; round < 60 && !score; ++round) {
        const bool middle = round % 3 == 0;
        ASSERT_TRUE(desktoptest::click(run.server, *run.window, middle ? 360 : 22, middle ? 290 : 62));
        score = testsupport::waitForFile(scoreFile, 3500ms);
    }
    ASSERT_TRUE(score) << "no game ever ended with points";
    EXPECT_TRUE(std::regex_match(*score, std::regex("[1-9][0-9]*\r\n"))) << *score;
    const auto over = desktoptest::screenshotOnceShown(
        run.server, *run.window, [](const platform::Canvas& shot) { return shot.pixel(5, bannerTop) == bannerEdge; },
        3s);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->pixel(5, bannerTop), bannerEdge) << "the game-over banner";

    ASSERT_TRUE(run.program->signal(SIGTERM));
    EXPECT_EQ(run.program->waitForExit(10s), 0);
    EXPECT_EQ(run.program->stderrText(), "");
}

TEST(FizzarnDesktop, TheCrosshairMovesWhileAnArrowIsHeldAndStopsWhenItIsLetGo)
{
    Running run;
    ASSERT_TRUE(run.start()) << run.server.error();
    ASSERT_TRUE(desktoptest::pressKeys(run.server, {"Return"}));
    std::this_thread::sleep_for(300ms);
    const auto before = desktoptest::screenshot(run.server, *run.window);
    ASSERT_TRUE(before);
    const std::optional<int> start = crosshairLeft(*before);
    ASSERT_TRUE(start) << "no crosshair";

    // Held for 0.4 s it goes about 128 px at 320 px/s, through the desktop's key repeats.
    ASSERT_TRUE(desktoptest::holdKey(run.server, "Right", 400ms));
    std::this_thread::sleep_for(200ms);
    const auto released = desktoptest::screenshot(run.server, *run.window);
    ASSERT_TRUE(released);
    const std::optional<int> stopped = crosshairLeft(*released);
    ASSERT_TRUE(stopped);
    EXPECT_GT(*stopped - *start, 60);
    EXPECT_LT(*stopped - *start, 250);
    std::this_thread::sleep_for(500ms);
    const auto later = desktoptest::screenshot(run.server, *run.window);
    ASSERT_TRUE(later);
    EXPECT_EQ(crosshairLeft(*later), stopped) << "it went on after the key was let go";

    ASSERT_TRUE(run.program->signal(SIGTERM));
    EXPECT_EQ(run.program->waitForExit(10s), 0);
}

}  // namespace
