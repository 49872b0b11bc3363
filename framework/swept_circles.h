// When two moving circles first touch within a frame, and motion between two walls: the
// collision tests that cannot tunnel, for games whose fast things would otherwise jump over small
// ones between two frames, and whose events must not depend on the frame rate. The steps find
// them one stretch of steady motion at a time.
#pragma once

#include <optional>

namespace gamecore {

// A position or a velocity in canvas pixels (and pixels per second).
struct Vec2 {
    double x = 0;
    double y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(double k, Vec2 a) { return {k * a.x, k * a.y}; }
    friend bool operator==(Vec2, Vec2) = default;
};

inline double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// The earliest time t in [0, duration] at which two circles come within reach (the sum of their
// radii) of each other, when the second is at offset from the first and moves at velocity
// relative to it, both in straight lines; nothing when they stay apart all that time. Circles
// already within reach at the start touch at t = 0. A frame step calls it with the frame's dt
// before moving anything, and moves both circles on by the time it returns.
std::optional<double> firstContact(Vec2 offset, Vec2 velocity, double reach, double duration);

// The same for a reach that changes at a steady rate, growth px/s (a blast that grows or
// shrinks): the first t in [0, limit] at which |offset + velocity t| <= reach + growth t, the
// caller keeping the reach non-negative over the interval. Contact exactly at the reach counts,
// also where the path only grazes it. The steps of the games call it once per pair and per
// stretch of steady motion.
std::optional<double> firstContact(Vec2 offset, Vec2 velocity, double reach, double growth, double limit);

// Moves position at velocity for dt seconds between the walls low and high (low < high),
// turning round exactly where it meets one, as often as that happens within dt; a wall met
// exactly turns it too, so that the next stretch of steady motion is never empty.
void bounceBetween(double& position, double& velocity, double low, double high, double dt);

// How long position, moving at velocity, keeps going before it meets the wall it heads for;
// infinity at rest.
double timeToWall(double position, double velocity, double low, double high);

}  // namespace gamecore
