// Brimbo played with a gamepad alone, from the title to game over: the game runs in this test's
// own process on a private X server, where SDL's virtual game controller can reach it.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "framework/shell.h"
#include "games/brimbo/brimbo.h"
#include "platform/sdl/virtual_gamepad.h"
#include "platform/window.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"
#include "testing/gamepad_desktop.h"
#include "testing/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using Button = platform::VirtualGamepad::Button;
using brimbo::Brimbo;

void tap(platform::VirtualGamepad& pad, Button button)
{
    pad.press(button);
    std::this_thread::sleep_for(80ms);
    pad.release(button);
    std::this_thread::sleep_for(120ms);
}

// What one fresh key press did to the piece in play.
struct Press {
    std::uint64_t key;
    std::optional<brimbo::Piece> before, after;
    bool heldBefore, heldAfter;
    int scoreBefore, scoreAfter;
};

// The game, with every fresh key press it gets written down on the game's own thread, so that
// the test reads them only once the game has ended.
class RecordedBrimbo final : public gamecore::Game {
public:
    explicit RecordedBrimbo(std::uint32_t seed) : game(seed) {}

    void update(double dt) override { game.update(dt); }
    void draw(platform::Canvas& dc) override { game.draw(dc); }
    void onKeyDown(std::uint64_t key, bool repeat) override
    {
        Press press{key, game.piece, {}, game.held.has_value(), false, game.score, 0};
        game.onKeyDown(key, repeat);
        press.after = game.piece;
        press.heldAfter = game.held.has_value();
        press.scoreAfter = game.score;
        if (!repeat) presses.push_back(press);
    }
    void onKeyUp(std::uint64_t key) override { game.onKeyUp(key); }
    void onClick(int x, int y) override { game.onClick(x, y); }
    void onDeactivate() override { game.onDeactivate(); }

    // Whether some press of key changed the piece in play as changed says.
    template <typename Changed>
    bool somePress(std::uint64_t key, Changed changed) const
    {
        for (const Press& p : presses) {
            if (p.key == key && changed(p)) return true;
        }
        return false;
    }

    Brimbo game;
    std::vector<Press> presses;
};

bool turnedBy(const Press& p, int quarterTurns)
{
    return p.before && p.after && p.before->kind == p.after->kind &&
           p.after->rotation == (p.before->rotation + quarterTurns + 4) % 4;
}

TEST(BrimboGamepad, AVirtualGamepadPlaysFromTheTitleToGameOver)
{
    desktoptest::GamepadDesktop desktop("Brimbo");
    ASSERT_TRUE(desktop.server.running()) << desktop.server.error();
    ASSERT_TRUE(desktop.display) << desktop.reason;
    testsupport::TemporaryFolder& dataHome = desktop.dataHome;
    desktoptest::XvfbServer& server = desktop.server;
    std::unique_ptr<platform::Display>& display = desktop.display;
    platform::VirtualGamepad pad;
    ASSERT_TRUE(pad.plugged());

    RecordedBrimbo recorded(8);
    const std::string scoreFile = dataHome.file("Quorbel/Brimbo.score");
    std::optional<std::string> score;
    std::thread player([&] {
        const auto window = desktoptest::findWindow(server, "Brimbo");
        if (!window || !desktoptest::focusWindow(server, *window)) {
            ADD_FAILURE() << "no Brimbo window with the focus";
            return;
        }
        std::this_thread::sleep_for(300ms);
        tap(pad, Button::a);  // the title: A starts a game
        tap(pad, Button::x);
        tap(pad, Button::leftShoulder);
        tap(pad, Button::rightShoulder);
        tap(pad, Button::dpadLeft);
        // Then A drops every piece straight down until the well is full.
        for (int drop = 0; drop < 80 && !score; ++drop) {
            tap(pad, Button::a);
            if (std::string content = testsupport::fileContent(scoreFile); !content.empty()) score = content;
        }
        std::this_thread::sleep_for(200ms);
        desktoptest::closeWindow(server, *window);
    });
    EXPECT_EQ(gamecore::runGame(*display, brimbo::caption, brimbo::canvasWidth, brimbo::canvasHeight, recorded), 0);
    player.join();

    using namespace platform::keys;
    EXPECT_TRUE(recorded.somePress('X', [](const Press& p) { return turnedBy(p, +1); })) << "X turns clockwise";
    EXPECT_TRUE(recorded.somePress('Z', [](const Press& p) { return turnedBy(p, -1); })) << "LB turns the other way";
    EXPECT_TRUE(recorded.somePress('C', [](const Press& p) { return !p.heldBefore && p.heldAfter; })) << "RB holds";
    EXPECT_TRUE(recorded.somePress(left, [](const Press& p) {
        return p.before && p.after && p.after->box.x == p.before->box.x - 1;
    })) << "the D-pad moves the piece";
    EXPECT_TRUE(recorded.somePress(enter, [](const Press& p) { return p.scoreAfter > p.scoreBefore; }))
        << "A drops it";
    EXPECT_EQ(recorded.game.state, brimbo::BrimboState::GameOver);
    ASSERT_TRUE(score) << "no score file";
    EXPECT_TRUE(std::regex_match(*score, std::regex("[1-9][0-9]*\r\n"))) << *score;
    EXPECT_EQ(*score, std::to_string(recorded.game.best) + "\r\n");
}

}  // namespace
