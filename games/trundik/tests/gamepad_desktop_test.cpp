// Two virtual gamepads drive the two tanks: the game runs in this test's own process on a private
// X server, where SDL's virtual game controllers can reach it. The first pad plugged in drives
// the first tank, the second the second, and each drives only its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "framework/shell.h"
#include "games/trundik/trundik.h"
#include "games/trundik/trundik_arena.h"
#include "games/trundik/trundik_game.h"
#include "platform/sdl/virtual_gamepad.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"
#include "testing/gamepad_desktop.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using Button = platform::VirtualGamepad::Button;
using namespace trundik;

using desktoptest::tap;

TEST(TrundikGamepads, EachPadDrivesItsOwnTank)
{
    desktoptest::GamepadDesktop desktop("Trundik");
    ASSERT_TRUE(desktop.server.running()) << desktop.server.error();
    ASSERT_TRUE(desktop.display) << desktop.reason;
    desktoptest::XvfbServer& server = desktop.server;
    std::unique_ptr<platform::Display>& display = desktop.display;
    platform::VirtualGamepad first;
    ASSERT_TRUE(first.plugged());
    platform::VirtualGamepad second;
    ASSERT_TRUE(second.plugged());

    Trundik game(7);
    std::thread players([&] {
        const auto window = desktoptest::findWindow(server, "Trundik");
        if (!window || !desktoptest::focusWindow(server, *window)) {
            ADD_FAILURE() << "no Trundik window with the focus";
            return;
        }
        std::this_thread::sleep_for(300ms);
        tap(second, Button::dpadRight);  // either pad chooses two players
        tap(first, Button::a);           // and starts
        std::this_thread::sleep_for(200ms);
        // Both at once: the first drives forward, the second turns, for half a second.
        first.press(Button::dpadUp);
        second.press(Button::dpadLeft);
        std::this_thread::sleep_for(500ms);
        first.release(Button::dpadUp);
        second.release(Button::dpadLeft);
        std::this_thread::sleep_for(300ms);
        desktoptest::closeWindow(server, *window);
    });
    EXPECT_EQ(gamecore::runGame(*display, caption, canvasWidth, canvasHeight, game), 0);
    players.join();
    EXPECT_EQ(game.phase, Phase::playing);
    EXPECT_EQ(game.mode, Mode::twoPlayers);
    const Tank start0 = startingTank(0);
    const Tank start1 = startingTank(1);
    // Half a second at 120 px/s, give or take the frames between the presses and the releases.
    EXPECT_NEAR(game.tanks[0].centre.x - start0.centre.x, 60, 20);
    EXPECT_DOUBLE_EQ(game.tanks[0].heading, start0.heading);
    EXPECT_EQ(game.tanks[1].centre, start1.centre);
    constexpr double pi = 3.141592653589793;
    EXPECT_NEAR(std::remainder(game.tanks[1].heading - start1.heading, 2 * pi), -pi / 2, 0.4)
        << "the second pad's left turned the second tank by about 90° to its left";
}

}  // namespace
