// Zentrop played with a gamepad alone, from the title to the crash: the game runs in this test's
// own process on a private X server, where SDL's virtual game controller can reach it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "framework/shell.h"
#include "games/zentrop/zentrop_game.h"
#include "platform/png_writer.h"
#include "platform/sdl/virtual_gamepad.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"
#include "testing/gamepad_desktop.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using Button = platform::VirtualGamepad::Button;

using desktoptest::tap;

TEST(ZentropGamepad, AVirtualGamepadPlaysFromTheTitleToTheCrash)
{
    desktoptest::GamepadDesktop desktop("Zentrop");
    ASSERT_TRUE(desktop.server.running()) << desktop.server.error();
    ASSERT_TRUE(desktop.display) << desktop.reason;
    testsupport::TemporaryFolder& dataHome = desktop.dataHome;
    desktoptest::XvfbServer& server = desktop.server;
    std::unique_ptr<platform::Display>& display = desktop.display;
    platform::VirtualGamepad pad;
    ASSERT_TRUE(pad.plugged());

    constexpr std::uint32_t seed = 12;
    Zentrop game(seed);
    const std::string scoreFile = dataHome.file("Quorbel/Zentrop.score");
    std::optional<std::string> score;
    std::optional<platform::Canvas> pausedShot;
    std::thread player([&] {
        const auto window = desktoptest::findWindow(server, "Zentrop");
        if (!window || !desktoptest::focusWindow(server, *window)) {
            ADD_FAILURE() << "no Zentrop window with the focus";
            return;
        }
        std::this_thread::sleep_for(300ms);
        tap(pad, Button::a);  // the title: A starts a run
        std::this_thread::sleep_for(500ms);
        tap(pad, Button::start);  // pauses
        pausedShot = desktoptest::screenshot(server, *window);
        tap(pad, Button::start);  // and plays on
        pad.moveStick(0, -30000);  // the stick up flips gravity once
        std::this_thread::sleep_for(80ms);
        pad.moveStick(0, 0);
        // Then the square rides the ceiling until a spike there ends the run.
        for (auto deadline = std::chrono::steady_clock::now() + 60s;
             !score && std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(50ms))
            if (std::string content = testsupport::fileContent(scoreFile); !content.empty()) score = content;
        std::this_thread::sleep_for(200ms);
        desktoptest::closeWindow(server, *window);
    });
    EXPECT_EQ(gamecore::runGame(*display, "Zentrop", canvasWidth, canvasHeight, game), 0);
    player.join();

    EXPECT_EQ(game.state, RunState::Crashed);
    EXPECT_EQ(game.gravityDir, -1);
    ASSERT_TRUE(score) << "no score file after a minute";
    EXPECT_TRUE(std::regex_match(*score, std::regex("[1-9][0-9]*\r\n"))) << *score;
    EXPECT_EQ(*score, std::to_string(game.best) + "\r\n");
    ASSERT_TRUE(pausedShot);
    // Start showed the pause panel.
    const int panelTop = gamecore::overlayPanelRows(canvasHeight, false).top;
    EXPECT_EQ(pausedShot->pixel(5, panelTop + 10), platform::rgb(24, 14, 46));
    if (const char* keep = std::getenv("ZENTROP_PAUSED_PNG")) platform::writePng(*pausedShot, keep);
}

}  // namespace
