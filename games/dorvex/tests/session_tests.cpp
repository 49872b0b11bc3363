// A long game from a fixed seed, played by the pilot through the mouse and the button with
// frames of every length up to the clamp: what must hold after every frame, and the same game
// again from the same seed.
#include <bit>
#include <cstdint>
#include <random>

#include "games/dorvex/dorvex_pilot.h"
#include "games/dorvex/tests/dorvex_fixture.h"

namespace dorvex {
namespace {

constexpr double frameLengths[] = {1.0 / 144, 1.0 / 60, 1.0 / 30, longFrame};
constexpr int pilotFrames = 60 * 240;  // four minutes of play, then the pilot lets go
constexpr int maxFrames = 60 * 900;

struct Summary {
    std::uint64_t trace = 1469598103934665603ull;  // FNV-1a over every frame's state
    int frames = 0;
    int bestLevel = 1;
    int mostBalls = 0;
    int capsulesCaught = 0;
    bool ended = false;
    int score = 0;
};

void mix(std::uint64_t& hash, std::uint64_t value)
{
    hash ^= value;
    hash *= 1099511628211ull;
}

void mix(std::uint64_t& hash, double value) { mix(hash, std::bit_cast<std::uint64_t>(value)); }

// Everything that must hold after any frame, whatever came before.
void checkInvariants(const Dorvex& game, int lastScore, int lastLevel)
{
    ASSERT_GE(game.lives, 0);
    ASSERT_LE(game.lives, maxLives);
    ASSERT_GE(game.score, lastScore) << "points are never taken away within a game";
    ASSERT_GE(game.level, lastLevel);
    ASSERT_GT(game.ballSpeed, 0);
    ASSERT_LE(game.ballSpeed, maxSpeed);
    for (const double left : {game.wideLeft, game.shrinkLeft, game.catchLeft, game.laserLeft, game.laserReady}) ASSERT_GE(left, 0);
    const Box paddle = game.paddleBox();
    ASSERT_GE(paddle.left, wallLeft);
    ASSERT_LE(paddle.right, wallRight);
    for (const Brick& brick : game.bricks) {
        ASSERT_GE(brick.hitsLeft, 1);
        ASSERT_LE(brick.hitsLeft, brick.kind == BrickKind::Hard ? 2 : 1);
    }
    if (game.state == PlayState::Playing) {
        ASSERT_FALSE(game.balls.empty());
    }
    for (const Ball& ball : game.balls) {
        ASSERT_NEAR(std::hypot(ball.direction.x, ball.direction.y), 1, 1e-9);
        ASSERT_GE(ball.position.x, wallLeft + ballRadius - 1e-6);
        ASSERT_LE(ball.position.x, wallRight - ballRadius + 1e-6);
        ASSERT_GE(ball.position.y, wallTop + ballRadius - 1e-6);
        ASSERT_LE(ball.position.y, canvasHeight + ballRadius);
        for (const Brick& brick : game.bricks) ASSERT_GE(gapTo(ball.position, brickBox(brick)), ballRadius - 1e-6);
    }
    for (const Shot& shot : game.shots) ASSERT_GE(shot.y, wallTop);
    for (const Capsule& capsule : game.capsules) ASSERT_LE(capsule.y, canvasHeight);
}

Summary playSession(std::uint32_t seed)
{
    Summary summary;
    Dorvex game(seed);
    std::mt19937 frames(seed);
    game.onKeyDown(platform::keys::space, false);
    int lastScore = 0;
    int lastLevel = 1;
    for (int frame = 0; frame < maxFrames && game.state == PlayState::Playing; ++frame) {
        if (frame < pilotFrames) {
            // The aim sweeps across the paddle every few seconds, so the rebounds vary.
            pilotFrame(game, std::sin(frame / 97.0) * 0.8);
        } else {
            game.onMouseMove(game.balls.front().position.x < 320 ? canvasWidth : 0, 0);
            game.pressAction();
        }
        const std::size_t capsulesBefore = game.capsules.size();
        const int livesBefore = game.lives;
        game.update(frameLengths[frames() % 4]);
        if (game.lives >= livesBefore && game.capsules.size() < capsulesBefore && game.score > lastScore) {
            ++summary.capsulesCaught;
        }
        checkInvariants(game, lastScore, lastLevel);
        if (::testing::Test::HasFatalFailure()) return summary;
        lastScore = game.score;
        lastLevel = game.level;
        summary.bestLevel = std::max(summary.bestLevel, game.level);
        summary.mostBalls = std::max(summary.mostBalls, static_cast<int>(game.balls.size()));
        mix(summary.trace, static_cast<std::uint64_t>(game.score));
        mix(summary.trace, static_cast<std::uint64_t>(game.bricks.size()));
        mix(summary.trace, game.paddleX);
        for (const Ball& ball : game.balls) {
            mix(summary.trace, ball.position.x);
            mix(summary.trace, ball.position.y);
        }
        ++summary.frames;
    }
    summary.ended = game.state == PlayState::GameOver;
    summary.score = game.score;
    return summary;
}

using DorvexSession = DorvexTest;

TEST_F(DorvexSession, ALongGameKeepsEveryRuleEveryFrameAndEndsWithItsScoreStored)
{
    const Summary summary = playSession(testSeed);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(summary.ended) << "after " << summary.frames << " frames";
    // The pilot gets far enough for the session to have met what it checks.
    EXPECT_GE(summary.bestLevel, 2);
    EXPECT_GE(summary.mostBalls, 3);
    EXPECT_GT(summary.capsulesCaught, 0);
    EXPECT_EQ(dataHome.scoreFileContent(), std::to_string(summary.score) + "\r\n");
}

TEST_F(DorvexSession, TheSameSeedPlaysTheSameGame)
{
    const Summary first = playSession(testSeed);
    const Summary second = playSession(testSeed);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.score, second.score);
}

}  // namespace
}  // namespace dorvex
