// Krollan's rules: angles, waves, meteors, splits, scores and the frame's contacts.
#include "games/krollan/krollan_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace krollan {

namespace {

constexpr double degreesToRadians = std::numbers::pi / 180;

Vec2 scaled(Vec2 v, double k) { return {v.x * k, v.y * k}; }

}  // namespace

// Brings any finite angle into [0, 360): 725 gives 5 and -30 gives 330.
double wrapDegrees(double degrees)
{
    const double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign, and a tiny negative angle plus 360 rounds to 360 itself.
    if (wrapped < 0) return wrapped + 360 >= 360 ? 0 : wrapped + 360;
    return wrapped;
}

// Angles grow clockwise on screen, since y runs downwards, so a turn of +1 (right key) is
// clockwise. With both keys held the caller passes 0 and the turret rests.
double turnTurret(double direction, int turn, double dt) { return wrapDegrees(direction + turn * turretTurnRate * dt); }

double directionTo(double x, double y, double current)
{
    const double dx = x - planetCentre.x;
    const double dy = y - planetCentre.y;
    // The centre itself has no direction, and atan2(0, 0) would swing the turret round to 0, so
    // the aim stays as it was.
    if (dx == 0 && dy == 0) return current;
    // atan2 answers within -180 to 180; a point straight above the centre gives -90, which wraps
    // to 270.
    return wrapDegrees(std::atan2(dy, dx) / degreesToRadians);
}

Vec2 unitVector(double degrees)
{
    const double radians = degrees * degreesToRadians;
    return {std::cos(radians), std::sin(radians)};
}

Shot shotFrom(double direction)
{
    const Vec2 along = unitVector(direction);
    return {movedBy(planetCentre, along, muzzleDistance), scaled(along, shotSpeed)};
}

// Wave 1 sends 5 meteors, wave 2 sends 7.
int waveSize(int wave) { return 3 + 2 * wave; }

// Index 0 is due at 0, just as the banner ends, and the rest follow at even gaps. In wave 1 the
// last, index 4, comes at four fifths of waveSpawnTime.
double spawnTime(int wave, int index) { return waveSpawnTime * index / waveSize(wave); }

int meteorPoints(MeteorSize size, int wave) { return kindOf(size).points * wave; }

MeteorSize incomingSize(gamecore::Random& rng)
{
    // One draw is held against running totals of the shares; small gets whatever the other two
    // leave.
    const double pick = gamecore::randomReal(rng, 0, 1);
    if (pick < largeShare) return MeteorSize::large;
    if (pick < largeShare + mediumShare) return MeteorSize::medium;
    return MeteorSize::small;
}

// The meteor starts on the line from the planet's centre out in a random direction, where that
// line leaves the canvas grown by the meteor's radius and a pixel: wholly out of sight, but
// only just, so that it shows at once.
Meteor incomingMeteor(gamecore::Random& rng, MeteorSize size)
{
    const MeteorKind& kind = kindOf(size);
    const Vec2 out = unitVector(gamecore::randomReal(rng, 0, 360));
    const double turn = gamecore::randomReal(rng, -aimSpread, aimSpread);
    const int look = static_cast<int>(rng() % 4);
    const double margin = kind.radius + 1;
    // How far along the line one axis meets its edge: from 100 with d 0.5 and high 400, that is
    // 600. An axis the line never moves along answers infinity, so the other one decides.
    const auto reach = [](double from, double d, double low, double high) {
        if (d > 0) return (high - from) / d;
        if (d < 0) return (low - from) / d;
        return std::numeric_limits<double>::infinity();
    };
    // The nearer of the two crossings is where the line leaves the grown canvas.
    const double distance = std::min(reach(planetCentre.x, out.x, -margin, canvasWidth + margin),
                                     reach(planetCentre.y, out.y, -margin, canvasHeight + margin));
    const Vec2 start = movedBy(planetCentre, out, distance);
    // Straight back at the planet, then off by up to aimSpread degrees either way, so some may
    // miss.
    const double heading = std::atan2(-out.y, -out.x) / degreesToRadians + turn;
    return {start, scaled(unitVector(heading), kind.speed), size, look};
}

std::optional<std::pair<Meteor, Meteor>> splitMeteor(const Meteor& meteor)
{
    if (meteor.size == MeteorSize::small) return std::nullopt;
    // Relies on MeteorSize listing small, medium and large in that order, one apart.
    const MeteorSize half = static_cast<MeteorSize>(static_cast<int>(meteor.size) - 1);
    const double speed = kindOf(half).speed;
    const double heading = std::atan2(meteor.velocity.y, meteor.velocity.x) / degreesToRadians;
    const auto part = [&](double side, int look) {
        return Meteor{meteor.position, scaled(unitVector(heading + side * splitAngle / 2), speed), half, look};
    };
    // Both halves start at the same point, their headings splitAngle apart about the old one. The
    // second takes the next look, 3 going round to 0.
    return std::pair{part(-1, meteor.look), part(+1, (meteor.look + 1) % 4)};
}

bool leftTheCanvas(Vec2 position, Vec2 velocity, double radius)
{
    const bool outside = position.x < -radius || position.x > canvasWidth + radius || position.y < -radius ||
                         position.y > canvasHeight + radius;
    // Positive when the distance from the planet is growing. A meteor just sent also lies outside,
    // but it is heading in, so it is kept.
    const double away =
        (position.x - planetCentre.x) * velocity.x + (position.y - planetCentre.y) * velocity.y;
    return outside && away > 0;
}

// With a unit vector for the velocity, time is simply a distance in pixels.
Vec2 movedBy(Vec2 position, Vec2 velocity, double time)
{
    return {position.x + velocity.x * time, position.y + velocity.y * time};
}

std::optional<Contact> firstContact(const std::vector<Meteor>& meteors, const std::vector<Shot>& shots,
                                    double within)
{
    std::optional<Contact> first;
    const auto consider = [&](double time, std::size_t meteor, std::optional<std::size_t> shot) {
        // On a tie a shot beats the planet, so a meteor hit just as it lands costs no shield.
        // Otherwise the first one found stays.
        const bool earlier = !first || time < first->time || (time == first->time && shot && !first->shot);
        if (earlier) first = Contact{time, meteor, shot};
    };
    for (std::size_t m = 0; m < meteors.size(); ++m) {
        const Meteor& meteor = meteors[m];
        const double radius = kindOf(meteor.size).radius;
        const Vec2 fromPlanet{meteor.position.x - planetCentre.x, meteor.position.y - planetCentre.y};
        if (const auto t = gamecore::firstContact(fromPlanet, meteor.velocity, planetRadius + radius, within)) {
            consider(*t, m, std::nullopt);
        }
        for (std::size_t s = 0; s < shots.size(); ++s) {
            const Shot& shot = shots[s];
            const Vec2 offset{shot.position.x - meteor.position.x, shot.position.y - meteor.position.y};
            // Seen from the meteor, only the shot moves, so two moving discs become one point
            // meeting a still circle of both radii.
            const Vec2 closing{shot.velocity.x - meteor.velocity.x, shot.velocity.y - meteor.velocity.y};
            if (const auto t = gamecore::firstContact(offset, closing, radius + shotRadius, within)) {
                consider(*t, m, s);
            }
        }
    }
    // The indices hold only until the caller erases something, so it must search again after each
    // contact.
    return first;
}

}  // namespace krollan
