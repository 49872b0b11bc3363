// Trundik's arena: swept contacts with faces and corners, shells' bounces and life, the own-tank
// rule, tanks against walls, and the layouts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "games/trundik/trundik_arena.h"
#include "games/trundik/trundik_cpu.h"

namespace {

using namespace trundik;

constexpr double pi = 3.141592653589793;
constexpr double eps = 1e-9;

// A box far from everything, for the contacts.
constexpr Box block{100, 100, 140, 120};

struct SweepCase {
    std::string name;
    Vec from;
    Vec delta;
    bool touches;
    double t;
    Vec normal;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class Sweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(Sweep, FindsTheFirstContactAndItsNormal)
{
    const SweepCase& c = GetParam();
    const auto contact = sweepDisc(c.from, c.delta, 3, block);
    ASSERT_EQ(contact.has_value(), c.touches);
    if (!contact) return;
    EXPECT_NEAR(contact->t, c.t, eps);
    EXPECT_NEAR(contact->normal.x, c.normal.x, eps);
    EXPECT_NEAR(contact->normal.y, c.normal.y, eps);
}

const double diagonal = std::sqrt(0.5);
// A disc of radius 3 headed at 45° for the top-left corner touches it where its centre is 3 px
// from the corner along the diagonal.
const double cornerT = (20 * std::sqrt(2.0) - 3) / (40 * std::sqrt(2.0));

INSTANTIATE_TEST_SUITE_P(
    Contacts, Sweep,
    ::testing::Values(SweepCase{"LeftFace", {80, 110}, {20, 0}, true, 17.0 / 20, {-1, 0}},
                      SweepCase{"RightFace", {160, 105}, {-40, 0}, true, 17.0 / 40, {1, 0}},
                      SweepCase{"TopFaceAtAnAngle", {110, 90}, {10, 10}, true, 0.7, {0, -1}},
                      SweepCase{"BottomFace", {139, 130}, {0, -20}, true, 7.0 / 20, {0, 1}},
                      SweepCase{"FaceGrazedAtItsEnd", {80, 120}, {20, 0}, true, 17.0 / 20, {-1, 0}},
                      SweepCase{"CornerHeadOn", {80, 80}, {40, 40}, true, cornerT, {-diagonal, -diagonal}},
                      SweepCase{"CornerOffCentre", {90, 98}, {20, 0}, true, (10 - std::sqrt(5.0)) / 20,
                                {-std::sqrt(5.0) / 3, -2.0 / 3}},
                      SweepCase{"PassesBesideTheCorner", {80, 96.9}, {60, 0}, false, 0, {}},
                      SweepCase{"FallsShort", {80, 110}, {10, 0}, false, 0, {}},
                      SweepCase{"MovesAway", {80, 110}, {-20, 0}, false, 0, {}},
                      SweepCase{"RestingOnAFaceAndLeaving", {97, 110}, {-5, 1}, false, 0, {}},
                      SweepCase{"OverlappingAFaceAndMovingIn", {98, 110}, {5, 0}, true, 0, {-1, 0}},
                      SweepCase{"CentreInsideTheBox", {120, 110}, {5, 0}, true, 0, {0, 0}}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

// Walls for the shells' own tests: a closed room and what a test puts in it.
std::vector<Box> room(std::initializer_list<Box> inside = {})
{
    std::vector<Box> walls{{-50, -50, 0, 450}, {400, -50, 450, 450}, {0, -50, 400, 0}, {0, 400, 400, 450}};
    walls.insert(walls.end(), inside);
    return walls;
}

// Hulls far away from the shells, unless a test moves them in.
std::array<Box, 2> farHulls() { return {hullOf({-1000, -1000}), hullOf({-2000, -2000})}; }

Shell shellAt(Vec position, Vec velocity, int owner = 0)
{
    Shell shell;
    shell.position = position;
    shell.velocity = velocity;
    shell.owner = owner;
    return shell;
}

struct BounceCase {
    std::string name;
    Vec from;
    Vec velocity;
    double seconds;
    Vec position;
    Vec afterVelocity;
};

void PrintTo(const BounceCase& c, std::ostream* os) { *os << c.name; }

class Bounce : public ::testing::TestWithParam<BounceCase> {};

// Off a 20 x 20 post in the middle of the room; the part of a frame after the bounce is flown
// on the reflected course.
TEST_P(Bounce, ReflectsOffTheWallItTouches)
{
    const BounceCase& c = GetParam();
    const std::vector<Box> walls = room({{190, 190, 210, 210}});
    Shell shell = shellAt(c.from, c.velocity);
    EXPECT_EQ(flyShell(shell, c.seconds, walls, farHulls()), Flight::flying);
    EXPECT_EQ(shell.bounces, 1);
    EXPECT_NEAR(shell.position.x, c.position.x, 1e-6);
    EXPECT_NEAR(shell.position.y, c.position.y, 1e-6);
    EXPECT_NEAR(shell.velocity.x, c.afterVelocity.x, 1e-6);
    EXPECT_NEAR(shell.velocity.y, c.afterVelocity.y, 1e-6);
}

const double s45 = shellSpeed * std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Reflections, Bounce,
    ::testing::Values(
        // Meets the face x = 187 after 7 px, flies back 5.
        BounceCase{"FaceHeadOn", {180, 200}, {240, 0}, 0.05, {182, 200}, {-240, 0}},
        // Meets the top face y = 187 after 7 px down and on, then goes up.
        BounceCase{"FaceAtAnAngle", {195, 180}, {s45, s45}, 10 * std::sqrt(2.0) / shellSpeed, {205, 184}, {s45, -s45}},
        // Straight at the corner along the diagonal: it comes straight back.
        BounceCase{"CornerHeadOn", {180, 180}, {s45, s45}, (20 * std::sqrt(2.0) - 6) / shellSpeed, {180, 180}, {-s45, -s45}},
        // A glancing touch on a corner turns it by the corner's normal at the touch.
        BounceCase{"CornerGlancing", {150, 190 - 1.5}, {240, 0}, 0.2,
                   Vec{190 - 1.5 * std::sqrt(3.0), 190 - 1.5} + Vec{-120, -120 * std::sqrt(3.0)} *
                       (0.2 - (40 - 1.5 * std::sqrt(3.0)) / 240),
                   {-120, -120 * std::sqrt(3.0)}}),
    [](const ::testing::TestParamInfo<BounceCase>& info) { return info.param.name; });

// At 240 px/s and the longest frame a shell moves 12 px, far more than this wall is thick.
TEST(Shell, CannotPassAThinWallInTheLongestFrame)
{
    const std::vector<Box> walls = room({{200, 0, 202, 400}});
    for (double y : {100.0, 250.0}) {
        Shell shell = shellAt({190, y}, {shellSpeed, 0});
        for (int frame = 0; frame < 30; ++frame) {
            flyShell(shell, 0.05, walls, farHulls());
            ASSERT_LT(shell.position.x, 200) << "frame " << frame;
        }
        EXPECT_EQ(shell.bounces, 2);  // the thin wall and the room's left wall
    }
}

// Between two walls 100 px apart the shell touches one every 94 px of flight.
TEST(Shell, BouncesFourTimesAndEndsAtTheFifthWall)
{
    const std::vector<Box> walls = room({{100, 0, 110, 400}, {210, 0, 220, 400}});
    Shell shell = shellAt({160, 200}, {shellSpeed, 0});
    const double toWall = 47.0 / shellSpeed;
    const double across = 94.0 / shellSpeed;
    EXPECT_EQ(flyShell(shell, toWall + 4 * across - 0.001, walls, farHulls()), Flight::flying);
    EXPECT_EQ(shell.bounces, 4);
    EXPECT_EQ(flyShell(shell, 0.002, walls, farHulls()), Flight::spent);
    EXPECT_EQ(shell.bounces, 4);
}

TEST(Shell, LivesSixSeconds)
{
    // Slow enough to touch no wall in its whole life.
    Shell shell = shellAt({200, 200}, {0, shellSpeed / 8});
    const std::vector<Box> walls = room();
    // 119 frames of 0.05 s leave it 0.05 s short of its end, less rounding.
    for (int frame = 0; frame < 119; ++frame) {
        ASSERT_EQ(flyShell(shell, 0.05, walls, farHulls()), Flight::flying) << frame;
    }
    EXPECT_EQ(flyShell(shell, 0.04, walls, farHulls()), Flight::flying);
    EXPECT_EQ(flyShell(shell, 0.05, walls, farHulls()), Flight::expired);
    EXPECT_NEAR(shell.age, shellLife, 1e-9);
    EXPECT_NEAR(shell.position.y, 200 + shellLife * shellSpeed / 8, 1e-6);
}

struct OwnTankCase {
    std::string name;
    int owner;
    Vec from;
    Vec velocity;
    int bounces;
    Flight expected;
};

void PrintTo(const OwnTankCase& c, std::ostream* os) { *os << c.name; }

class OwnTank : public ::testing::TestWithParam<OwnTankCase> {};

// Tank 0 at (100, 200) and tank 1 at (300, 200) in the empty room.
TEST_P(OwnTank, HitsItsOwnerOnlyOnceItHasBounced)
{
    const OwnTankCase& c = GetParam();
    const std::array<Box, 2> hulls{hullOf({100, 200}), hullOf({300, 200})};
    const std::vector<Box> walls = room();
    Shell shell = shellAt(c.from, c.velocity, c.owner);
    shell.bounces = c.bounces;
    Flight flight = Flight::flying;
    for (int frame = 0; frame < 200 && flight == Flight::flying; ++frame) flight = flyShell(shell, 0.02, walls, hulls);
    EXPECT_EQ(flight, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, OwnTank,
    ::testing::Values(
        // Fired from its own centre it leaves its hull, but comes back off the left wall.
        OwnTankCase{"ComesBackOffAWall", 0, {100, 200}, {-shellSpeed, 0}, 0, Flight::hitTank0},
        OwnTankCase{"PassesThroughItsOwnerUnbounced", 0, {20, 200}, {shellSpeed, 0}, 0, Flight::hitTank1},
        OwnTankCase{"HitsTheOtherUnbounced", 1, {200, 200}, {-shellSpeed, 0}, 0, Flight::hitTank0},
        OwnTankCase{"BouncedShellHitsItsOwner", 0, {20, 200}, {shellSpeed, 0}, 1, Flight::hitTank0},
        // Upwards from tank 1, it bounces off the ceiling straight down on it.
        OwnTankCase{"StraightBackDown", 1, {300, 200}, {0, -shellSpeed}, 0, Flight::hitTank1}),
    [](const ::testing::TestParamInfo<OwnTankCase>& info) { return info.param.name; });

// A tank against walls and the other tank: each axis stops flush, the other goes on.
struct DriveCase {
    std::string name;
    Vec start;
    double heading;
    Controls controls;
    double seconds;
    Vec end;
};

void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

class Drive : public ::testing::TestWithParam<DriveCase> {};

// A wall from x 200 to 214 across the room's middle rows, the other tank at (100, 330).
TEST_P(Drive, StopsFlushAndSlides)
{
    const DriveCase& c = GetParam();
    const std::vector<Box> walls = room({{200, 100, 214, 300}});
    Tank tank;
    tank.centre = c.start;
    tank.heading = c.heading;
    tank.controls = c.controls;
    const int steps = static_cast<int>(std::lround(c.seconds / 0.01));
    for (int i = 0; i < steps; ++i) driveTank(tank, 0.01, walls, hullOf({100, 330}));
    EXPECT_NEAR(tank.centre.x, c.end.x, 1e-6);
    EXPECT_NEAR(tank.centre.y, c.end.y, 1e-6);
}

const double c30 = std::cos(pi / 6);

INSTANTIATE_TEST_SUITE_P(
    Walls, Drive,
    ::testing::Values(DriveCase{"ForwardInTheOpen", {100, 200}, 0, {true, false, false, false}, 0.5, {160, 200}},
                      DriveCase{"BackIntoTheWall", {240, 200}, 0, {false, true, false, false}, 1, {229, 200}},
                      DriveCase{"IntoTheWallStopsFlush", {150, 200}, 0, {true, false, false, false}, 1, {185, 200}},
                      // At 30° below the x axis: x stops at the wall, y goes on at its half.
                      DriveCase{"AtAnAngleSlidesAlongIt", {150, 150}, pi / 6, {true, false, false, false}, 1,
                                {185, 150 + tankSpeed * 0.5}},
                      DriveCase{"IntoTheRoomsCorner", {30, 30}, -3 * pi / 4, {true, false, false, false}, 1,
                                {tankHalf, tankHalf}},
                      DriveCase{"IntoTheOtherTank", {100, 200}, pi / 2, {true, false, false, false}, 2,
                                {100, 330 - tankSize}},
                      DriveCase{"TurningAloneStaysPut", {100, 200}, 0, {false, false, true, false}, 1, {100, 200}},
                      DriveCase{"BothWaysAtOnceCancel", {100, 200}, 0, {true, true, false, false}, 1, {100, 200}}),
    [](const ::testing::TestParamInfo<DriveCase>& info) { return info.param.name; });

TEST(Tank, TurnsHalfRoundInASecond)
{
    const std::vector<Box> walls = room();
    for (const bool right : {true, false}) {
        Tank tank;
        tank.centre = {200, 200};
        tank.controls.right = right;
        tank.controls.left = !right;
        for (int i = 0; i < 50; ++i) driveTank(tank, 0.01, walls, hullOf({-100, -100}));
        EXPECT_NEAR(tank.heading, (right ? 1 : -1) * pi / 2, 1e-9);
        tank.controls.forward = true;
        driveTank(tank, 0.1, walls, hullOf({-100, -100}));  // turning on while it moves
        const double heading = (right ? 1 : -1) * 0.6 * pi;
        EXPECT_NEAR(tank.centre.x, 200 + tankSpeed * 0.1 * std::cos(heading), 1e-9);
        EXPECT_NEAR(tank.centre.y, 200 + tankSpeed * 0.1 * std::sin(heading), 1e-9);
    }
}

// Every layout: the outer walls first, the tanks start clear of every wall and each other, and
// each can drive to the other.
TEST(Layouts, StartsAreClearAndJoined)
{
    for (int layout = 0; layout < layoutCount; ++layout) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        const std::span<const Box> walls = arenaWalls(layout);
        ASSERT_GT(walls.size(), static_cast<std::size_t>(outerWallCount));
        EXPECT_DOUBLE_EQ(walls[0].right, arenaLeft);
        EXPECT_DOUBLE_EQ(walls[1].left, arenaRight);
        EXPECT_DOUBLE_EQ(walls[2].bottom, arenaTop);
        EXPECT_DOUBLE_EQ(walls[3].top, arenaBottom);
        std::array<Tank, 2> tanks{startingTank(0), startingTank(1)};
        for (const Tank& tank : tanks) {
            for (const Box& wall : walls) EXPECT_FALSE(overlaps(hullOf(tank.centre), wall));
        }
        for (const Box& wall : walls.subspan(outerWallCount)) {
            EXPECT_GE(wall.left, arenaLeft);
            EXPECT_LE(wall.right, arenaRight);
            EXPECT_GE(wall.top, arenaTop);
            EXPECT_LE(wall.bottom, arenaBottom);
        }
        Computer computer;
        computer.planRoute(tanks, 1, walls);
        EXPECT_FALSE(computer.route().empty());
    }
    EXPECT_DOUBLE_EQ(startingTank(0).heading, 0);
    EXPECT_DOUBLE_EQ(std::abs(startingTank(1).heading), pi);
}

// Neither side starts better off: each layout is its own mirror image left to right, or the
// same turned half round about the arena's centre.
TEST(Layouts, LookTheSameFromEitherSide)
{
    const double cx = (arenaLeft + arenaRight) / 2;
    const double cy = (arenaTop + arenaBottom) / 2;
    const auto contains = [](std::span<const Box> walls, const Box& box) {
        for (const Box& wall : walls) {
            if (std::abs(wall.left - box.left) < 1e-9 && std::abs(wall.top - box.top) < 1e-9 &&
                std::abs(wall.right - box.right) < 1e-9 && std::abs(wall.bottom - box.bottom) < 1e-9)
                return true;
        }
        return false;
    };
    for (int layout = 0; layout < layoutCount; ++layout) {
        const std::span<const Box> inner = arenaWalls(layout).subspan(outerWallCount);
        bool mirrored = true;
        bool turned = true;
        for (const Box& w : inner) {
            mirrored = mirrored && contains(inner, {2 * cx - w.right, w.top, 2 * cx - w.left, w.bottom});
            turned = turned && contains(inner, {2 * cx - w.right, 2 * cy - w.bottom, 2 * cx - w.left, 2 * cy - w.top});
        }
        EXPECT_TRUE(mirrored || turned) << "layout " << layout;
    }
}

}  // namespace
