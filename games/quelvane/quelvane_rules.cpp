// Quelvane's rules: the orbit, the drift, the swept contacts, the camera and the layout.
#include "games/quelvane/quelvane_rules.h"

#include <algorithm>
#include <cmath>

#include "framework/drawing.h"

namespace quelvane {

namespace {

// Halving the bracket this often pins a root down to the last bits of a double.
constexpr int bisectionSteps = 80;

// How long a drifting planet keeps its heading before it meets a bound.
double timeToTurn(const Planet& planet)
{
    return gamecore::timeToWall(planet.centre.x, planet.drift, planet.leftmost, planet.rightmost);
}

// The bounds a centre stays within so that a ring of that radius keeps clear of the sides.
double leftBound(double ring) { return ring + sideMargin; }
double rightBound(double ring) { return canvasWidth - ring - sideMargin; }

// The bisection's bracket [low, high] holds the first root of h, with h(low) < 0 <= h(high).
template <typename Function>
double bisect(Function h, double low, double high)
{
    for (int i = 0; i < bisectionSteps && low < high; ++i) {
        const double middle = low + (high - low) / 2;
        if (middle <= low || middle >= high) break;
        (h(middle) >= 0 ? high : low) = middle;
    }
    return high;
}

}  // namespace

double angularSpeed(int reached) { return std::min(startAngularSpeed + angularSpeedGain * reached, maxAngularSpeed); }

Vec2 tangent(double angle, double direction) { return {-direction * std::sin(angle), direction * std::cos(angle)}; }

Vec2 orbitPosition(const Planet& planet, double angle)
{
    return planet.centre + planet.ring() * Vec2{std::cos(angle), std::sin(angle)};
}

void drift(Planet& planet, double dt)
{
    gamecore::bounceBetween(planet.centre.x, planet.drift, planet.leftmost, planet.rightmost, dt);
}

std::optional<double> ringReached(Vec2 position, Vec2 velocity, const Planet& planet, double limit)
{
    // The drift is steady between two turns, so the path is checked one steady stretch at a time.
    Planet moving = planet;
    double start = 0;
    while (start < limit) {
        const double end = std::min(limit, start + timeToTurn(moving));
        const Vec2 ship = position + start * velocity;
        const std::optional<double> t = gamecore::firstContact(ship - moving.centre, velocity - Vec2{moving.drift, 0},
                                                               moving.ring(), 0, end - start);
        if (t) return start + *t;
        drift(moving, end - start);
        start = end;
    }
    return std::nullopt;
}

std::optional<double> firstReach(double a, double b, double c, double k, double limit)
{
    const auto h = [=](double t) { return a + b * t + c * std::exp(-k * t); };
    if (h(0) >= 0) return 0.0;
    if (h(limit) >= 0) return bisect(h, 0, limit);
    // Below 0 at both ends: only a hump in between (c < 0 makes h concave) can reach 0; its top
    // is where h' = b - c k e^(-k t) vanishes.
    if (c >= 0) return std::nullopt;
    const double share = b / (c * k);
    if (share <= 0 || share >= 1) return std::nullopt;
    const double top = -std::log(share) / k;
    if (top >= limit || h(top) < 0) return std::nullopt;
    return bisect(h, 0, top);
}

std::optional<Exit> leavesCanvas(Vec2 position, Vec2 velocity, double cameraY, double cameraTarget, double limit)
{
    std::optional<Exit> first;
    const auto consider = [&first](std::optional<double> t, Ending way) {
        if (t && (!first || *t < first->time)) first = Exit{*t, way};
    };
    if (velocity.x < 0) consider(firstReach(-position.x, -velocity.x, 0, 1, limit), Ending::side);
    if (velocity.x > 0) consider(firstReach(position.x - canvasWidth, velocity.x, 0, 1, limit), Ending::side);
    // The top edge is at the camera, the bottom one a canvas below it: camera(t) = target +
    // (cameraY - target) e^(-k t).
    const double lag = cameraY - cameraTarget;
    consider(firstReach(cameraTarget - position.y, -velocity.y, lag, cameraEaseRate, limit), Ending::top);
    consider(firstReach(position.y - cameraTarget - canvasHeight, velocity.y, -lag, cameraEaseRate, limit),
             Ending::bottom);
    return first;
}

double easeCamera(double cameraY, double target, double dt)
{
    return target + (cameraY - target) * std::exp(-cameraEaseRate * dt);
}

Planet firstPlanet()
{
    Planet planet;
    planet.centre = {firstPlanetX, firstPlanetY};
    planet.radius = firstPlanetRadius;
    planet.leftmost = leftBound(planet.ring());
    planet.rightmost = rightBound(planet.ring());
    planet.color = gamecore::hsvColor(200, 0.45, 0.85);
    return planet;
}

Planet nextPlanet(gamecore::Random& rng, const Planet& previous)
{
    Planet planet;
    planet.number = previous.number + 1;
    double spacing = gamecore::randomReal(rng, minSpacing, maxSpacing);
    planet.radius = gamecore::randomReal(rng, minRadius, maxRadius);
    planet.leftmost = leftBound(planet.ring());
    planet.rightmost = rightBound(planet.ring());
    planet.color = gamecore::hsvColor(gamecore::randomReal(rng, 0, 360), 0.45, 0.85);
    const bool drifts = planet.number >= driftFrom && gamecore::randomReal(rng, 0, 1) < driftChance;
    if (drifts) {
        const double speed = gamecore::randomReal(rng, minDriftSpeed, maxDriftSpeed);
        planet.drift = gamecore::randomReal(rng, 0, 1) < 0.5 ? -speed : speed;
    }
    const double apart = previous.ring() + planet.ring() + ringClearance;
    // A drifting planet, or one above a drifting planet, passes straight over its neighbour at
    // some time, so its rings are kept apart by height alone.
    if (drifts || previous.drift != 0) spacing = std::max(spacing, apart);
    double x = 0;
    for (int attempt = 0; attempt < placementTries; ++attempt) {
        x = gamecore::randomReal(rng, planet.leftmost, planet.rightmost);
        const double dx = x - previous.centre.x;
        if (dx * dx + spacing * spacing >= apart * apart) break;
        // The last draw stays, and the spacing grows just enough to clear the rings.
        if (attempt + 1 == placementTries) spacing = std::sqrt(apart * apart - dx * dx);
    }
    planet.centre = {x, previous.centre.y - spacing};
    return planet;
}

void addStarsBetween(gamecore::Random& rng, const Planet& lower, const Planet& upper, std::deque<Star>& stars)
{
    for (const double share : {1.0 / 3, 2.0 / 3}) {
        const bool wanted = gamecore::randomReal(rng, 0, 1) < starChance;
        const double scatter = gamecore::randomReal(rng, -starScatter, starScatter);
        if (!wanted) continue;
        const Vec2 place = lower.centre + share * (upper.centre - lower.centre) + Vec2{scatter, 0};
        const auto clear = [&place](const Planet& planet) {
            const Vec2 d = place - planet.centre;
            const double keep = planet.ring() + starRingClearance;
            return gamecore::dot(d, d) >= keep * keep;
        };
        if (place.x < starSideMargin || place.x > canvasWidth - starSideMargin || !clear(lower) || !clear(upper)) continue;
        stars.push_back({place, false});
    }
}

}  // namespace quelvane
