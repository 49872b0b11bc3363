// The first contact of two circles in straight-line motion, from the quadratic of their distance.
#include "framework/swept_circles.h"

#include <cmath>

namespace gamecore {

std::optional<double> firstContact(Vec2 offset, Vec2 velocity, double reach, double duration)
{
    // |offset + velocity t|² = reach² is a t² + 2 b t + c = 0.
    const double c = offset.x * offset.x + offset.y * offset.y - reach * reach;
    if (c <= 0) return 0.0;
    const double b = offset.x * velocity.x + offset.y * velocity.y;
    if (b >= 0) return std::nullopt;  // standing still relative to each other, or moving apart
    const double a = velocity.x * velocity.x + velocity.y * velocity.y;
    const double discriminant = b * b - a * c;
    if (discriminant < 0) return std::nullopt;  // the paths pass by each other
    // The smaller root, in the form that loses no precision when a t² is tiny beside b t.
    const double t = c / (-b + std::sqrt(discriminant));
    if (t > duration) return std::nullopt;
    return t;
}

}  // namespace gamecore
