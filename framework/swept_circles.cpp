// The first contact of two circles in straight-line motion, from the quadratic of their distance,
// and motion between two walls.
#include "framework/swept_circles.h"

#include <cmath>
#include <limits>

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

namespace {

// Relative to b^2: some hundred units of the last place of the terms that cancel.
constexpr double grazingTolerance = 1e-13;

}  // namespace

std::optional<double> firstContact(Vec2 offset, Vec2 velocity, double reach, double growth, double limit)
{
    // f(t) = |offset + velocity t|^2 - (reach + growth t)^2 = a t^2 + b t + c; contact where f <= 0.
    const double a = dot(velocity, velocity) - growth * growth;
    const double b = 2 * (dot(offset, velocity) - reach * growth);
    const double c = dot(offset, offset) - reach * reach;
    if (c <= 0) return 0.0;
    std::optional<double> t;
    if (a == 0) {
        if (b < 0) t = -c / b;
    } else {
        double discriminant = b * b - 4 * a * c;
        // A path that just grazes the reach has a discriminant of zero, which rounding can push a
        // few units of the last place below it; that much still counts as a touch.
        if (discriminant < 0 && discriminant >= -grazingTolerance * b * b) discriminant = 0;
        if (discriminant < 0) return std::nullopt;  // with a > 0 always apart
        // The two roots from the stable pair of formulas, so that neither loses its digits.
        const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
        const double r1 = q / a;
        const double r2 = q != 0 ? c / q : r1;
        const double low = std::fmin(r1, r2);
        const double high = std::fmax(r1, r2);
        // Opening upwards, f falls below zero between the roots, which with f(0) > 0 both lie on
        // the same side of 0; opening downwards, f(0) > 0 lies between them and contact comes at
        // the later one.
        if (a > 0) {
            if (low >= 0) t = low;
        } else {
            t = high;
        }
    }
    if (!t || *t > limit || *t < 0) return std::nullopt;
    return t;
}

void bounceBetween(double& position, double& velocity, double low, double high, double dt)
{
    if (velocity == 0) return;
    position += velocity * dt;
    // Each pass folds the overshoot back from one wall.
    for (;;) {
        if (velocity > 0 && position >= high) {
            position = 2 * high - position;
        } else if (velocity < 0 && position <= low) {
            position = 2 * low - position;
        } else {
            break;
        }
        velocity = -velocity;
    }
}

double timeToWall(double position, double velocity, double low, double high)
{
    if (velocity > 0) return (high - position) / velocity;
    if (velocity < 0) return (low - position) / velocity;
    return std::numeric_limits<double>::infinity();
}

}  // namespace gamecore
