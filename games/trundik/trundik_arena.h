// Trundik's arena: the wall layouts, where the tanks start, how a tank drives among the walls and
// how a shell flies and bounces off them. Pure geometry, shared by the rules and the computer.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "games/trundik/trundik.h"

namespace trundik {

constexpr int layoutCount = 5;

// The walls of layout index (0 to layoutCount - 1): the four outer walls, which lie just outside
// the arena, first, then the layout's own. Built once; the game keeps the span for the round.
std::span<const Box> arenaWalls(int layout);
constexpr int outerWallCount = 4;

// Where tank index (0 or 1) starts every round, facing the other across the arena.
Tank startingTank(int index);

// The box a tank's hull covers.
Box hullOf(Vec centre);

// A swept disc's first contact with a box: the share t (0 to 1) of the move at which it touches,
// and the outward normal of the box there, a face's or, at a corner, the one from the corner to
// the disc's centre.
struct Contact {
    double t = 0;
    Vec normal;
};

// The first contact of a disc of radius moving from `from` by `delta` with box, or nothing when
// it misses it or moves away from it. A disc that already overlaps the box touches it at t = 0,
// unless it is leaving it; so a disc resting on a wall after a bounce never touches it again.
std::optional<Contact> sweepDisc(Vec from, Vec delta, double radius, const Box& box);

// Turns and drives tank by its controls over dt seconds. It turns freely (the hull is the same
// square at any heading) and moves along each axis in turn, stopping flush against a wall or
// the other tank's hull, so that driving at an angle into a wall slides along it.
void driveTank(Tank& tank, double dt, std::span<const Box> walls, const Box& otherHull);

// What became of a shell during one stretch of flight.
enum class Flight {
    flying,    // still in the air
    expired,   // its life ran out
    spent,     // it touched a wall after its last bounce
    hitTank0,  // it hit tank 0 (and stopped at the touch)
    hitTank1,
};

// Flies shell for seconds, bouncing it off the walls it touches (each bounce is a mirror
// reflection about the contact normal) until it has bounced bounceLimit times; the next wall it
// touches ends it. It can hit either hull in hulls, its owner's only once it has bounced. Its
// life counts the time flown, and runs out at shellLife.
Flight flyShell(Shell& shell, double seconds, std::span<const Box> walls, std::span<const Box, 2> hulls,
                int bounceLimit = maxBounces);

// A new shell at tank index's hull centre, moving along its barrel. Whoever fires it flies it
// muzzleSeconds at once, out to the barrel's end, so that a barrel reaching into a wall or
// touching the other tank gets the bounce or the hit a longer flight would.
Shell launchShell(const Tank& tank, int index);
constexpr double muzzleSeconds = barrelLength / shellSpeed;

}  // namespace trundik
