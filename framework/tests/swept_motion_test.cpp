// The first contact of two moving circles whose reach may grow or shrink, against the time worked
// out by hand, and motion between two walls.
#include "framework/swept_circles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

using gamecore::firstContact;
using gamecore::Vec2;

struct ContactCase {
    std::string name;
    Vec2 offset;
    Vec2 velocity;
    double reach;
    double growth;
    double limit;
    std::optional<double> expected;
};

void PrintTo(const ContactCase& c, std::ostream* out) { *out << c.name; }

class FirstContactOfAChangingReach : public ::testing::TestWithParam<ContactCase> {};

TEST_P(FirstContactOfAChangingReach, ComesAtTheTimeWorkedOutByHand)
{
    const ContactCase& c = GetParam();
    const std::optional<double> t = firstContact(c.offset, c.velocity, c.reach, c.growth, c.limit);
    ASSERT_EQ(t.has_value(), c.expected.has_value());
    if (t) {
        EXPECT_NEAR(*t, *c.expected, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FirstContactOfAChangingReach,
    ::testing::Values(
        // Head on from 100 px at 50 px/s, touching at a reach of 10: after 90 px.
        ContactCase{"HeadOn", {100, 0}, {-50, 0}, 10, 0, 5, 1.8},
        ContactCase{"HeadOnAfterTheLimit", {100, 0}, {-50, 0}, 10, 0, 1.7, std::nullopt},
        ContactCase{"HeadOnExactlyAtTheLimit", {100, 0}, {-50, 0}, 10, 0, 1.8, 1.8},
        ContactCase{"MovingAway", {100, 0}, {50, 0}, 10, 0, 100, std::nullopt},
        ContactCase{"TouchingAlready", {10, 0}, {50, 0}, 10, 0, 1, 0.0},
        ContactCase{"Overlapping", {3, 4}, {0, 0}, 10, 0, 1, 0.0},
        ContactCase{"StandingApart", {30, 40}, {0, 0}, 10, 0, 1, std::nullopt},
        // Passing 60 px to the side of a reach of 60: the path grazes it at its closest point.
        ContactCase{"GrazingTheReach", {60, 200}, {0, -360}, 60, 0, 1, 200.0 / 360},
        ContactCase{"JustOutsideTheReach", {60.01, 200}, {0, -360}, 60, 0, 1, std::nullopt},
        // Across, 40 px off centre: a reach of 50 is met 30 px before the closest point.
        ContactCase{"Crossing", {-90, 40}, {30, 0}, 50, 0, 10, 2.0},
        // A reach growing at 100 px/s from 0 over a body at rest 50 px off: half a second.
        ContactCase{"GrowingReach", {50, 0}, {0, 0}, 0, 100, 1, 0.5},
        // Growing faster than the body flees (a < 0): 100 px/s against 60 from 40 px off.
        ContactCase{"GrowingFasterThanItFlees", {40, 0}, {60, 0}, 0, 100, 5, 1.0},
        ContactCase{"FleeingFasterThanItGrows", {40, 0}, {120, 0}, 0, 100, 5, std::nullopt},
        // Growing exactly as fast as the body flees: the linear case, never closer.
        ContactCase{"FleeingAsFastAsItGrows", {40, 0}, {100, 0}, 0, 100, 5, std::nullopt},
        // Growing as fast as the body comes on (a = 0 again): they close at 200 px/s.
        ContactCase{"ComingOnAsFastAsItGrows", {100, 0}, {-100, 0}, 0, 100, 5, 0.5},
        // A reach of 30 shrinking at 100 px/s and a body coming on at 100 px/s from 50 px: they
        // never meet while the reach lasts (the algebra's meeting at 0.4 s is past its end).
        ContactCase{"ShrinkingAsFastAsItComes", {50, 0}, {-100, 0}, 30, -100, 0.3, std::nullopt},
        ContactCase{"ShrinkingSlowerThanItComes", {50, 0}, {-150, 0}, 30, -50, 0.3, 0.2}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return info.param.name; });

TEST(BounceBetween, TurnsRoundExactlyAtTheWallsAsOftenAsItMeetsThem)
{
    const struct {
        const char* name;
        double position, velocity, dt;
        double expectedPosition, expectedVelocity, expectedTimeToWall;
    } cases[] = {
        {"between the walls", 150, 50, 0.5, 175, 50, 0.5},
        {"onto the high wall", 190, 50, 0.2, 200, -50, 2},
        {"past the high wall", 190, 50, 0.5, 185, -50, 1.7},
        {"past the low wall", 110, -40, 1, 130, 40, 1.75},
        {"round and back again", 190, 50, 5, 160, -50, 1.2},
        {"at rest", 150, 0, 5, 150, 0, std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double position = c.position;
        double velocity = c.velocity;
        gamecore::bounceBetween(position, velocity, 100, 200, c.dt);
        EXPECT_NEAR(position, c.expectedPosition, 1e-9);
        EXPECT_EQ(velocity, c.expectedVelocity);
        EXPECT_DOUBLE_EQ(gamecore::timeToWall(position, velocity, 100, 200), c.expectedTimeToWall);
    }
}

TEST(BounceBetween, AnySplitOfTheTimeEndsAtTheSamePlace)
{
    double once = 130;
    double onceVelocity = 47;
    double inFrames = once;
    double framesVelocity = onceVelocity;
    gamecore::bounceBetween(once, onceVelocity, 100, 200, 7);
    for (int i = 0; i < 7 * 144; ++i) gamecore::bounceBetween(inFrames, framesVelocity, 100, 200, 1.0 / 144);
    EXPECT_NEAR(inFrames, once, 1e-9);
    EXPECT_EQ(framesVelocity, onceVelocity);
}

}  // namespace
