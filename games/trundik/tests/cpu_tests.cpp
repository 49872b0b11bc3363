// Trundik's computer: its shot straight or off one wall, no shot where neither exists, its
// delay over the match, and what it does with and without a shot.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "games/trundik/trundik_arena.h"
#include "games/trundik/trundik_cpu.h"

namespace {

using namespace trundik;

constexpr double pi = 3.141592653589793;

// A 400 x 400 room and what a case puts in it.
std::vector<Box> room(std::initializer_list<Box> inside = {})
{
    std::vector<Box> walls{{-50, -50, 0, 450}, {400, -50, 450, 450}, {0, -50, 400, 0}, {0, 400, 400, 450}};
    walls.insert(walls.end(), inside);
    return walls;
}

std::array<Tank, 2> tanksAt(Vec shooter, Vec target, double heading = 0)
{
    std::array<Tank, 2> tanks;
    tanks[0].centre = target;
    tanks[1].centre = shooter;
    tanks[1].heading = heading;
    return tanks;
}

struct ShotCase {
    std::string name;
    std::vector<Box> walls;
    Vec shooter;
    Vec target;
    std::optional<int> bounces;  // nothing: no shot
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class FindShot : public ::testing::TestWithParam<ShotCase> {};

// The computer is tank 1; the shot it finds, flown as the game flies a shell, hits tank 0.
TEST_P(FindShot, FindsALineThatHitsOrNone)
{
    const ShotCase& c = GetParam();
    const std::array<Tank, 2> tanks = tanksAt(c.shooter, c.target);
    const std::optional<Shot> shot = findShot(tanks, 1, c.walls);
    ASSERT_EQ(shot.has_value(), c.bounces.has_value());
    if (!shot) return;
    EXPECT_EQ(shot->bounces, *c.bounces);
    Tank aimed = tanks[1];
    aimed.heading = shot->heading;
    Shell shell = launchShell(aimed, 1);
    const std::array<Box, 2> hulls{hullOf(tanks[0].centre), hullOf(tanks[1].centre)};
    EXPECT_EQ(flyShell(shell, shellLife, c.walls, hulls), Flight::hitTank0);
    EXPECT_EQ(shell.bounces, *c.bounces);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FindShot,
    ::testing::Values(
        ShotCase{"Straight", room(), {100, 200}, {300, 260}, 0},
        ShotCase{"StraightPastAPost", room({{190, 100, 210, 180}}), {100, 200}, {300, 200}, 0},
        // A wall between them that is open at the top: off the ceiling.
        ShotCase{"OffTheCeiling", room({{190, 120, 210, 400}}), {100, 300}, {300, 300}, 1},
        // Open at the bottom instead, and the ceiling too far round a long wall: off the floor.
        ShotCase{"OffTheFloor", room({{190, 0, 210, 330}}), {100, 200}, {300, 200}, 1},
        // One above the other with a screen between them that leaves both sides open.
        ShotCase{"OffASideWallPastAScreen", room({{60, 195, 150, 205}}), {100, 100}, {100, 300}, 1},
        ShotCase{"NoneThroughAWallAcrossTheRoom", room({{190, 0, 210, 400}}), {100, 200}, {300, 200}, std::nullopt},
        ShotCase{"NoneIntoAClosedBunker",
                 room({{260, 160, 340, 170}, {260, 230, 340, 240}, {260, 160, 270, 240}, {330, 160, 340, 240}}),
                 {100, 200}, {300, 200}, std::nullopt}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return info.param.name; });

TEST(FireDelay, ShortensEveryRoundDownToItsFloor)
{
    const struct {
        int rounds;
        double delay;
    } cases[] = {{0, 0.8}, {1, 0.73}, {4, 0.52}, {7, 0.31}, {8, 0.3}, {9, 0.3}, {40, 0.3}};
    for (const auto& c : cases) EXPECT_NEAR(cpuFireDelay(c.rounds), c.delay, 1e-12) << c.rounds;
}

// The computer in the empty room with a straight shot: it fires once it has held the shot for
// its delay, then waits that long again, and never with four shells in flight.
TEST(Computer, FiresAfterItsDelay)
{
    const std::vector<Box> walls = room();
    std::array<Tank, 2> tanks = tanksAt({100, 200}, {300, 200}, 0);
    Computer computer;
    constexpr double dt = 0.01;
    const int delayFrames = static_cast<int>(std::ceil(cpuFireDelay(0) / dt - 1e-9));
    std::vector<int> firedAt;
    for (int frame = 1; frame <= 2 * delayFrames + 5; ++frame) {
        if (computer.think(dt, tanks, 1, walls, 0, 0)) firedAt.push_back(frame);
        EXPECT_FALSE(tanks[1].controls.forward || tanks[1].controls.back) << "it stands while it aims";
    }
    ASSERT_EQ(firedAt.size(), 2u);
    EXPECT_NEAR(firedAt[0], delayFrames, 1);
    EXPECT_NEAR(firedAt[1] - firedAt[0], delayFrames, 1);

    Computer full;
    for (int frame = 0; frame < 3 * delayFrames; ++frame) EXPECT_FALSE(full.think(dt, tanks, 1, walls, maxShellsPerTank, 0));
}

// A target behind it: it turns, by the controls (so never faster than a player), and lands on
// the shot's heading exactly when it is within a frame's turn.
TEST(Computer, TurnsOntoTheShot)
{
    const std::vector<Box> walls = room();
    std::array<Tank, 2> tanks = tanksAt({100, 200}, {300, 200}, pi / 2 + 0.2);
    Computer computer;
    computer.think(0.02, tanks, 1, walls, 0, 0);
    EXPECT_TRUE(tanks[1].controls.left);
    EXPECT_FALSE(tanks[1].controls.right);
    tanks[1].heading = 0.01;
    computer.think(0.02, tanks, 1, walls, 0, 0);
    EXPECT_DOUBLE_EQ(tanks[1].heading, 0);
    EXPECT_FALSE(tanks[1].controls.left || tanks[1].controls.right);
}

// Without a shot it drives round the wall towards the other tank, and in time gets one.
TEST(Computer, DrivesTowardsTheOtherTankWithoutAShot)
{
    const std::vector<Box> walls = room({{190, 0, 210, 330}, {0, 100, 150, 110}, {250, 100, 400, 110}});
    std::array<Tank, 2> tanks = tanksAt({100, 50}, {300, 50}, 0);
    ASSERT_FALSE(findShot(tanks, 1, walls).has_value());
    Computer computer;
    bool shot = false;
    for (int frame = 0; frame < 1500 && !shot; ++frame) {
        computer.think(0.02, tanks, 1, walls, 0, 0);
        driveTank(tanks[1], 0.02, walls, hullOf(tanks[0].centre));
        shot = findShot(tanks, 1, walls).has_value();
    }
    EXPECT_TRUE(shot) << "it ended at " << tanks[1].centre.x << ", " << tanks[1].centre.y;
    EXPECT_FALSE(computer.route().empty());
}

}  // namespace
