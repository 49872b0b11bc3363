// Dorvex on the application shell and the headless display: the held arrows through the
// shell's key-downs and key-ups, the release of held keys when the window loses activation,
// and the pointer.
#include <functional>
#include <optional>

#include "framework/shell.h"
#include "games/dorvex/tests/dorvex_fixture.h"
#include "platform/headless/headless_display.h"
#include "platform/window.h"

namespace dorvex {
namespace {

using platform::HeadlessDisplay;
namespace keys = platform::keys;

// Runs the fixture's game inside the real shell loop, with a scripted headless display standing in
// for the user. Each test hands run a script that sends keys, pointer moves and clicks, advances
// time, and reads the game's state between those steps. Script and test share the same game
// object, so order matters: every check sees the effect of all input before it.
class DorvexShell : public DorvexTest {
protected:
    std::optional<int> run(const std::function<void(HeadlessDisplay&)>& script)
    {
        HeadlessDisplay display(script);
        return gamecore::runGame(display, "Dorvex", canvasWidth, canvasHeight, game);
    }
};

TEST_F(DorvexShell, AHeldArrowMovesThePaddleUntilItsReleaseAndLosingTheWindowLetsGoOfIt)
{
    // A failed ASSERT inside the script leaves only the lambda, so the exit code below is still
    // checked.
    const auto exitCode = run([this](HeadlessDisplay& d) {
        d.keyDown(keys::enter);
        d.mouseMove(320, 400);
        d.advance(100);
        ASSERT_DOUBLE_EQ(game.paddleX, 320);

        d.keyDown(keys::right);
        d.advance(100);
        d.keyDown(keys::right, true);  // the desktop's repeat changes nothing
        d.advance(100);
        d.keyUp(keys::right);
        const double moved = game.paddleX - 320;
        // Two advances of 100 ms give 0.2 s, so 720 * 0.2 = 144 px, give or take 28.8 px.
        EXPECT_NEAR(moved, 720 * 0.2, 720 * 0.04) << "about 0.2 s at 720 px/s";
        d.advance(300);
        EXPECT_DOUBLE_EQ(game.paddleX, 320 + moved) << "it stops with the release";

        d.keyDown(keys::left);
        d.advance(50);
        d.deactivate();
        EXPECT_EQ(game.state, PlayState::Paused);
        EXPECT_FALSE(game.leftHeld) << "the shell released the held key first";
        const double pausedAt = game.paddleX;
        d.activate();
        d.keyDown('P');
        // Were left still held after resuming, 300 ms would carry the paddle about 216 px.
        d.advance(300);
        EXPECT_DOUBLE_EQ(game.paddleX, pausedAt);
    });
    EXPECT_EQ(exitCode, 0);
}

TEST_F(DorvexShell, ThePointerMovesThePaddleAndAClickLaunchesTheBall)
{
    run([this](HeadlessDisplay& d) {
        d.keyDown(keys::space);
        d.mouseMove(150, 200);
        d.advance(50);
        EXPECT_DOUBLE_EQ(game.paddleX, 150);
        ASSERT_TRUE(game.balls[0].held);
        // The click lands 10 px from the last pointer position, so it must both move the paddle
        // and launch.
        d.click(160, 300);
        EXPECT_DOUBLE_EQ(game.paddleX, 160);
        EXPECT_FALSE(game.balls[0].held);
        d.advance(200);
        EXPECT_LT(game.balls[0].position.y, paddleTop - ballRadius);
    });
}

}  // namespace
}  // namespace dorvex
