// The real Mirkolt program on a private X server: Enter starts a run, a lantern left standing
// burns out and the run's score reaches the score file, held arrows walk until they are let up,
// SIGTERM ends the program cleanly; without a display, the one line it says before it gives up;
// and the game played with a gamepad alone, in this test's own process, where SDL's virtual
// game controller can reach it.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "framework/shell.h"
#include "games/mirkolt/mirkolt.h"
#include "games/mirkolt/mirkolt_drawing.h"
#include "platform/color.h"
#include "platform/sdl/virtual_gamepad.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"
#include "testing/gamepad_desktop.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A pixel of the title and game-over banner clear of its texts, and its colour.
constexpr int bannerX = 5;
constexpr int bannerY = 212;
constexpr platform::Color bannerColor = platform::rgb(26, 20, 38);
// 100 units of oil at 1.5 a second, and what a busy machine may add.
constexpr auto burnTime = 67s;
constexpr auto lateness = 20s;

// The middle of the lantern's core, a colour found nowhere else on the screen, from a screenshot;
// nothing while it blinks out of sight.
std::optional<std::pair<int, int>> lanternOn(const desktoptest::XvfbServer& server, desktoptest::WindowId window)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto shot = desktoptest::screenshot(server, window);
        if (!shot) return std::nullopt;
        long sumX = 0, sumY = 0, count = 0;
        for (int y = mirkolt::mazeTop; y < mirkolt::mazeBottom; ++y) {
            for (int x = mirkolt::mazeLeft; x < mirkolt::mazeRight; ++x) {
                if (shot->pixel(x, y) != mirkolt::lanternCore) continue;
                sumX += x;
                sumY += y;
                ++count;
            }
        }
        if (count > 0) return std::pair{static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
        std::this_thread::sleep_for(60ms);
    }
    return std::nullopt;
}

// The program on a server of its own with a data folder of its own, its window focused.
class MirkoltDesktop : public ::testing::Test {
protected:
    void start()
    {
        ASSERT_TRUE(server.running()) << server.error();
        program.emplace(MIRKOLT_PROGRAM, server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
        ASSERT_TRUE(program->started());
        window = desktoptest::findWindow(server, "Mirkolt");
        ASSERT_TRUE(window) << program->stderrText();
        ASSERT_TRUE(desktoptest::focusWindow(server, *window));
    }

    bool bannerShown() const
    {
        const auto shot = desktoptest::screenshot(server, *window);
        return shot && shot->pixel(bannerX, bannerY) == bannerColor;
    }

    // Waits up to timeout for the banner to be shown (or gone).
    bool waitForBanner(bool shown, std::chrono::milliseconds timeout) const
    {
        for (const auto end = Clock::now() + timeout; Clock::now() < end; std::this_thread::sleep_for(50ms)) {
            if (bannerShown() == shown) return true;
        }
        return false;
    }

    std::optional<std::pair<int, int>> lantern() const { return lanternOn(server, *window); }

    void stop()
    {
        ASSERT_TRUE(program->signal(SIGTERM));
        EXPECT_EQ(program->waitForExit(10s), 0);
        EXPECT_EQ(program->stderrText(), "");
    }

    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    std::optional<desktoptest::ChildProcess> program;
    std::optional<desktoptest::WindowId> window;
};

TEST_F(MirkoltDesktop, EnterStartsARunWhoseBurntOutLanternStoresItsScore)
{
    // A stored best below zero, so that even a run that never reaches an exit beats it.
    std::filesystem::create_directories(dataHome.path() + "/Quorbel");
    std::ofstream(dataHome.path() + "/Quorbel/Mirkolt.score", std::ios::binary) << "-1\r\n";
    ASSERT_NO_FATAL_FAILURE(start());
    const auto geometry = desktoptest::windowGeometry(server, *window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 736);
    EXPECT_EQ(geometry->height, 576);
    EXPECT_TRUE(waitForBanner(true, 5s)) << "the title screen shows its banner";

    ASSERT_TRUE(desktoptest::pressKeys(server, {"Return"}));
    EXPECT_TRUE(waitForBanner(false, 5s)) << "Enter started a run";
    // Left standing in its corner, the lantern burns out, sooner if a ghost finds it.
    const std::string scoreFile = dataHome.path() + "/Quorbel/Mirkolt.score";
    std::optional<std::string> score;
    for (const auto end = Clock::now() + burnTime + lateness; Clock::now() < end; std::this_thread::sleep_for(250ms)) {
        score = testsupport::waitForFile(scoreFile, 0ms);
        if (score && *score != "-1\r\n") break;
    }
    ASSERT_TRUE(score);
    EXPECT_EQ(*score, "0\r\n");
    EXPECT_TRUE(waitForBanner(true, 5s)) << "the game-over banner";
    stop();
}

// The desktop's own key repeat plays no part: the lantern walks from its corner while the keys
// are held, and stops at the next cell once they are let up.
TEST_F(MirkoltDesktop, HeldArrowsWalkAndReleasedTheyStop)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(desktoptest::pressKeys(server, {"Return"}));
    ASSERT_TRUE(waitForBanner(false, 5s));
    const auto home = lantern();
    ASSERT_TRUE(home);
    // The centre of the top-left cell, to the pixel.
    EXPECT_NEAR(home->first, 48, 1);
    EXPECT_NEAR(home->second, 80, 1);

