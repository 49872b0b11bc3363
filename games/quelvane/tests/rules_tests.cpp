// Quelvane's rules as tables: the orbit's tangent and speed, the drift, the swept contacts with
// rings and edges, the camera, and the layout of the world ahead.
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "games/quelvane/tests/quelvane_fixture.h"

namespace {

constexpr double pi = std::numbers::pi;

struct TangentCase {
    std::string name;
    double angle;
    double direction;
    Vec2 expected;
};

void PrintTo(const TangentCase& c, std::ostream* out) { *out << c.name; }

class Tangent : public ::testing::TestWithParam<TangentCase> {};

// The canvas's y points down, so a growing angle goes clockwise on screen.
TEST_P(Tangent, PointsAlongTheOrbitTheWayTheShipGoes)
{
    const TangentCase& c = GetParam();
    const Vec2 t = tangent(c.angle, c.direction);
    EXPECT_NEAR(t.x, c.expected.x, 1e-12);
    EXPECT_NEAR(t.y, c.expected.y, 1e-12);
    // At right angles to the radius, whichever the way.
    EXPECT_NEAR(t.x * std::cos(c.angle) + t.y * std::sin(c.angle), 0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, Tangent,
    ::testing::Values(TangentCase{"RightGoingClockwise", 0, +1, {0, 1}},
                      TangentCase{"RightGoingAnticlockwise", 0, -1, {0, -1}},
                      TangentCase{"BottomGoingClockwise", pi / 2, +1, {-1, 0}},
                      TangentCase{"BottomGoingAnticlockwise", pi / 2, -1, {1, 0}},
                      TangentCase{"LeftGoingClockwise", pi, +1, {0, -1}},
                      TangentCase{"LeftGoingAnticlockwise", pi, -1, {0, 1}},
                      TangentCase{"TopGoingClockwise", -pi / 2, +1, {1, 0}},
                      TangentCase{"UpperLeftGoingClockwise", -3 * pi / 4, +1, {std::sqrt(0.5), -std::sqrt(0.5)}},
                      TangentCase{"UpperLeftGoingAnticlockwise", -3 * pi / 4, -1, {-std::sqrt(0.5), std::sqrt(0.5)}}),
    [](const ::testing::TestParamInfo<TangentCase>& info) { return info.param.name; });

TEST(AngularSpeed, RisesByAFifthOfATenthPerPlanetUpToFour)
{
    const struct {
        int reached;
        double expected;
    } cases[] = {{0, 2.2}, {1, 2.25}, {10, 2.7}, {35, 3.95}, {36, 4.0}, {37, 4.0}, {500, 4.0}};
    for (const auto& c : cases) EXPECT_NEAR(angularSpeed(c.reached), c.expected, 1e-12) << c.reached << " reached";
}

TEST(Drift, TurnsRoundExactlyAtItsBoundsAsOftenAsItMeetsThem)
{
    const struct {
        const char* name;
        double x, speed, dt;
        double expectedX, expectedSpeed;
    } cases[] = {
        {"between the bounds", 150, 50, 0.5, 175, 50},
        {"onto the right bound", 190, 50, 0.2, 200, -50},
        {"past the right bound", 190, 50, 0.5, 185, -50},
        {"past the left bound", 110, -40, 1, 130, 40},
        {"round and back again", 190, 50, 5, 160, -50},
        {"standing still", 150, 0, 5, 150, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Planet p = fixedPlanet(0, c.x, 0);
        p.leftmost = 100;
        p.rightmost = 200;
        p.drift = c.speed;
        drift(p, c.dt);
        EXPECT_NEAR(p.centre.x, c.expectedX, 1e-9);
        EXPECT_EQ(p.drift, c.expectedSpeed);
    }
}

TEST(Drift, AnySplitOfTheTimeEndsAtTheSamePlace)
{
    Planet once = fixedPlanet(0, 130, 0);
    once.leftmost = 100;
    once.rightmost = 200;
    once.drift = 47;
    Planet inFrames = once;
    drift(once, 7);
    for (int i = 0; i < 7 * 144; ++i) drift(inFrames, 1.0 / 144);
    EXPECT_NEAR(inFrames.centre.x, once.centre.x, 1e-9);
    EXPECT_EQ(inFrames.drift, once.drift);
}

// A ring of 64 about (240, 300); the ship flies straight up from 300 px below its centre.
class RingReached : public ::testing::Test {
protected:
    Planet planet = fixedPlanet(1, 240, 300, 30);
};

TEST_F(RingReached, AtTheRingsEdgeButNotJustOutsideIt)
{
    const struct {
        const char* name;
        double x;
        std::optional<double> expected;
    } cases[] = {
        {"through the centre", 240, (300.0 - 64) / 360},
        {"grazing the ring's edge", 240 + 64, 300.0 / 360},
        {"grazing the other edge", 240 - 64, 300.0 / 360},
        {"a hundredth of a pixel outside", 240 + 64.01, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> t = ringReached({c.x, 600}, {0, -throwSpeed}, planet, 2);
        ASSERT_EQ(t.has_value(), c.expected.has_value());
        if (t) {
            EXPECT_NEAR(*t, *c.expected, 1e-9);
        }
    }
}

TEST_F(RingReached, NotBeforeItsTimeWithinTheStep)
{
    // 236 px away at 360 px/s: 0.6556 s, so a step of 0.65 s ends just before.
    EXPECT_FALSE(ringReached({240, 600}, {0, -throwSpeed}, planet, 0.65));
    EXPECT_TRUE(ringReached({240, 600}, {0, -throwSpeed}, planet, 0.66));
}

TEST_F(RingReached, ByADriftingPlanetThatTurnsRoundWithinTheStep)
{
    // The ship waits 80 px left of the centre; the planet drifts right to its bound at 390
    // (0.25 s), turns, and its ring of 64 reaches the ship when the centre is back at 364.
    planet.centre = {380, 300};
    planet.drift = 40;
    planet.rightmost = 390;
    const std::optional<double> t = ringReached({300, 300}, {0, 0}, planet, 1);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 0.25 + 26.0 / 40, 1e-9);
    // Going on the other way it never would have.
    planet.rightmost = 1000;
    EXPECT_FALSE(ringReached({300, 300}, {0, 0}, planet, 1));
}

TEST(FirstReach, FindsTheFirstTimeAtOrAboveZero)
{
    const auto h = [](double a, double b, double c, double t) { return a + b * t + c * std::exp(-2.5 * t); };
    const struct {
        const char* name;
        double a, b, c, limit;
        bool reached;
    } cases[] = {
        {"at once", 5, -1, 0, 1, true},
        {"a straight rise", -10, 20, 0, 1, true},
        {"a straight rise too slow", -10, 5, 0, 1, false},
        {"a fall", -10, -5, 3, 1, false},
        // Concave: it rises above zero and comes back down below it before the limit.
        {"a hump above zero", 990, -100, -1000, 20, true},
        {"a hump that stays below", 100, -100, -1000, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> t = firstReach(c.a, c.b, c.c, 2.5, c.limit);
        ASSERT_EQ(t.has_value(), c.reached);
        if (!t) continue;
        EXPECT_GE(h(c.a, c.b, c.c, *t), -1e-9);
        // Nothing earlier reaches zero.
        for (double s = 0; s < *t - 1e-6; s += *t / 50) EXPECT_LT(h(c.a, c.b, c.c, s), 0) << s;
    }
}

TEST(LeavesCanvas, AtASideTheTopOrTheBottom)
{
    const struct {
        const char* name;
        Vec2 position, velocity;
        double cameraY, cameraTarget;
        Ending way;
        double time;
    } cases[] = {
        {"the left side", {36, 300}, {-360, 0}, 0, 0, Ending::side, 0.1},
        {"the right side", {444, 300}, {360, 0}, 0, 0, Ending::side, 0.1},
        {"the top", {240, 36}, {0, -360}, 0, 0, Ending::top, 0.1},
        {"the bottom", {240, 684}, {0, 360}, 0, 0, Ending::bottom, 0.1},
        {"a corner: the side comes first", {10, 100}, {-360, -360}, 0, 0, Ending::side, 10.0 / 360},
        // Standing at row 700 while the camera rises from 0 towards -300: the bottom edge reaches
        // it when the camera is at -20.
        {"below the rising camera", {240, 700}, {0, 0}, 0, -300, Ending::bottom, -std::log(280.0 / 300) / 2.5},
        {"already above the top", {240, -5}, {0, 100}, 0, 0, Ending::top, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Exit> exit = leavesCanvas(c.position, c.velocity, c.cameraY, c.cameraTarget, 1);
        ASSERT_TRUE(exit);
        EXPECT_EQ(exit->way, c.way);
        EXPECT_NEAR(exit->time, c.time, 1e-9);
    }
    // Inside and going nowhere near an edge within the step.
    EXPECT_FALSE(leavesCanvas({240, 360}, {100, -100}, 0, 0, 0.05));
}

TEST(EaseCamera, EndsAtTheSamePlaceWhateverTheFrames)
{
    double at60 = 0;
    double at144 = 0;
    for (int i = 0; i < 60; ++i) at60 = easeCamera(at60, -400, 1.0 / 60);
    for (int i = 0; i < 144; ++i) at144 = easeCamera(at144, -400, 1.0 / 144);
    EXPECT_NEAR(at60, at144, 1e-9);
    EXPECT_NEAR(at60, -400 + 400 * std::exp(-2.5), 1e-9);
}

// Lays out a long world from a seed and checks what the layout promises of every planet.
TEST(Layout, EveryPlanetKeepsItsRingOnTheCanvasAndClearOfItsNeighbours)
{
    gamecore::Random rng(testSeed);
    std::vector<Planet> world{firstPlanet()};
    std::deque<Star> stars;
    int drifting = 0;
    for (int i = 1; i < 2000; ++i) {
        const Planet next = nextPlanet(rng, world.back());
        addStarsBetween(rng, world.back(), next, stars);
        world.push_back(next);
    }
    for (std::size_t i = 1; i < world.size(); ++i) {
        SCOPED_TRACE(i);
        const Planet& p = world[i];
        const Planet& below = world[i - 1];
        ASSERT_EQ(p.number, static_cast<int>(i));
        EXPECT_GE(p.radius, minRadius);
        EXPECT_LE(p.radius, maxRadius);
        EXPECT_GE(p.centre.x - p.ring(), sideMargin - 1e-9);
        EXPECT_LE(p.centre.x + p.ring(), canvasWidth - sideMargin + 1e-9);
        const double spacing = below.centre.y - p.centre.y;
        EXPECT_GE(spacing, minSpacing);
        const Vec2 d = p.centre - below.centre;
        const double apart = p.ring() + below.ring() + ringClearance;
        EXPECT_GE(std::sqrt(gamecore::dot(d, d)), apart - 1e-9);
        // Clearing the rings never takes more than the widest spacing.
        EXPECT_LE(spacing, maxSpacing);
        if (p.drift != 0) {
            ++drifting;
            EXPECT_GE(p.number, driftFrom);
            EXPECT_GE(std::abs(p.drift), minDriftSpeed);
            EXPECT_LE(std::abs(p.drift), maxDriftSpeed);
            EXPECT_GE(spacing, apart - 1e-9);
        }
    }
    // About half of them drift, from the tenth on.
    EXPECT_GT(drifting, 800);
    EXPECT_LT(drifting, 1200);
    ASSERT_GT(stars.size(), 1000u);
    for (const Star& star : stars) {
        EXPECT_GE(star.position.x, starSideMargin);
        EXPECT_LE(star.position.x, canvasWidth - starSideMargin);
    }
}

}  // namespace
