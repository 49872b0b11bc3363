// Krollan's rules as plain functions of their inputs: the turret's turn and aim, the waves and
// their meteors, splits and scores, and the collisions of one frame step. The game object
// calls them from its input handlers and its frame step; the tests call them directly.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "framework/random.h"
#include "games/krollan/krollan.h"

namespace krollan {

// An angle in degrees brought into [0, 360).
double wrapDegrees(double degrees);

// The turret's direction after turning for dt seconds towards turn (-1 left, i.e.
// anticlockwise on the screen, +1 right, 0 none).
double turnTurret(double direction, int turn, double dt);

// The direction from the planet's centre to (x, y); current when (x, y) is the centre itself.
double directionTo(double x, double y, double current);

// The unit vector of a direction in degrees.
Vec2 unitVector(double degrees);

// Where a shot fired in direction starts, at the barrel's end, and how it moves.
Shot shotFrom(double direction);

// How many meteors wave n (from 1) sends, and when the i-th of them (from 0) comes, in seconds
// after the wave began: evenly over waveSpawnTime.
int waveSize(int wave);
double spawnTime(int wave, int index);

// The points a meteor of size is worth when shot in wave.
int meteorPoints(MeteorSize size, int wave);

// A meteor of size coming in from just outside the canvas from a random side, heading for the
// planet at most aimSpread degrees off. Draws the same numbers from rng whatever the size.
Meteor incomingMeteor(gamecore::Random& rng, MeteorSize size);

// The size of the next meteor a wave sends, by the shares above.
MeteorSize incomingSize(gamecore::Random& rng);

// The two halves a shot meteor breaks into, one size down, splitAngle apart about its path, at
// its place; nothing for a small one.
std::optional<std::pair<Meteor, Meteor>> splitMeteor(const Meteor& meteor);

// Whether a body at position moving at velocity has left the canvas, wholly outside it by
// radius, and moves on away from the planet: a meteor that passed the planet by, or a shot.
bool leftTheCanvas(Vec2 position, Vec2 velocity, double radius);

// Moves a body on in a straight line for time seconds.
Vec2 movedBy(Vec2 position, Vec2 velocity, double time);

// The first thing that happens within the next within seconds when nothing changes course:
// a shot reaching a meteor (shot holds its index), or a meteor reaching the planet (shot is
// empty). A shot wins a tie. Bodies already touching meet at time 0.
struct Contact {
    double time = 0;
    std::size_t meteor = 0;
    std::optional<std::size_t> shot;
};
std::optional<Contact> firstContact(const std::vector<Meteor>& meteors, const std::vector<Shot>& shots,
                                    double within);

}  // namespace krollan
