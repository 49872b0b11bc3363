// When two moving circles first touch within a time step, and motion between two walls: the
// games that must find every contact between two frames, whatever the frame rate, solve for it
// instead of testing overlap at the frames' instants, one stretch of steady motion at a time.
#pragma once

#include <optional>

namespace gamecore {

// A point or a velocity in canvas coordinates (px, or px/s).
struct Vec2 {
    double x = 0;
    double y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(double k, Vec2 a) { return {k * a.x, k * a.y}; }
    friend bool operator==(Vec2, Vec2) = default;
};

inline double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// The first time t in [0, limit] at which |offset + velocity t| <= reach + growth t, where
// offset and velocity are one body's position and velocity relative to the other, and
// reach + growth t is the distance at which they touch (the sum of their radii, which may grow
// or shrink at a steady rate; the caller keeps it non-negative over the interval). Contact
// exactly at the reach counts. 0 when they touch already; nothing when they do not within
// limit. The steps of the games call it once per pair and per stretch of steady motion.
std::optional<double> firstContact(Vec2 offset, Vec2 velocity, double reach, double growth, double limit);

// Moves position at velocity for dt seconds between the walls low and high (low < high),
// turning round exactly where it meets one, as often as that happens within dt; a wall met
// exactly turns it too, so that the next stretch of steady motion is never empty.
void bounceBetween(double& position, double& velocity, double low, double high, double dt);

// How long position, moving at velocity, keeps going before it meets the wall it heads for;
// infinity at rest.
double timeToWall(double position, double velocity, double low, double high);

}  // namespace gamecore
