// The first touch of a moving circle on a box: faces, corners, thin boxes crossed in one frame,
// and circles that start overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "framework/circle_box_contact.h"

namespace {

using gamecore::Box;
using gamecore::Contact;
using gamecore::Vec2;

// One sweep and the outcome it must have. motion is the whole displacement, so the expected time
// is a fraction of it rather than seconds; an empty expected means that no contact may be
// reported.
struct BoxCase {
    const char* name;
    Vec2 start;
    Vec2 motion;
    double radius;
    Box box;
    std::optional<Contact> expected;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class SweepCircleBox : public ::testing::TestWithParam<BoxCase> {};

constexpr Box brick{100, 100, 148, 120};
// Initialised at start-up in the order written, so diagonal must stay above cornerTime, and both
// above the table that copies them.
const double diagonal = 1 / std::sqrt(2.0);

// A corner is touched when the centre is exactly the radius away from it along the diagonal.
const double cornerTime = (10 - 5 * diagonal * 1.0) / 20;

// y grows downwards, so the top face has the normal {0, -1}. A face is met when the centre is one
// radius away from it: falling from 80 towards the top at 100 with radius 5, the centre stops at
// 95, which is 15 of 20 or 0.75. In the diagonal thin-box case x reaches 149 at 149/300, when y is
// 149 too and already between 148 and 151, so the left face is met and not the top.
const BoxCase boxCases[] = {
    {"falling_onto_the_top_face", {120, 80}, {0, 20}, 5, brick, Contact{0.75, {0, -1}}},
    {"rising_into_the_bottom_face", {120, 140}, {0, -40}, 5, brick, Contact{0.375, {0, 1}}},
    {"from_the_left", {80, 110}, {30, 0}, 5, brick, Contact{0.5, {-1, 0}}},
    {"from_the_right", {170, 110}, {-30, 6}, 5, brick, Contact{17.0 / 30, {1, 0}}},
    {"diagonally_into_the_top_left_corner", {90, 90}, {20, 20}, 5, brick, Contact{cornerTime, {-diagonal, -diagonal}}},
    {"diagonally_into_the_bottom_right_corner", {158, 130}, {-20, -20}, 5, brick,
     Contact{cornerTime, {diagonal, diagonal}}},
    {"just_over_the_top_face", {90, 84.99}, {100, 0}, 5, {100, 90, 148, 120}, std::nullopt},
    {"beside_the_box_without_touching", {90, 80}, {0, 100}, 5, brick, std::nullopt},
    {"moving_away_from_a_face_it_touches", {120, 95}, {0, -20}, 5, brick, std::nullopt},
    {"a_long_motion_across_a_thin_box", {120, 0}, {0, 400}, 7, {100, 200, 148, 202}, Contact{193.0 / 400, {0, -1}}},
    {"diagonally_across_a_thin_box_by_its_near_face", {0, 0}, {300, 300}, 1, {150, 148, 160, 151}, Contact{149.0 / 300, {-1, 0}}},
    {"overlapping_and_moving_further_in", {120, 97}, {0, 5}, 5, brick, Contact{0, {0, -1}}},
    {"overlapping_and_moving_out", {120, 97}, {0, -5}, 5, brick, std::nullopt},
    {"centre_inside_moving_in_leaves_by_the_nearest_face", {104, 110}, {3, 0}, 5, brick, Contact{0, {-1, 0}}},
    {"standing_still", {120, 90}, {0, 0}, 5, brick, std::nullopt},
    {"stopping_short", {120, 50}, {0, 40}, 5, brick, std::nullopt},
};

TEST_P(SweepCircleBox, TouchesAtTheFirstContactWithItsNormal)
{
    const BoxCase& c = GetParam();
    const std::optional<Contact> got = gamecore::sweepCircleBox(c.start, c.motion, c.radius, c.box);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    // Both are empty here, so there is no time or normal to compare.
    if (!got) return;
    EXPECT_NEAR(got->time, c.expected->time, 1e-9);
    EXPECT_NEAR(got->normal.x, c.expected->normal.x, 1e-9);
    EXPECT_NEAR(got->normal.y, c.expected->normal.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, SweepCircleBox, ::testing::ValuesIn(boxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// Each path passes through (90, 90) halfway along its 120 pixels. At 10, 15, 75 and 80 degrees it
// clears the corner by more than the radius 7 and meets a face instead; the distance check holds
// for both kinds of contact.
TEST(SweepCircleBoxAt, TheCentreAtContactIsOneRadiusFromTheBox)
{
    // Any angle through a corner region: the centre at the reported time lies on the rounded
    // outline, never inside it.
    for (int degrees = 10; degrees <= 80; degrees += 5) {
        SCOPED_TRACE(degrees);
        const double a = degrees * std::acos(-1.0) / 180;
        const Vec2 start{90 - 60 * std::cos(a), 90 - 60 * std::sin(a)};
        const Vec2 motion{120 * std::cos(a), 120 * std::sin(a)};
        const std::optional<Contact> got = gamecore::sweepCircleBox(start, motion, 7, brick);
        ASSERT_TRUE(got);
        const Vec2 at{start.x + motion.x * got->time, start.y + motion.y * got->time};
        // Clamping the centre to the box gives the box's nearest point; a centre inside would give
        // distance 0 and fail.
        const double dx = at.x - std::clamp(at.x, brick.left, brick.right);
        const double dy = at.y - std::clamp(at.y, brick.top, brick.bottom);
        EXPECT_NEAR(std::hypot(dx, dy), 7, 1e-9);
        EXPECT_NEAR(std::hypot(got->normal.x, got->normal.y), 1, 1e-9);
    }
}

TEST(Reflect, MirrorsTheVelocityAboutTheNormalOnlyWhenItPointsIn)
{
    // The dot product with the normal is -4, so the velocity points in, and taking away twice that
    // part turns 4 into -4.
    const Vec2 down = gamecore::reflect({3, 4}, {0, -1});
    EXPECT_DOUBLE_EQ(down.x, 3);
    EXPECT_DOUBLE_EQ(down.y, -4);
    const double d = 1 / std::sqrt(2.0);
    const Vec2 corner = gamecore::reflect({0, 5}, {-d, -d});
    EXPECT_NEAR(corner.x, -5, 1e-12);
    EXPECT_NEAR(corner.y, 0, 1e-12);
    // Here the dot product is +5: the circle is already leaving, and mirroring it would send it
    // back in.
    const Vec2 away = gamecore::reflect({0, -5}, {0, -1});
    EXPECT_DOUBLE_EQ(away.y, -5);
}

}  // namespace
