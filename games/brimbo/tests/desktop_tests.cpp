// The real Brimbo program on a private X server: Enter starts a game, hard drops one after
// another end it and leave its score in the per-user data folder, SIGTERM closes the program;
// and a held Left runs the piece to the wall on the game's own repeat and lets go at its release.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/color.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;

// The well's inside spans x 20 to 320 in columns of 30 px; the piece appears in the hidden row
// shown just above it (y 10 to 40) and falls a row a second at first.
constexpr int wellLeft = 20;
constexpr int wellRight = 320;
constexpr int cellSize = 30;
// The body colours of the seven pieces.
const std::vector<platform::Color> pieceColors = {
    platform::rgb(80, 215, 240), platform::rgb(250, 215, 70), platform::rgb(175, 100, 235), platform::rgb(110, 215, 100),
    platform::rgb(240, 85, 95),  platform::rgb(75, 120, 240), platform::rgb(250, 150, 60),
};
// The banner's top edge on the game-over screen, in the accent colour.
constexpr int bannerEdgeY = 245;
constexpr platform::Color accent = platform::rgb(255, 205, 70);

// A started program whose window has the focus, on a server of its own.
struct RunningBrimbo {
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    std::optional<desktoptest::ChildProcess> program;
    std::optional<desktoptest::WindowId> window;

    // Fails the test when the window does not come up with the focus.
    void start()
    {
        ASSERT_TRUE(server.running()) << server.error();
        program.emplace(BRIMBO_PROGRAM, server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
        ASSERT_TRUE(program->started());
        window = desktoptest::findWindow(server, "Brimbo");
        ASSERT_TRUE(window) << program->stderrText();
        ASSERT_TRUE(desktoptest::focusWindow(server, *window));
    }

    void stop()
    {
        ASSERT_TRUE(program->signal(SIGTERM));
        EXPECT_EQ(program->waitForExit(10s), 0);
        EXPECT_EQ(program->stderrText(), "");
    }
};

// The leftmost well column that shows a piece's body colour at the middle of a cell, from the
// row above the well down: where the falling piece is (nothing else is locked yet).
std::optional<int> leftmostPieceColumn(const platform::Canvas& shot)
{
    for (int column = 0; column < (wellRight - wellLeft) / cellSize; ++column) {
        for (int y = 25; y < 640; y += cellSize) {
            const platform::Color c = shot.pixel(wellLeft + column * cellSize + cellSize / 2, y);
            if (std::find(pieceColors.begin(), pieceColors.end(), c) != pieceColors.end()) return column;
        }
    }
    return std::nullopt;
}

TEST(BrimboDesktop, EnterStartsAndHardDropsEndTheGameWithItsScoreStored)
{
    RunningBrimbo brimbo;
    ASSERT_NO_FATAL_FAILURE(brimbo.start());
    const auto geometry = desktoptest::windowGeometry(brimbo.server, *brimbo.window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 520);
    EXPECT_EQ(geometry->height, 660);
    EXPECT_EQ(desktoptest::windowClass(brimbo.server, *brimbo.window), (std::vector<std::string>{"Brimbo", "Brimbo"}));

    ASSERT_TRUE(desktoptest::pressKeys(brimbo.server, {"Return"}));
    std::this_thread::sleep_for(300ms);
    const auto playing = desktoptest::screenshot(brimbo.server, *brimbo.window);
    ASSERT_TRUE(playing);
    EXPECT_TRUE(leftmostPieceColumn(*playing)) << "no piece after Enter";

    // Every piece straight down the middle: the stack reaches the top within a few dozen.
    const std::string scoreFile = brimbo.dataHome.file("Quorbel/Brimbo.score");
    std::optional<std::string> score;
    for (int drop = 0; drop < 60 && !score; ++drop) {
        ASSERT_TRUE(desktoptest::pressKeys(brimbo.server, {"space"}));
        std::this_thread::sleep_for(40ms);
        if (std::string content = testsupport::fileContent(scoreFile); !content.empty()) score = content;
    }
    if (!score) score = testsupport::waitForFile(scoreFile, 10s);
    ASSERT_TRUE(score) << "no score file after sixty hard drops";
    EXPECT_TRUE(std::regex_match(*score, std::regex("[1-9][0-9]*\r\n"))) << *score;

    std::this_thread::sleep_for(200ms);
    if (const auto shot = desktoptest::screenshot(brimbo.server, *brimbo.window)) {
        EXPECT_EQ(shot->pixel(5, bannerEdgeY), accent) << "the game-over banner";
    } else {
        ADD_FAILURE() << "no screenshot";
    }
    brimbo.stop();
}

// Left held from the start runs the piece into the wall, a column at once and then on the
// game's own repeat; let go, it no longer pulls: one tap of Right moves the piece a column and
// it stays there.
TEST(BrimboDesktop, AHeldLeftRunsThePieceToTheWallAndStopsAtItsRelease)
{
    RunningBrimbo brimbo;
    ASSERT_NO_FATAL_FAILURE(brimbo.start());
    ASSERT_TRUE(desktoptest::pressKeys(brimbo.server, {"Return"}));
    // After the first row of falling every cell of the piece shows, its top row just above the well.
    std::this_thread::sleep_for(1100ms);
    ASSERT_TRUE(desktoptest::keyDown(brimbo.server, "Left"));
    std::this_thread::sleep_for(600ms);
    const auto held = desktoptest::screenshot(brimbo.server, *brimbo.window);
    ASSERT_TRUE(desktoptest::keyUp(brimbo.server, "Left"));
    ASSERT_TRUE(held);
    EXPECT_EQ(leftmostPieceColumn(*held), 0) << "at the wall";

    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(desktoptest::pressKeys(brimbo.server, {"Right"}));
    std::this_thread::sleep_for(500ms);
    const auto released = desktoptest::screenshot(brimbo.server, *brimbo.window);
    ASSERT_TRUE(released);
    EXPECT_EQ(leftmostPieceColumn(*released), 1) << "one column off the wall, and not pulled back";
    brimbo.stop();
}

}  // namespace
