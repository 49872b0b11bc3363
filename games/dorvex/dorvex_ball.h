// How a Dorvex ball leaves the paddle and what keeps it from flying level.
#pragma once

#include "games/dorvex/dorvex.h"

namespace dorvex {

// The way a ball leaves the paddle of the given centre and width when it touches it at x: up,
// tilted from the vertical in proportion to how far from the centre it hit, up to 60° at
// either end and beyond it. Called for every touch of the paddle's top and for a caught ball.
Vec2 paddleBounce(double x, double paddleCentre, double width);

// direction made no flatter than minFlatAngle, kept a unit vector, keeping its side; a level
// one goes down. Called after every bounce off a wall or a brick.
Vec2 steepen(Vec2 direction);

// direction turned by degrees (clockwise on the screen, whose y grows downwards).
Vec2 rotate(Vec2 direction, double degrees);

}  // namespace dorvex
