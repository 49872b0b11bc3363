// The first contact of two moving circles, above all where a frame's step is longer than the
// target is wide.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/swept_circles.h"

namespace {

using gamecore::firstContact;
using gamecore::Vec2;

// A shot at 600 px/s in a frame of 0.05 s, the shell's longest: it moves 30 px.
constexpr double frame = 0.05;
constexpr double shotSpeed = 600;

struct Case {
    const char* name;
    Vec2 offset;
    Vec2 velocity;
    double reach;
    std::optional<double> expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FirstContact : public ::testing::TestWithParam<Case> {};

TEST_P(FirstContact, IsTheEarliestTouchWithinTheFrame)
{
    const Case& c = GetParam();
    const std::optional<double> t = firstContact(c.offset, c.velocity, c.reach, frame);
    ASSERT_EQ(t.has_value(), c.expected.has_value());
    if (t) {
        EXPECT_NEAR(*t, *c.expected, 1e-12);
    }
}

const Case cases[] = {
    {"closing_within_the_frame", {40, 0}, {-shotSpeed, 0}, 13, 27 / shotSpeed},
    // Where it starts and where it ends the frame are both clear of the target.
    {"through_a_target_narrower_than_the_step", {20, 0}, {-shotSpeed, 0}, 13, 7 / shotSpeed},
    {"already_touching", {5, 3}, {shotSpeed, 0}, 13, 0.0},
    {"just_touching_at_the_start", {13, 0}, {0, 0}, 13, 0.0},
    {"moving_apart", {20, 0}, {shotSpeed, 0}, 13, std::nullopt},
    {"at_rest_relative_to_each_other", {20, 0}, {0, 0}, 13, std::nullopt},
    {"passing_beside", {25, 13.5}, {-shotSpeed, 0}, 13, std::nullopt},
    {"grazing", {25, 13}, {-shotSpeed, 0}, 13, 25 / shotSpeed},
    {"out_of_reach_this_frame", {60, 0}, {-shotSpeed, 0}, 13, std::nullopt},
    {"touching_at_the_frame_end", {43, 0}, {-shotSpeed, 0}, 13, frame},
    {"diagonal", {30, 40}, {-0.6 * shotSpeed, -0.8 * shotSpeed}, 25, 25 / shotSpeed},
    // Both move: a meteor coming at 90 px/s meets the shot sooner than a still one would.
    {"both_moving_towards_each_other", {40, 0}, {-shotSpeed - 90, 0}, 13, 27 / (shotSpeed + 90)},
};

INSTANTIATE_TEST_SUITE_P(Cases, FirstContact, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
