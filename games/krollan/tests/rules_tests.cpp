// Krollan's rules as tables: the turret's turn and aim, waves, meteors and their splits, scores,
// and the contacts of a frame step, above all in the longest frame the shell makes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "games/krollan/tests/krollan_fixture.h"

namespace krollan {
namespace {

// Exercises the game's rules in two ways. The turret, wave and meteor functions are called
// directly and their results compared with expected numbers, with no game running. The contact
// tests at the end go through a whole game instead: they start a quiet run, put meteors and shots
// straight into its lists, make a single update of the longest frame and read back score, shield,
// bursts and whatever is left in the sky. The order matters there, because starting the run begins
// a new game and so has to come before the sky is filled. Angles are in degrees and y grows
// downwards, so 90 points down and 270 up.
constexpr double longestFrame = 0.05;  // the shell's clamp

// The arctangent gives -180 to 180, so the result is wrapped to match the 0 to 360 range the game
// uses: {0, -45}, straight up, gives -90 and comes back as 270.
double headingOf(Vec2 v) { return wrapDegrees(std::atan2(v.y, v.x) * 180 / 3.141592653589793); }

// The smallest turn between two directions, in degrees.
double angleBetween(double a, double b)
{
    // Wrapping first makes the order of the arguments irrelevant: 5 against 350 gives -345,
    // wrapped to 15, while 350 against 5 gives 345, and the minimum below turns that into 15 as
    // well. The result lies between 0 and 180 and carries no sign, so it cannot tell which side a
    // turn is on.
    const double d = wrapDegrees(a - b);
    return std::min(d, 360 - d);
}

// A long frame turns the barrel by 200 * 0.05 = 10 degrees, which is why 355 ends at 5 and 3 ends
// at 353. The last row lands exactly on the seam, where the answer has to be 0 and not 360, since
// the range is half open.
TEST(KrollanTurret, TurnsAt200DegreesASecondAndWrapsRound)
{
    struct Case {
        const char* name;
        double from;
        int turn;
        double dt;
        double to;
    };
    const Case cases[] = {
        {"right, one long frame", 270, +1, 0.05, 280},
        {"left, one long frame", 270, -1, 0.05, 260},
        {"no key, no turn", 123, 0, 0.05, 123},
        {"right past 360", 355, +1, 0.05, 5},
        {"left past 0", 3, -1, 0.05, 353},
        {"a whole second", 90, +1, 1, 290},
        {"landing on 360 is 0", 350, +1, 0.05, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double to = turnTurret(c.from, c.turn, c.dt);
        EXPECT_NEAR(to, c.to, 1e-9);
        EXPECT_GE(to, 0);
        EXPECT_LT(to, 360);
    }
}

// The tiny negative is the awkward input: -1e-20 + 360 rounds to exactly 360 in a double, so
// adding a full turn to a negative remainder is not enough to stay below 360. The two whole turns,
// 720.5 and -720, check that more than one turn is taken off or added.
TEST(KrollanTurret, WrappedAnglesStayBelow360EvenForTheTiniestNegative)
{
    struct Case {
        double in, out;
    };
    for (const Case c : {Case{-90, 270}, Case{360, 0}, Case{720.5, 0.5}, Case{-1e-20, 0}, Case{-720, 0}}) {
        SCOPED_TRACE(c.in);
        EXPECT_DOUBLE_EQ(wrapDegrees(c.in), c.out);
        EXPECT_LT(wrapDegrees(c.in), 360);
    }
}

// The planet's centre is at (360, 390), so the corner (0, 30) lies 360 px left and 360 px up,
// which is 225 degrees. The third argument is the heading to fall back on when the pointer is on
// the centre and has no direction; 42 matches no other row, so a fallback used by mistake would
// show.
TEST(KrollanTurret, PointsAtThePointerAndKeepsItsWayWhenThePointerIsOnTheCentre)
{
    struct Case {
        const char* name;
        double x, y, expected;
    };
    const Case cases[] = {
        {"right", 460, 390, 0},       {"below", 360, 490, 90},          {"left", 260, 390, 180},
        {"above", 360, 290, 270},     {"the top-left corner", 0, 30, 225}, {"the centre itself", 360, 390, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(directionTo(c.x, c.y, 42), c.expected, 1e-9);
    }
}

TEST(KrollanTurret, AShotLeavesTheBarrelsEndAt600PixelsASecond)
{
    for (const double direction : {0.0, 90.0, 225.0, 270.0}) {
        SCOPED_TRACE(direction);
        const Shot shot = shotFrom(direction);
        EXPECT_NEAR(distance(shot.position, planetCentre), planetRadius + 20, 1e-9);
        EXPECT_NEAR(std::hypot(shot.velocity.x, shot.velocity.y), 600, 1e-9);
        // Compared through angleBetween and not directly, because a heading of 0 that comes out a
        // rounding error below zero would wrap to nearly 360 and look a full turn wrong.
        EXPECT_NEAR(angleBetween(headingOf(shot.velocity), direction), 0, 1e-9);
    }
}

// Wave 1 has 3 + 2 * 1 = 5 meteors, one every 10 / 5 = 2 seconds: at 0, 2, 4, 6 and 8. Indices
// count from 0, so the last meteor comes one gap before the ten seconds are up, however large the
// wave.
TEST(KrollanWaves, WaveNSends3Plus2NMeteorsEvenlyOverItsFirstTenSeconds)
{
    struct Case {
        int wave, size;
    };
    for (const Case c : {Case{1, 5}, Case{2, 7}, Case{5, 13}, Case{20, 43}}) {
        SCOPED_TRACE(c.wave);
        EXPECT_EQ(waveSize(c.wave), c.size);
        EXPECT_EQ(spawnTime(c.wave, 0), 0);
        for (int i = 1; i < c.size; ++i) EXPECT_NEAR(spawnTime(c.wave, i) - spawnTime(c.wave, i - 1), 10.0 / c.size, 1e-12);
        EXPECT_LT(spawnTime(c.wave, c.size - 1), 10);
    }
}

// Points are the size's base value times the wave, so a small meteor in wave 7 is worth 30 * 7 =
// 210. Radius and shield cost don't depend on the wave. Speeds are compared only by order, smaller
// being faster, so they can be tuned without touching this test as long as that order stays.
TEST(KrollanMeteors, SizesSpeedsShieldCostsAndPointsTimesTheWave)
{
    struct Case {
        const char* name;
        MeteorSize size;
        double radius;
        int shieldCost;
        int wave;
        int points;
    };
    const Case cases[] = {
        {"large, wave 1", MeteorSize::large, 28, 30, 1, 10},   {"medium, wave 1", MeteorSize::medium, 18, 20, 1, 20},
        {"small, wave 1", MeteorSize::small, 10, 10, 1, 30},   {"large, wave 4", MeteorSize::large, 28, 30, 4, 40},
        {"medium, wave 3", MeteorSize::medium, 18, 20, 3, 60}, {"small, wave 7", MeteorSize::small, 10, 10, 7, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kindOf(c.size).radius, c.radius);
        EXPECT_EQ(kindOf(c.size).shieldCost, c.shieldCost);
        EXPECT_EQ(meteorPoints(c.size, c.wave), c.points);
    }
    EXPECT_LT(kindOf(MeteorSize::large).speed, kindOf(MeteorSize::medium).speed);
    EXPECT_LT(kindOf(MeteorSize::medium).speed, kindOf(MeteorSize::small).speed);
}

// Halves fly 15 degrees to either side of the parent's heading. The row with heading 5 crosses the
// seam: its halves go to 20 and 350, whose plain difference is 330 but whose angle is 30.
TEST(KrollanMeteors, AShotMeteorSplitsOneSizeDownIntoTwoHalves30DegreesApart)
{
    struct Case {
        const char* name;
        MeteorSize size;
        double heading;
        MeteorSize half;
    };
    const Case cases[] = {
        {"large heading right", MeteorSize::large, 0, MeteorSize::medium},
        {"large heading up-left", MeteorSize::large, 225, MeteorSize::medium},
        {"medium heading down", MeteorSize::medium, 90, MeteorSize::small},
        {"medium heading just above 0", MeteorSize::medium, 5, MeteorSize::small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 velocity = {45 * std::cos(c.heading * 3.141592653589793 / 180),
                               45 * std::sin(c.heading * 3.141592653589793 / 180)};
        // The parent moves at 45 px/s whatever its size, while the halves are expected at the
        // speed of their own size below, so a split that merely turned the parent's velocity would
        // not pass for every row.
        const auto halves = splitMeteor(meteorAt(c.size, {200, 300}, velocity));
        ASSERT_TRUE(halves);
        for (const Meteor& half : {halves->first, halves->second}) {
            EXPECT_EQ(half.size, c.half);
            EXPECT_NEAR(distance(half.position, {200, 300}), 0, 1e-12);
            EXPECT_NEAR(std::hypot(half.velocity.x, half.velocity.y), kindOf(c.half).speed, 1e-9);
            EXPECT_NEAR(angleBetween(headingOf(half.velocity), c.heading), 15, 1e-9);
        }
        // The check in the loop has no sign, so two halves on the same side would both pass it.
        // Only the 30 degrees between them shows that they part to opposite sides.
        EXPECT_NEAR(angleBetween(headingOf(halves->first.velocity), headingOf(halves->second.velocity)), 30, 1e-9);
    }
    // Small is the last size: there is nothing to split into, and the result is empty instead of a
    // pair.
    EXPECT_FALSE(splitMeteor(meteorAt(MeteorSize::small, {200, 300}, {0, 90})));
}

// Draws many meteors from one seeded generator and checks the bounds on each and the shares over
// all of them. The fixed seed makes every run see the same 3000, so the statistical limits cannot
// fail by chance from one run to the next.
TEST(KrollanMeteors, ComeInFromJustOutsideTheCanvasHeadingForThePlanetAtMostTenDegreesOff)
{
    gamecore::Random rng(testSeed);
    std::map<MeteorSize, int> sizes;
    double widest = 0;
    for (int i = 0; i < 3000; ++i) {
        const MeteorSize size = incomingSize(rng);
        ++sizes[size];
        const Meteor m = incomingMeteor(rng, size);
        const double r = kindOf(size).radius;
        // The largest of the four signed distances past the edges; it is positive only when the
        // centre is off the canvas. A large meteor centred at (-29, 300) gives max(29, -749, -300,
        // -420) = 29, which is more than its radius of 28, so nothing of it shows yet, and within
        // the one extra pixel allowed.
        const double outside = std::max({-m.position.x, m.position.x - 720, -m.position.y, m.position.y - 720});
        ASSERT_GT(outside, r) << "visible at once, meteor " << i;
        ASSERT_LE(outside, r + 1 + 1e-9) << "far out of sight, meteor " << i;
        ASSERT_NEAR(std::hypot(m.velocity.x, m.velocity.y), kindOf(size).speed, 1e-9);
        const double towardsPlanet = headingOf({planetCentre.x - m.position.x, planetCentre.y - m.position.y});
        const double off = angleBetween(headingOf(m.velocity), towardsPlanet);
        ASSERT_LE(off, 10 + 1e-9) << "meteor " << i;
        widest = std::max(widest, off);
        ASSERT_GE(m.look, 0);
        ASSERT_LT(m.look, 4);
    }
    // The bound in the loop would also hold if every meteor flew straight at the planet; this
    // makes sure the deviation really reaches close to 10 degrees.
    EXPECT_GT(widest, 9.5) << "the whole spread is used";
    // About 55 % large, 30 % medium and 15 % small.
    EXPECT_NEAR(sizes[MeteorSize::large] / 3000.0, 0.55, 0.03);
    EXPECT_NEAR(sizes[MeteorSize::medium] / 3000.0, 0.30, 0.03);
    EXPECT_NEAR(sizes[MeteorSize::small] / 3000.0, 0.15, 0.03);
}

// Two generators with the same seed must still be equal after making meteors of different sizes.
// If one size took more numbers than another, everything drawn later from that generator would
// shift with the size.
TEST(KrollanMeteors, DrawTheSameRandomNumbersWhateverTheirSize)
{
    gamecore::Random a(7);
    gamecore::Random b(7);
    incomingMeteor(a, MeteorSize::large);
    incomingMeteor(b, MeteorSize::small);
    EXPECT_EQ(a, b);
}

// Position alone cannot decide, because new meteors start outside the canvas: the first two rows
// share a place and differ only in direction. The radius passed is 10, so a centre at -5 still
// shows 5 px, while one at -20 is wholly hidden.
TEST(KrollanMeteors, LeaveTheCanvasOnlyWhollyOutsideAndMovingAway)
{
    struct Case {
        const char* name;
        Vec2 position, velocity;
        bool left;
    };
    const Case cases[] = {
        {"coming in from the left", {-20, 390}, {45, 0}, false},
        {"gone out on the left", {-20, 390}, {-45, 0}, true},
        {"half out on the left", {-5, 390}, {-45, 0}, false},
        {"gone out below", {360, 740}, {0, 45}, true},
        {"on the canvas", {100, 100}, {-45, -45}, false},
        {"gone out at the top right", {745, -25}, {45, -45}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leftTheCanvas(c.position, c.velocity, 10), c.left);
    }
}

// A shot and a meteor in the sky, seen from a frame step of the shell's longest, 0.05 s, in
// which the shot moves 30 px: more than a small meteor is wide.
struct TunnelCase {
    // Doubles as the name of the generated test, where GoogleTest takes only letters, digits and
    // underscores and wants each name once. That is why these names have underscores where the
    // other tables use spaces.
    const char* name;
    MeteorSize size;
    Vec2 meteorAt, meteorVelocity;
    Vec2 shotAt, shotVelocity;
    bool hit;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TunnelCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TunnelCase& c, std::ostream* os) { *os << c.name; }

// Each row runs as a test of its own with a newly built fixture, so no case sees the score, shots
// or bursts of another.
class KrollanTunnelling : public KrollanTest, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(KrollanTunnelling, AShotNeverPassesThroughAMeteorInALongFrame)
{
    const TunnelCase& c = GetParam();
    startQuietRun();
    game.meteors = {meteorAt(c.size, c.meteorAt, c.meteorVelocity)};
    game.shots = {Shot{c.shotAt, c.shotVelocity}};
    game.update(longestFrame);
    if (c.hit) {
        EXPECT_TRUE(game.shots.empty());
        EXPECT_EQ(game.score, meteorPoints(c.size, 1));
        // A small meteor is gone once hit; the larger ones leave their two halves in the sky.
        EXPECT_EQ(game.meteors.size(), c.size == MeteorSize::small ? 0u : 2u);
        ASSERT_EQ(game.bursts.size(), 1u);
    } else {
        EXPECT_EQ(game.shots.size(), 1u);
        EXPECT_EQ(game.meteors.size(), 1u);
        EXPECT_EQ(game.score, 0);
    }
}

// The rows close in on the distance at which shot and small meteor touch, about 13 px between
// centres: a path 12.9 px to the side hits and one 13.1 px to the side misses. The meteor's own
// movement counts too: head on, a gap of 40 px closes by (600 + 90) * 0.05 = 34.5 px, to well
// inside that distance, though the shot alone would still be 10 px short of the meteor's starting
// point.
const TunnelCase tunnelCases[] = {
    // The shot starts 17 px short of a small meteor's centre and would end 13 px past it.
    {"through_a_still_small_meteor", MeteorSize::small, {200, 100}, {0, 0}, {183, 100}, {600, 0}, true},
    {"through_a_small_meteor_crossing_its_path", MeteorSize::small, {200, 95}, {0, 90}, {183, 100}, {600, 0}, true},
    {"into_a_small_meteor_coming_head_on", MeteorSize::small, {210, 100}, {-90, 0}, {170, 100}, {600, 0}, true},
    {"clipping_a_small_meteors_edge", MeteorSize::small, {200, 112.9}, {0, 0}, {183, 100}, {600, 0}, true},
    {"a_hair_beside_a_small_meteor", MeteorSize::small, {200, 113.1}, {0, 0}, {183, 100}, {600, 0}, false},
    {"diagonally_through_a_small_meteor", MeteorSize::small, {200, 200}, {0, 0}, {188, 188}, {424.26, 424.26}, true},
    {"a_small_meteor_that_moves_out_of_the_way", MeteorSize::small, {200, 113}, {0, 90}, {170, 100}, {600, 0}, false},
    {"through_a_medium_meteor", MeteorSize::medium, {300, 300}, {0, -65}, {300, 330}, {0, -600}, true},
    {"short_of_a_large_meteor", MeteorSize::large, {300, 150}, {0, 0}, {300, 212}, {0, -600}, false},
    {"starting_inside_a_meteor", MeteorSize::large, {300, 150}, {0, 0}, {300, 160}, {0, -600}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, KrollanTunnelling, ::testing::ValuesIn(tunnelCases),
                         [](const ::testing::TestParamInfo<TunnelCase>& info) { return std::string(info.param.name); });

TEST_F(KrollanTest, AShotTakesTheNearerOfTwoMeteorsInItsPathAndOnlyThat)
{
    startQuietRun();
    // The farther meteor is listed first on purpose. The shot flies from 183 to 213 and would
    // touch the near one at about 187 and the far one at about 207, both within the frame, so
    // picking by list order instead of by time of contact would take the wrong one.
    game.meteors = {meteorAt(MeteorSize::small, {220, 100}, {0, 0}), meteorAt(MeteorSize::small, {200, 100}, {0, 0})};
    game.shots = {Shot{{183, 100}, {600, 0}}};
    game.update(longestFrame);
    ASSERT_EQ(game.meteors.size(), 1u);
    EXPECT_EQ(game.meteors[0].position.x, 220);
    EXPECT_TRUE(game.shots.empty());
}

TEST_F(KrollanTest, SeveralShotsAndMeteorsMeetInOneFrameEachPairOnce)
{
    startQuietRun();
    game.meteors = {meteorAt(MeteorSize::small, {200, 100}, {0, 0}), meteorAt(MeteorSize::small, {200, 300}, {0, 0}),
                    meteorAt(MeteorSize::small, {500, 500}, {0, 0})};
    // The first and third shots share a line and aim at the same meteor. Touching it at x of about
    // 187 takes the first shot 4 px and the third 7 px, so the first gets there sooner and the
    // third must not score on a meteor that is already gone.
    game.shots = {Shot{{183, 100}, {600, 0}}, Shot{{183, 300}, {600, 0}}, Shot{{180, 100}, {600, 0}}};
    game.update(longestFrame);
    ASSERT_EQ(game.meteors.size(), 1u);
    EXPECT_EQ(game.meteors[0].position.x, 500);
    // The third shot came behind the first: its meteor was gone, and it flies on.
    ASSERT_EQ(game.shots.size(), 1u);
    EXPECT_NEAR(game.shots[0].position.x, 180 + 30, 1e-9);
    EXPECT_EQ(game.score, 60);
}

// Each size from four sides, a pixel short of the surface at the start of a long frame: the
// contact is found where the meteor first touches, never inside.
TEST_F(KrollanTest, AMeteorOfAnySizeReachesThePlanetAtItsSurfaceFromAnySide)
{
    struct Case {
        const char* name;
        MeteorSize size;
        double degrees;  // where it comes from, seen from the planet
        int shield;
    };
    const Case cases[] = {
        {"large from the left", MeteorSize::large, 180, 70},
        {"medium from above", MeteorSize::medium, 270, 80},
        {"small from the right", MeteorSize::small, 0, 90},
        {"small from below right", MeteorSize::small, 45, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Begins a new game for every row, since the shield and the single burst checked below are
        // counted from a fresh start.
        startQuietRun();
        const MeteorKind& kind = kindOf(c.size);
        const Vec2 out = unitVector(c.degrees);
        // The meteor is placed along the outward direction and given the reverse of it as
        // velocity, so it falls straight at the centre. A small one starts 56 + 10 + 1 = 67 px out
        // and has one pixel to go.
        const Vec2 start = movedBy(planetCentre, out, planetRadius + kind.radius + 1);
        game.meteors = {meteorAt(c.size, start, {-out.x * kind.speed, -out.y * kind.speed})};
        game.update(longestFrame);
        EXPECT_TRUE(game.meteors.empty());
        // The shield starts at 100 and loses the cost of the size: 100 - 30 = 70 for a large
        // meteor.
        EXPECT_EQ(game.shield, c.shield);
        ASSERT_EQ(game.bursts.size(), 1u);
        EXPECT_NEAR(distance(game.bursts[0].position, planetCentre), planetRadius + kind.radius, 1e-9);
    }
}

TEST_F(KrollanTest, AMeteorStopsAtThePlanetsSurfaceAndAShotThatMeetsItFirstWins)
{
    struct Case {
        const char* name;
        bool withShot;
    };
    for (const Case c : {Case{"reaching the planet", false}, Case{"shot just before it gets there", true}}) {
        SCOPED_TRACE(c.name);
        startQuietRun();
        // Small, 2 px above the surface and coming straight down at 90 px/s: it would sink 2.5 px.
        const Vec2 at{360, 390 - 56 - 10 - 2};
        game.meteors = {meteorAt(MeteorSize::small, at, {0, 90})};
        game.shots.clear();
        // Level with the meteor to within a pixel and 20 px to its left, the shot needs about 7 px
        // to touch it, some 0.012 s. The meteor needs 2 / 90 = 0.022 s to reach the surface, so
        // the shot comes first although both contacts fall in the same frame.
        if (c.withShot) game.shots = {Shot{{340, at.y + 1}, {600, 0}}};
        game.update(longestFrame);
        EXPECT_TRUE(game.meteors.empty());
        EXPECT_EQ(game.shield, c.withShot ? 100 : 90);
        EXPECT_EQ(game.score, c.withShot ? 30 : 0);
        ASSERT_EQ(game.bursts.size(), 1u);
        // In 0.012 s the meteor sinks about 1 px from its start at 68, so a shot one bursts near
        // 67 and an unhindered one at the surface, 56 + 10 = 66. The tolerance of 0.5 is just
        // narrow enough to keep the two apart.
        EXPECT_NEAR(distance(game.bursts[0].position, planetCentre), c.withShot ? 67 : 66, 0.5);
    }
}

}  // namespace
}  // namespace krollan
