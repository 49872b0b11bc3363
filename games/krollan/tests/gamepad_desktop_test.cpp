// Krollan played with a gamepad alone, from the title to the end of a run: the game runs in this
// test's own process on a private X server, where SDL's virtual game controller can reach it.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "framework/shell.h"
#include "games/krollan/krollan_drawing.h"
#include "games/krollan/krollan_game.h"
#include "platform/sdl/virtual_gamepad.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"
#include "testing/gamepad_desktop.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using Button = platform::VirtualGamepad::Button;

using desktoptest::tap;

TEST(KrollanGamepad, AVirtualGamepadTurnsFiresAndPlaysARunToItsEnd)
{
    desktoptest::GamepadDesktop desktop("Krollan");
    ASSERT_TRUE(desktop.server.running()) << desktop.server.error();
    ASSERT_TRUE(desktop.display) << desktop.reason;
    testsupport::TemporaryFolder& dataHome = desktop.dataHome;
    desktoptest::XvfbServer& server = desktop.server;
    std::unique_ptr<platform::Display>& display = desktop.display;
    platform::VirtualGamepad pad;
    ASSERT_TRUE(pad.plugged());

    constexpr std::uint32_t seed = 1;
    krollan::Krollan game(seed);
    const std::string scoreFile = dataHome.file("Quorbel/Krollan.score");
    std::optional<std::string> score;
    std::optional<platform::Canvas> pausedShot;
    std::thread player([&] {
        const auto window = desktoptest::findWindow(server, "Krollan");
        if (!window || !desktoptest::focusWindow(server, *window)) {
            ADD_FAILURE() << "no Krollan window with the focus";
            return;
        }
        std::this_thread::sleep_for(300ms);
        tap(pad, Button::a);  // the title: A starts a run
        std::this_thread::sleep_for(300ms);
        tap(pad, Button::start);  // pauses
        std::this_thread::sleep_for(200ms);
        pausedShot = desktoptest::screenshot(server, *window);
        tap(pad, Button::start);  // and plays on
        // The D-pad turns the turret round and round, A held keeps it firing.
        pad.press(Button::dpadRight);
        pad.press(Button::a);
        // A run that scored nothing saves nothing: A again plays another, and held fires again.
        const auto saved = [&] {
            if (std::string content = testsupport::fileContent(scoreFile); !content.empty()) score = content;
            return score.has_value();
        };
        for (auto deadline = std::chrono::steady_clock::now() + 150s;
             !saved() && std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(250ms)) {
            const auto shot = desktoptest::screenshot(server, *window);
            if (!shot || shot->pixel(5, 275) != krollan::accentColor || saved()) continue;
            pad.release(Button::a);
            tap(pad, Button::a);
            pad.press(Button::a);
        }
        pad.release(Button::a);
        pad.release(Button::dpadRight);
        std::this_thread::sleep_for(200ms);
        desktoptest::closeWindow(server, *window);
    });
    EXPECT_EQ(gamecore::runGame(*display, "Krollan", krollan::canvasWidth, krollan::canvasHeight, game), 0);
    player.join();

    // Start showed the pause banner, which is two lines high.
    ASSERT_TRUE(pausedShot);
    EXPECT_EQ(pausedShot->pixel(5, 300), krollan::panelColors.panel);
    EXPECT_EQ(game.state, krollan::State::gameOver);
    ASSERT_TRUE(score) << "no score file after two and a half minutes";
    EXPECT_TRUE(std::regex_match(*score, std::regex("[1-9][0-9]*\r\n"))) << *score;
    EXPECT_EQ(*score, std::to_string(game.score) + "\r\n");
}

}  // namespace
