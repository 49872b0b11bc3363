// The ball's angles off the paddle and off everything else.
#include "games/dorvex/dorvex_ball.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dorvex {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

Vec2 paddleBounce(double x, double paddleCentre, double width)
{
    // Width must not be zero. On a 100 px paddle, a hit 25 px right of centre gives a share of
    // 0.5, so 30° and a direction of about (0.5, -0.87).
    const double share = std::clamp((x - paddleCentre) / (width / 2), -1.0, 1.0);
    const double angle = radians(maxPaddleAngle * share);
    return {std::sin(angle), -std::cos(angle)};
}

Vec2 steepen(Vec2 direction)
{
    const double least = std::sin(radians(minFlatAngle));
    // For a unit vector, y is the sine of its angle from the horizontal, so no arcsine is needed.
    if (std::abs(direction.y) >= least) return direction;
    const double ySign = direction.y < 0 ? -1 : 1;
    const double xSign = direction.x < 0 ? -1 : 1;
    return {xSign * std::cos(radians(minFlatAngle)), ySign * least};
}

Vec2 rotate(Vec2 direction, double degrees)
{
    const double c = std::cos(radians(degrees));
    const double s = std::sin(radians(degrees));
    // Length is kept; 90 degrees takes (1, 0), rightwards, to (0, 1), downwards.
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

}  // namespace dorvex
