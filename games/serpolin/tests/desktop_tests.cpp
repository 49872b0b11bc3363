// The real Serpolin program on a private X server: Enter starts a game, the snake left alone
// runs into the right-hand wall on the step rhythm, and SIGTERM ends the program cleanly; and
// without a display, the one line it says before it gives up.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/color.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A pixel of the banner's band clear of its texts: the title and game-over screens show it,
// play does not.
constexpr int bandX = 25;
constexpr int bandY = 300;
constexpr platform::Color bandColor = platform::rgb(20, 34, 26);

// From (12, 10) heading right the twelfth step leaves the board; at level 1 a step comes on the
// first 10 ms timer message at least 150 ms after the last.
constexpr auto fatalStepEarliest = 12 * 150ms;
constexpr auto fatalStepLatest = 12 * 160ms;
// What a busy machine may add to that before the screen shows it.
constexpr auto lateness = 1500ms;

struct Sample {
    Clock::time_point start;  // the screenshot was begun
    Clock::time_point end;    // and done
    bool banner;
};

std::optional<Sample> sample(const desktoptest::XvfbServer& server, desktoptest::WindowId window)
{
    const auto start = Clock::now();
    const auto shot = desktoptest::screenshot(server, window);
    if (!shot) return std::nullopt;
    return Sample{start, Clock::now(), shot->pixel(bandX, bandY) == bandColor};
}

TEST(SerpolinDesktop, EnterStartsAGameThatEndsAtTheWallAndSigtermEndsTheProgram)
{
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    desktoptest::ChildProcess program(SERPOLIN_PROGRAM, server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
    ASSERT_TRUE(program.started());
    const auto window = desktoptest::findWindow(server, "Serpolin");
    ASSERT_TRUE(window) << program.stderrText();
    ASSERT_TRUE(desktoptest::focusWindow(server, *window));
    const auto geometry = desktoptest::windowGeometry(server, *window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 664);
    EXPECT_EQ(geometry->height, 628);
    EXPECT_EQ(desktoptest::windowClass(server, *window), (std::vector<std::string>{"Serpolin", "Serpolin"}));
    const auto title = sample(server, *window);
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->banner) << "the title screen shows its banner";

    const auto enterSent = Clock::now();
    ASSERT_TRUE(desktoptest::pressKeys(server, {"Return"}));
    std::optional<Sample> lastInPlay;
    std::optional<Sample> firstOver;
    while (!firstOver && Clock::now() - enterSent < fatalStepLatest + 2 * lateness) {
        const auto next = sample(server, *window);
        ASSERT_TRUE(next) << "no screenshot";
        if (!next->banner) {
            lastInPlay = next;
        } else if (lastInPlay) {
            firstOver = next;
        }
    }
    ASSERT_TRUE(lastInPlay) << "the game never showed without its banner";
    ASSERT_TRUE(firstOver) << "the game did not end by itself";
    // The game ended between the last screenshot in play and the first one of the end.
    EXPECT_GE(firstOver->end - enterSent, fatalStepEarliest);
    EXPECT_LE(lastInPlay->start - enterSent, fatalStepLatest + lateness);

    ASSERT_TRUE(program.signal(SIGTERM));
    EXPECT_EQ(program.waitForExit(10s), 0);
    EXPECT_EQ(program.stderrText(), "");
}

TEST(SerpolinDesktop, WithoutADisplayExitsWithOneAfterOneLineOnStandardError)
{
    desktoptest::ChildProcess program(SERPOLIN_PROGRAM,
                                      desktoptest::environmentWith({}, {"DISPLAY", "WAYLAND_DISPLAY"}));
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.waitForExit(10s), 1);
    const std::string error = program.stderrText();
    EXPECT_TRUE(error.starts_with("Serpolin: cannot open a window: ")) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    EXPECT_EQ(program.stdoutText(), "");
}

}  // namespace
