// Where a moving circle first touches a box during one frame's motion, and which way the box's
// surface faces there, so that a fast ball meets what lies in its way instead of jumping past
// it and bounces off faces and corners alike. Circles against circles are swept_circles.h's.
#pragma once

#include <optional>

#include "framework/swept_circles.h"

namespace gamecore {

// An axis-aligned box: left <= x <= right, top <= y <= bottom (y grows downwards).
struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The first touch along the motion: the share of the motion travelled before it (0 to 1) and
// the unit normal of the surface there, pointing from the obstacle towards the circle's centre.
struct Contact {
    double time = 0;
    Vec2 normal;
};

// A circle of radius about start moving by motion (the whole frame's displacement) against
// box: its flat faces, and its corners as corners, whose normal points from the corner to the
// centre. Only a touch while moving towards the surface counts, so a circle that just bounced
// off is not caught again; one that starts overlapping the box and moves further in is
// touched at time 0, with the normal of the nearest way out. Called by a game's ball step, for
// every obstacle near the motion.
std::optional<Contact> sweepCircleBox(Vec2 start, Vec2 motion, double radius, const Box& box);

// The velocity mirrored about a surface of unit normal n; unchanged when it already points away.
Vec2 reflect(Vec2 velocity, Vec2 n);

}  // namespace gamecore
