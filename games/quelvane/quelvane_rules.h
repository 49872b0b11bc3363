// Quelvane's rules as functions of their inputs: the orbit, the planets' drift, when a thrown
// ship first reaches a ring, a star or the canvas's edge, the camera's easing, and the layout of
// the world ahead. The game object (quelvane_game.h) calls them from its frame step; each finds
// the moment of an event within a step, so that no frame rate changes what happens.
#pragma once

#include <deque>
#include <optional>

#include "framework/random.h"
#include "games/quelvane/quelvane.h"

namespace quelvane {

// The orbit's angular speed after reached planets were reached for the first time: 2.2 rad/s,
// 0.05 more per planet, at most 4.0.
double angularSpeed(int reached);

// The unit vector along the orbit at angle, for the way the ship goes round.
Vec2 tangent(double angle, double direction);

// Where on planet's ring the angle lies.
Vec2 orbitPosition(const Planet& planet, double angle);

// Moves planet along its drift for dt seconds, turning round exactly where it meets a bound
// (as often as that happens within dt). A planet that stays put stays put.
void drift(Planet& planet, double dt);

// The first time within limit at which a ship flying from position at velocity reaches
// planet's ring, the planet drifting meanwhile; nothing when it does not.
std::optional<double> ringReached(Vec2 position, Vec2 velocity, const Planet& planet, double limit);

// The first t in [0, limit] at which a + b t + c e^(-k t) >= 0, for k > 0: how a straight path
// meets an edge that eases like the camera. Nothing when it stays below 0.
std::optional<double> firstReach(double a, double b, double c, double k, double limit);

// When and where a ship flying from position at velocity first leaves the canvas (beyond a side,
// above the top, below the bottom) within limit, the camera easing from cameraY towards
// cameraTarget meanwhile; nothing when it stays on.
struct Exit {
    double time = 0;
    Ending way = Ending::none;
};
std::optional<Exit> leavesCanvas(Vec2 position, Vec2 velocity, double cameraY, double cameraTarget, double limit);

// The camera dt seconds on: the rest of its way to target shrinks by e^(-2.5 dt), so that any
// split of the time into frames ends at the same place.
double easeCamera(double cameraY, double target, double dt);

// The planet where every run starts.
Planet firstPlanet();

// The planet after previous, laid out with rng; see the planets' constants for the rules.
Planet nextPlanet(gamecore::Random& rng, const Planet& previous);

// The stars on the way from lower to upper, added to stars.
void addStarsBetween(gamecore::Random& rng, const Planet& lower, const Planet& upper, std::deque<Star>& stars);

}  // namespace quelvane
