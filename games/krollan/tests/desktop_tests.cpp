// The real Krollan program on a private X server: Enter starts a run, a turret held turning
// and firing scores until the meteors wear the shield away, the score file holds the digits and
// CR LF, the turret follows the mouse, and SIGTERM ends the program with 0.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "platform/color.h"
#include "testing/temporary_folder.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr platform::Color accent = platform::rgb(100, 160, 255);
constexpr platform::Color turret = platform::rgb(225, 232, 250);
// The top edge of the three-line banner of the title and game-over screens.
constexpr int bannerEdgeY = 275;

bool bannerShown(const platform::Canvas& shot) { return shot.pixel(5, bannerEdgeY) == accent; }

struct Session {
    testsupport::TemporaryFolder dataHome;
    desktoptest::XvfbServer server;
    std::optional<desktoptest::ChildProcess> program;
    std::optional<desktoptest::WindowId> window;

    // Starts the program and gives its window the focus; false, after a failure, when it cannot.
    bool start()
    {
        if (!server.running()) {
            ADD_FAILURE() << server.error();
            return false;
        }
        program.emplace(KROLLAN_PROGRAM, server.environment({"XDG_DATA_HOME=" + dataHome.path()}));
        window = desktoptest::findWindow(server, "Krollan");
        if (!window) {
            ADD_FAILURE() << "no window: " << program->stderrText();
            return false;
        }
        return desktoptest::focusWindow(server, *window);
    }

    void end()
    {
        ASSERT_TRUE(program->signal(SIGTERM));
        EXPECT_EQ(program->waitForExit(10s), 0);
        EXPECT_EQ(program->stderrText(), "");
    }
};

TEST(KrollanDesktop, ARunTurningAndFiringEndsWithItsScoreSavedAndSigtermEndsTheProgram)
{
    Session session;
    ASSERT_TRUE(session.start());
    const auto geometry = desktoptest::windowGeometry(session.server, *session.window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 720);
    EXPECT_EQ(geometry->height, 720);
    const auto title = desktoptest::screenshot(session.server, *session.window);
    ASSERT_TRUE(title);
    EXPECT_TRUE(bannerShown(*title)) << "the title screen shows its banner";

    ASSERT_TRUE(desktoptest::pressKeys(session.server, {"Return"}));
    std::this_thread::sleep_for(300ms);
    const auto playing = desktoptest::screenshot(session.server, *session.window);
    ASSERT_TRUE(playing);
    EXPECT_FALSE(bannerShown(*playing)) << "no banner during a run";

    // A turret that sweeps round and round while it fires hits some meteors and lets others
    // through. A run that scored nothing saves nothing: then Enter plays again, the keys still
    // held.
    ASSERT_TRUE(desktoptest::keyDown(session.server, "Right"));
    ASSERT_TRUE(desktoptest::keyDown(session.server, "space"));
    const std::string scoreFile = session.dataHome.file("Quorbel/Krollan.score");
    std::optional<std::string> score;
    for (const auto deadline = Clock::now() + 150s; !score && Clock::now() < deadline;
         std::this_thread::sleep_for(250ms)) {
        if (const auto saved = testsupport::waitForFile(scoreFile, 0s)) score = saved;
        const auto shot = desktoptest::screenshot(session.server, *session.window);
        if (score || !shot || !bannerShown(*shot)) continue;
        // The run may have ended with its best between the look at the file and the screenshot.
        score = testsupport::waitForFile(scoreFile, 0s);
        if (!score) desktoptest::pressKeys(session.server, {"Return"});
    }
    ASSERT_TRUE(score) << "no score file after the runs";
    EXPECT_TRUE(std::regex_match(*score, std::regex("[1-9][0-9]*\r\n"))) << *score;
    std::this_thread::sleep_for(300ms);
    const auto over = desktoptest::screenshot(session.server, *session.window);
    ASSERT_TRUE(over);
    EXPECT_TRUE(bannerShown(*over)) << "the game-over banner";
    session.end();
}

TEST(KrollanDesktop, TheTurretFollowsTheMouse)
{
    Session session;
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(desktoptest::pressKeys(session.server, {"Return"}));
    struct Case {
        const char* name;
        int pointerX, pointerY;
        int muzzleX, muzzleY;  // just inside the barrel's end, 76 px from the centre (360, 390)
    };
    const Case cases[] = {
        {"right", 700, 390, 434, 390},
        {"below", 360, 700, 360, 464},
        {"left", 20, 390, 285, 390},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(desktoptest::movePointer(session.server, *session.window, c.pointerX, c.pointerY));
        std::optional<platform::Canvas> shot;
        for (const auto deadline = Clock::now() + 5s; Clock::now() < deadline; std::this_thread::sleep_for(50ms)) {
            shot = desktoptest::screenshot(session.server, *session.window);
            if (shot && shot->pixel(c.muzzleX, c.muzzleY) == turret) break;
        }
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->pixel(c.muzzleX, c.muzzleY), turret);
    }
    session.end();
}

TEST(KrollanDesktop, HeldLeftTurnsTheTurretUntilItsRelease)
{
    Session session;
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(desktoptest::pressKeys(session.server, {"Return"}));
    std::this_thread::sleep_for(200ms);
    // From straight up, 200 degrees a second: somewhere past the left by the release.
    ASSERT_TRUE(desktoptest::keyDown(session.server, "Left"));
    std::this_thread::sleep_for(400ms);
    ASSERT_TRUE(desktoptest::keyUp(session.server, "Left"));
    std::this_thread::sleep_for(200ms);
    const auto first = desktoptest::screenshot(session.server, *session.window);
    std::this_thread::sleep_for(600ms);
    const auto later = desktoptest::screenshot(session.server, *session.window);
    ASSERT_TRUE(first && later);
    // The turret stands still after the release: its ring of pixels round the planet is the
    // same in both pictures, and the barrel is no longer straight up.
    for (int degrees = 0; degrees < 360; degrees += 2) {
        const double radians = degrees * 3.141592653589793 / 180;
        const int x = static_cast<int>(360 + 70 * std::cos(radians));
        const int y = static_cast<int>(390 + 70 * std::sin(radians));
        ASSERT_EQ(first->pixel(x, y) == turret, later->pixel(x, y) == turret) << degrees;
    }
    EXPECT_NE(first->pixel(360, 320), turret);
    session.end();
}

}  // namespace
