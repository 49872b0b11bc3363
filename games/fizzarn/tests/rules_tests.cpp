// Fizzarn's rules as tables: the levels' bubbles and targets, a blast's life, the layout, and
// the swept touches of drifting, bouncing bubbles with growing, holding and shrinking blasts.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "games/fizzarn/tests/fizzarn_fixture.h"

namespace {

TEST(Levels, TheBubblesAndTheTargetOfLevelsOneToFourteen)
{
    const struct {
        int level, bubbles, target;
    } cases[] = {
        {1, 15, 2},   // 1.5 rounds up
        {2, 20, 3},   {3, 25, 6},   // 5.5 rounds up
        {4, 30, 8},   {5, 35, 12},  {6, 40, 16}, {7, 45, 21}, {8, 50, 26}, {9, 55, 32}, {10, 60, 38},
        // From here the 60 of the cap: 70 %, 76 %, then 80 % of them.
        {11, 60, 42}, {12, 60, 46}, {13, 60, 48}, {14, 60, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(bubbleCount(c.level), c.bubbles);
        EXPECT_EQ(target(c.level), c.target);
    }
}

TEST(Levels, NoTargetAsksForMoreThanEightTenthsOfTheBubblesThere)
{
    for (int level = 1; level <= 200; ++level) {
        SCOPED_TRACE(level);
        EXPECT_LE(target(level) * 10, bubbleCount(level) * 8 + 5);  // 80 %, rounded half up
        EXPECT_GE(target(level), 1);
    }
}

TEST(Blast, GrowsHoldsAndShrinks)
{
    const struct {
        double age, radius, growth;
    } cases[] = {
        {0, 0, 50 / 0.35},       {0.175, 25, 50 / 0.35}, {0.35, 50, 0}, {1.0, 50, 0},
        {1.35, 50, -50 / 0.3},   {1.5, 25, -50 / 0.3},   {1.65, 0, 0},  {2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        EXPECT_NEAR(radiusAt(c.age), c.radius, 1e-9);
        if (c.radius > 0 || c.age == 0) {
            EXPECT_NEAR(growthAt(c.age), c.growth, 1e-9);
        }
    }
}

// A full-grown blast at (300, 300) unless a case says otherwise; bubbles of radius 10, whose
// touching distance from a full blast is 60.
TEST(FirstTouch, AtTheMomentWorkedOutByHand)
{
    const double wall = fieldLeft + 10;  // where a bubble's centre turns at the left wall
    const struct {
        const char* name;
        Bubble bubble;
        double age;      // of the blast
        Vec2 centre;     // of the blast
        double limit;
        std::optional<double> expected;
    } cases[] = {
        {"at rest at the blast's exact radius", bubbleAt(360, 300), 0.5, {300, 300}, 1, 0.0},
        {"at rest a hundredth beyond it", bubbleAt(360.01, 300), 0.5, {300, 300}, 1, std::nullopt},
        {"diagonally at the exact radius", bubbleAt(336, 348), 0.5, {300, 300}, 1, 0.0},
        // Reach 10 + 50 age / 0.35 = 45 px at age 0.245.
        {"at rest, reached by the growing blast", bubbleAt(345, 300), 0, {300, 300}, 1, 0.245},
        {"drifting in while it holds", bubbleAt(390, 300, {-40, 0}), 0.35, {300, 300}, 1, 0.75},
        {"drifting in too late: gone by then", bubbleAt(390, 300, {-40, 0}), 1.2, {300, 300}, 2, std::nullopt},
        // Closing at 300 px/s on a reach that shrinks at 166.7 px/s from 60: 10 px in 0.075 s.
        {"rushing in while it shrinks", bubbleAt(370, 300, {-300, 0}), 1.35, {300, 300}, 1, 0.075},
        {"fleeing a shrinking blast", bubbleAt(370, 300, {100, 0}), 1.35, {300, 300}, 1, std::nullopt},
        // Off the left wall at 0.05 s, then 25 px further back to the reach of a blast 80 px right
        // of the wall.
        {"bounced off a wall into it", bubbleAt(wall + 5, 300, {-100, 0}), 0.5, {wall + 85, 300}, 1, 0.3},
        {"moving away, no wall near", bubbleAt(360, 300, {100, 0}), 0.5, {290, 300}, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Blast blast{c.centre, c.age, 0, 0};
        const std::optional<double> t = firstTouch(c.bubble, blast, c.limit);
        ASSERT_EQ(t.has_value(), c.expected.has_value());
        if (t) {
            EXPECT_NEAR(*t, *c.expected, 1e-9);
        }
    }
}

TEST(Move, BouncesOffTheWallsWhereTheBubblesEdgeMeetsThem)
{
    Bubble b = bubbleAt(fieldRight - 20, fieldBottom - 30, {100, 100}, 10);
    move(b, 0.5);
    // 50 px each way: 10 px to the right wall and 40 back; 20 px to the floor and 30 back.
    EXPECT_NEAR(b.position.x, fieldRight - 10 - 40, 1e-9);
    EXPECT_NEAR(b.position.y, fieldBottom - 10 - 30, 1e-9);
    EXPECT_EQ(b.velocity.x, -100);
    EXPECT_EQ(b.velocity.y, -100);
    EXPECT_NEAR(timeToBounce(b), std::min((b.position.x - fieldLeft - 10) / 100, (b.position.y - fieldTop - 10) / 100),
                1e-12);
}

TEST(LayOut, EachLevelsBubblesLieInTheFieldAtTheirSizesAndSpeeds)
{
    gamecore::Random rng(testSeed);
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        const std::vector<Bubble> bubbles = layOut(rng, level);
        ASSERT_EQ(static_cast<int>(bubbles.size()), bubbleCount(level));
        for (const Bubble& b : bubbles) {
            EXPECT_GE(b.radius, minBubbleRadius);
            EXPECT_LE(b.radius, maxBubbleRadius);
            EXPECT_GE(b.position.x - b.radius, fieldLeft);
            EXPECT_LE(b.position.x + b.radius, fieldRight);
            EXPECT_GE(b.position.y - b.radius, fieldTop);
            EXPECT_LE(b.position.y + b.radius, fieldBottom);
            const double speed = std::sqrt(gamecore::dot(b.velocity, b.velocity));
            EXPECT_GE(speed, minBubbleSpeed - 1e-9);
            EXPECT_LE(speed, maxBubbleSpeed + 1e-9);
        }
    }
}

}  // namespace