    // The start cell is open to the right or downwards, or both: one of them walks.
    ASSERT_TRUE(desktoptest::keyDown(server, "Down"));
    ASSERT_TRUE(desktoptest::keyDown(server, "Right"));
    std::this_thread::sleep_for(700ms);
    ASSERT_TRUE(desktoptest::keyUp(server, "Right"));
    ASSERT_TRUE(desktoptest::keyUp(server, "Down"));
    std::this_thread::sleep_for(500ms);
    const auto stopped = lantern();
    ASSERT_TRUE(stopped);
    EXPECT_GE(std::abs(stopped->first - home->first) + std::abs(stopped->second - home->second), 30) << "no walk";
    std::this_thread::sleep_for(600ms);
    const auto later = lantern();
    ASSERT_TRUE(later);
    EXPECT_EQ(*later, *stopped) << "still walking after the keys came up";
    stop();
}

TEST(MirkoltDesktopStart, WithoutADisplayExitsWithOneAfterOneLineOnStandardError)
{
    desktoptest::ChildProcess program(MIRKOLT_PROGRAM, desktoptest::environmentWith({}, {"DISPLAY", "WAYLAND_DISPLAY"}));
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.waitForExit(10s), 1);
    const std::string error = program.stderrText();
    EXPECT_TRUE(error.starts_with("Mirkolt: cannot open a window: ")) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    EXPECT_EQ(program.stdoutText(), "");
}

using Button = platform::VirtualGamepad::Button;

using desktoptest::tap;

TEST(MirkoltGamepad, AStartsTheDpadHeldWalksAndStartPauses)
{
    desktoptest::GamepadDesktop desktop("Mirkolt");
    ASSERT_TRUE(desktop.server.running()) << desktop.server.error();
    ASSERT_TRUE(desktop.display) << desktop.reason;
    desktoptest::XvfbServer& server = desktop.server;
    std::unique_ptr<platform::Display>& display = desktop.display;
    platform::VirtualGamepad pad;
    ASSERT_TRUE(pad.plugged());

    mirkolt::Mirkolt game(12);
    std::optional<std::pair<int, int>> released;
    std::optional<std::pair<int, int>> later;
    std::thread player([&] {
        const auto window = desktoptest::findWindow(server, "Mirkolt");
        if (!window || !desktoptest::focusWindow(server, *window)) {
            ADD_FAILURE() << "no Mirkolt window with the focus";
            return;
        }
        std::this_thread::sleep_for(300ms);
        tap(pad, Button::a);
        std::this_thread::sleep_for(300ms);
        // (0, 0) is open to the right or downwards: one of the two walks.
        pad.press(Button::dpadDown);
        pad.press(Button::dpadRight);
        std::this_thread::sleep_for(700ms);
        pad.release(Button::dpadRight);
        pad.release(Button::dpadDown);
        std::this_thread::sleep_for(500ms);
        released = lanternOn(server, *window);
        std::this_thread::sleep_for(500ms);
        later = lanternOn(server, *window);
        tap(pad, Button::start);
        std::this_thread::sleep_for(200ms);
        desktoptest::closeWindow(server, *window);
    });
    EXPECT_EQ(gamecore::runGame(*display, "Mirkolt", mirkolt::canvasWidth, mirkolt::canvasHeight, game), 0);
    player.join();

    EXPECT_EQ(game.state, mirkolt::LanternState::Paused) << "Start pauses";
    EXPECT_NE(game.player.cell, (mirkolt::Cell{0, 0})) << "the D-pad walked";
    EXPECT_FALSE(game.player.heading) << "and let go, it stopped";
    ASSERT_TRUE(released);
    ASSERT_TRUE(later);
    EXPECT_EQ(*released, *later);
}

}  // namespace
