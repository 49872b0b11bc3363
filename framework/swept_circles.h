// When two moving circles first touch within a frame: the collision test that cannot tunnel,
// for games whose fast things would otherwise jump over small ones between two frames.
#pragma once

#include <optional>

namespace gamecore {

// A position or a velocity in canvas pixels (and pixels per second).
struct Vec2 {
    double x = 0;
    double y = 0;
};

// The earliest time t in [0, duration] at which two circles come within reach (the sum of their
// radii) of each other, when the second is at offset from the first and moves at velocity
// relative to it, both in straight lines; nothing when they stay apart all that time. Circles
// already within reach at the start touch at t = 0. A frame step calls it with the frame's dt
// before moving anything, and moves both circles on by the time it returns.
std::optional<double> firstContact(Vec2 offset, Vec2 velocity, double reach, double duration);

}  // namespace gamecore
