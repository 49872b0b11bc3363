// Balls and shots at their top speed in the longest frame never pass through a brick, the
// paddle or a wall: a table of fast ones aimed at thin targets, gaps and corners.
#include <string>

#include "games/dorvex/dorvex_ball.h"
#include "games/dorvex/tests/dorvex_fixture.h"

namespace dorvex {
namespace {

// The filler keeps the level from being cleared when a case breaks all it aims at.
constexpr Brick filler{0, 9, BrickKind::Normal, 1};

struct TunnelCase {
    const char* name;
    std::vector<Brick> wall;  // besides the filler
    std::vector<Ball> balls;
    int frames;
    std::size_t bricksLeft;  // with the filler
    int ySign;  // of every ball's direction at the end
    int xSign;  // 0: either way
};

void PrintTo(const TunnelCase& c, std::ostream* os) { *os << c.name; }

Ball flying(Vec2 at, Vec2 direction) { return {at, direction, false, 0}; }

const TunnelCase tunnelCases[] = {
    {"straight_up_into_a_bricks_bottom_face", {{5, 4, BrickKind::Normal, 1}}, {flying({295, 260}, {0, -1})}, 3, 1, +1, 0},
    {"straight_down_onto_a_bricks_top_face", {{5, 4, BrickKind::Normal, 1}}, {flying({295, 130}, {0, 1})}, 3, 1, -1, 0},
    {"into_a_bottom_corner_at_45_degrees", {{5, 4, BrickKind::Normal, 1}}, {flying({221, 258}, unit(1, -1))}, 3, 1, +1, -1},
    {"into_a_top_corner_at_45_degrees", {{5, 4, BrickKind::Normal, 1}}, {flying({369, 138}, unit(-1, 1))}, 3, 1, -1, +1},
    {"into_the_gap_between_two_bricks", {{4, 4, BrickKind::Normal, 1}, {5, 4, BrickKind::Normal, 1}},
     {flying({270, 260}, {0, -1})}, 3, 2, +1, 0},
    {"a_hard_brick_from_the_side", {{5, 4, BrickKind::Hard, 2}}, {flying({230, 200}, unit(1, -0.3))}, 3, 2, -1, -1},
    {"steel_from_below", {{5, 4, BrickKind::Steel, 1}}, {flying({295, 260}, {0, -1})}, 3, 2, +1, 0},
    {"down_onto_the_paddle", {}, {flying({320, 600}, {0, 1})}, 3, 1, -1, 0},
    {"down_onto_the_paddles_corner", {}, {flying({375, 600}, {0, 1})}, 3, 1, -1, +1},
    {"a_shallow_ball_into_the_left_wall", {}, {flying({60, 400}, steepen({-1, -0.01}))}, 3, 1, -1, +1},
    {"a_shallow_ball_into_the_right_wall", {}, {flying({580, 400}, steepen({1, 0.01}))}, 3, 1, +1, -1},
    {"into_the_top_left_corner", {}, {flying({80, 120}, unit(-1, -1))}, 4, 1, +1, +1},
    {"three_balls_into_three_bricks_at_once",
     {{2, 4, BrickKind::Normal, 1}, {6, 4, BrickKind::Normal, 1}, {10, 4, BrickKind::Normal, 1}},
     {flying({145, 260}, {0, -1}), flying({345, 255}, unit(0.2, -1)), flying({545, 250}, unit(-0.2, -1))}, 3, 1, +1, 0},
    {"a_row_touched_from_below_along_it", {{3, 4, BrickKind::Steel, 1}, {4, 4, BrickKind::Steel, 1}, {5, 4, BrickKind::Steel, 1}},
     {flying({150, 240}, steepen({1, -0.01}))}, 8, 4, 0, 0},
};

class DorvexTunnelling : public DorvexTest, public ::testing::WithParamInterface<TunnelCase> {};

// Every frame: no ball inside a brick that stands, inside a wall, or inside the paddle above
// its bottom; at the end, every ball has come off what it was aimed at.
TEST_P(DorvexTunnelling, FastBallsInLongFramesComeOffWhatTheyMeet)
{
    const TunnelCase& c = GetParam();
    std::vector<Brick> wall = c.wall;
    wall.push_back(filler);
    setUp(wall, {0, 0}, {0, 1}, maxSpeed);
    game.balls = c.balls;
    game.onMouseMove(320, 0);
    for (int frame = 0; frame < c.frames; ++frame) {
        game.update(longFrame);
        ASSERT_EQ(game.state, PlayState::Playing);
        for (const Ball& ball : game.balls) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            for (const Brick& brick : game.bricks) EXPECT_GE(gapTo(ball.position, brickBox(brick)), ballRadius - 1e-6);
            EXPECT_GE(ball.position.x, wallLeft + ballRadius - 1e-6);
            EXPECT_LE(ball.position.x, wallRight - ballRadius + 1e-6);
            EXPECT_GE(ball.position.y, wallTop + ballRadius - 1e-6);
            if (ball.position.y < paddleTop + paddleHeight) {
                EXPECT_GE(gapTo(ball.position, game.paddleBox()), ballRadius - 1e-6);
            }
        }
    }
    EXPECT_EQ(game.bricks.size(), c.bricksLeft);
    ASSERT_EQ(game.balls.size(), c.balls.size());
    for (const Ball& ball : game.balls) {
        if (c.ySign != 0) {
            EXPECT_EQ(ball.direction.y > 0 ? 1 : -1, c.ySign);
        }
        if (c.xSign != 0) {
            EXPECT_EQ(ball.direction.x > 0 ? 1 : -1, c.xSign);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DorvexTunnelling, ::testing::ValuesIn(tunnelCases),
                         [](const ::testing::TestParamInfo<TunnelCase>& info) { return std::string(info.param.name); });

using DorvexShots = DorvexTest;

TEST_F(DorvexShots, AShotInALongFrameTakesTheFirstBrickInItsWayOnly)
{
    // 45 px a frame against bricks 20 px high, stacked in the column above each end of the
    // paddle (at 320, its shots at 278 and 362).
    setUp({{5, 2, BrickKind::Normal, 1}, {5, 4, BrickKind::Normal, 1}, {6, 3, BrickKind::Hard, 2}, filler},
          {600, 500}, {0, 1});
    game.onMouseMove(320, 0);
    game.applyItem(Item::Laser);
    game.fireLaser();
    for (int frame = 0; frame < 20; ++frame) game.update(longFrame);
    ASSERT_TRUE(game.shots.empty());
    ASSERT_EQ(game.bricks.size(), 3u);
    EXPECT_EQ(game.bricks[0].row, 2) << "the lower brick of the column took the shot";
    EXPECT_EQ(game.bricks[1].hitsLeft, 1) << "the hard one cracked";
}

TEST(DorvexSteepen, OnlyFlatDirectionsAreTurnedAndTheyKeepTheirSide)
{
    const double c15 = std::cos(15 * std::acos(-1.0) / 180);
    const double s15 = std::sin(15 * std::acos(-1.0) / 180);
    const struct {
        const char* name;
        Vec2 in, out;
    } cases[] = {
        {"level to the right goes down", {1, 0}, {c15, s15}},
        {"just under the limit, up and left", unit(-1, -0.2), {-c15, -s15}},
        {"steep enough already", unit(1, -0.3), unit(1, -0.3)},
        {"straight up", {0, -1}, {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 got = steepen(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-12);
        EXPECT_NEAR(got.y, c.out.y, 1e-12);
    }
}

}  // namespace
}  // namespace dorvex
