// Dorvex played with a gamepad alone: A starts a game and launches the ball, the D-pad moves the
// paddle while held and stops with its release, Start pauses. The game runs in this test's own
// process on a private X server, where SDL's virtual game controller can reach it.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "framework/shell.h"
#include "games/dorvex/dorvex.h"
#include "games/dorvex/tests/window_reading.h"
#include "platform/sdl/virtual_gamepad.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"
#include "testing/gamepad_desktop.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using Button = platform::VirtualGamepad::Button;
using namespace dorvex;

using namespace dorvextest;

using desktoptest::tap;

TEST(DorvexGamepad, APadAloneStartsMovesLaunchesAndPauses)
{
    desktoptest::GamepadDesktop desktop("Dorvex");
    ASSERT_TRUE(desktop.server.running()) << desktop.server.error();
    ASSERT_TRUE(desktop.display) << desktop.reason;
    desktoptest::XvfbServer& server = desktop.server;
    std::unique_ptr<platform::Display>& display = desktop.display;
    platform::VirtualGamepad pad;
    ASSERT_TRUE(pad.plugged());

    Dorvex game(3);
    // What the window shows at each step, seen from the player's thread as a person sees it.
    std::optional<platform::Color> banner;
    std::optional<int> startX, stoppedX, laterX;
    std::optional<platform::Color> paused;
    std::thread player([&] {
        const auto window = desktoptest::findWindow(server, "Dorvex");
        if (!window || !desktoptest::focusWindow(server, *window)) {
            ADD_FAILURE() << "no Dorvex window with the focus";
            return;
        }
        std::this_thread::sleep_for(300ms);
        tap(pad, Button::a);
        std::this_thread::sleep_for(100ms);
        banner = pixel(server, *window, panelX, panelY);
        startX = paddleCentre(server, *window);
        pad.press(Button::dpadLeft);
        std::this_thread::sleep_for(150ms);
        pad.release(Button::dpadLeft);
        std::this_thread::sleep_for(150ms);
        stoppedX = paddleCentre(server, *window);
        std::this_thread::sleep_for(300ms);
        laterX = paddleCentre(server, *window);
        tap(pad, Button::start);
        std::this_thread::sleep_for(100ms);
        paused = pixel(server, *window, panelX, panelY);
        desktoptest::closeWindow(server, *window);
    });
    EXPECT_EQ(gamecore::runGame(*display, "Dorvex", canvasWidth, canvasHeight, game), 0);
    player.join();

    EXPECT_EQ(banner, wall) << "A started a game: the title's banner is gone";
    ASSERT_TRUE(startX && stoppedX && laterX);
    EXPECT_EQ(*startX, 320);
    EXPECT_GT(*startX - *stoppedX, 60) << "the D-pad held moves the paddle";
    EXPECT_EQ(laterX, stoppedX) << "and its release stops it";
    EXPECT_EQ(paused, panel) << "Start pauses";
    EXPECT_EQ(game.state, PlayState::Paused);
}

}  // namespace
