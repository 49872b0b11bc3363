// Trundik's arena: the layouts, and the geometry of tanks and shells among the walls.
#include "games/trundik/trundik_arena.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace trundik {

namespace {

constexpr double pi = 3.141592653589793;

// The outer walls reach this far beyond the arena: far more than a shell or a tank moves in a
// frame, so nothing ever gets through one.
constexpr double outerDepth = 40;

// A wall by its centre and size, as the layouts below are drawn up.
constexpr Box wall(double cx, double cy, double width, double height)
{
    return {cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2};
}

// The layouts keep both starting places and the room round them clear (checked by the tests),
// and each is the same seen from either side (a mirror image left to right, or the same turned
// half round), so that neither tank has the better start.
const std::array<std::vector<Box>, layoutCount>& layouts()
{
    static const std::array<std::vector<Box>, layoutCount> all = [] {
        const std::vector<Box> outer{
            {arenaLeft - outerDepth, arenaTop - outerDepth, arenaLeft, arenaBottom + outerDepth},
            {arenaRight, arenaTop - outerDepth, arenaRight + outerDepth, arenaBottom + outerDepth},
            {arenaLeft, arenaTop - outerDepth, arenaRight, arenaTop},
            {arenaLeft, arenaBottom, arenaRight, arenaBottom + outerDepth},
        };
        const std::array<std::vector<Box>, layoutCount> inner{{
            // Pillars: four blocks and a thin screen between the tanks.
            {wall(260, 190, 70, 70), wall(540, 190, 70, 70), wall(260, 440, 70, 70), wall(540, 440, 70, 70),
             wall(400, 315, 14, 130)},
            // Cross: a wide cross in the middle and a bar in each corner.
            {wall(400, 315, 260, 14), wall(400, 315, 14, 260), wall(140, 140, 120, 14), wall(660, 140, 120, 14),
             wall(140, 490, 120, 14), wall(660, 490, 120, 14)},
            // Corridors: long bars that shells run along, and two posts.
            {wall(230, 175, 280, 14), wall(570, 175, 280, 14), wall(230, 455, 280, 14), wall(570, 455, 280, 14),
             wall(400, 315, 14, 150), wall(170, 315, 14, 90), wall(630, 315, 14, 90)},
            // Bunkers: each tank starts in a shelter open to the wall behind it; a diamond of
            // blocks in the middle.
            {wall(110, 250, 80, 14), wall(110, 380, 80, 14), wall(150, 315, 14, 144), wall(690, 250, 80, 14),
             wall(690, 380, 80, 14), wall(650, 315, 14, 144), wall(400, 200, 40, 40), wall(400, 430, 40, 40),
             wall(310, 315, 40, 40), wall(490, 315, 40, 40)},
            // Teeth: thin walls reaching in from the top and the bottom, and a bar in the middle.
            {wall(220, 125, 14, 150), wall(340, 505, 14, 150), wall(460, 125, 14, 150), wall(580, 505, 14, 150),
             wall(400, 315, 120, 14), wall(130, 450, 100, 14), wall(670, 180, 100, 14)},
        }};
        std::array<std::vector<Box>, layoutCount> result;
        for (int i = 0; i < layoutCount; ++i) {
            result[i] = outer;
            result[i].insert(result[i].end(), inner[i].begin(), inner[i].end());
        }
        return result;
    }();
    return all;
}

// The heading kept in [-π, π), so that it never grows without bound over a long match.
double wrapAngle(double a)
{
    a = std::remainder(a, 2 * pi);
    return a >= pi ? a - 2 * pi : a;
}

}  // namespace

std::span<const Box> arenaWalls(int layout)
{
    return layouts()[static_cast<std::size_t>(std::clamp(layout, 0, layoutCount - 1))];
}

Tank startingTank(int index)
{
    constexpr double startInset = 40;  // px from the side wall to the hull's centre
    Tank tank;
    tank.centre = {index == 0 ? arenaLeft + startInset : arenaRight - startInset, (arenaTop + arenaBottom) / 2};
    tank.heading = index == 0 ? 0 : -pi;
    return tank;
}

Box hullOf(Vec centre)
{
    return {centre.x - tankHalf, centre.y - tankHalf, centre.x + tankHalf, centre.y + tankHalf};
}

std::optional<Contact> sweepDisc(Vec from, Vec delta, double radius, const Box& box)
{
    // Already touching: inside the box it is a contact whichever way it moves (a shell fired
    // from within a hull); overlapping an edge, only while it still moves in.
    const Vec nearest{std::clamp(from.x, box.left, box.right), std::clamp(from.y, box.top, box.bottom)};
    const Vec off = from - nearest;
    const double distance2 = dot(off, off);
    if (distance2 == 0) return Contact{0, {0, 0}};
    if (distance2 < radius * radius) {
        const Vec normal = off * (1 / std::sqrt(distance2));
        if (dot(delta, normal) < 0) return Contact{0, normal};
        return std::nullopt;
    }

    std::optional<Contact> first;
    const auto consider = [&](double t, Vec normal) {
        if (t >= 0 && t <= 1 && (!first || t < first->t)) first = Contact{t, normal};
    };
    // The faces, moved out by the radius: where the disc's centre meets them it touches a face
    // when it is level with the face's extent.
    if (delta.x > 0) {
        const double t = (box.left - radius - from.x) / delta.x;
        const double y = from.y + t * delta.y;
        if (y >= box.top && y <= box.bottom) consider(t, {-1, 0});
    } else if (delta.x < 0) {
        const double t = (box.right + radius - from.x) / delta.x;
        const double y = from.y + t * delta.y;
        if (y >= box.top && y <= box.bottom) consider(t, {1, 0});
    }
    if (delta.y > 0) {
        const double t = (box.top - radius - from.y) / delta.y;
        const double x = from.x + t * delta.x;
        if (x >= box.left && x <= box.right) consider(t, {0, -1});
    } else if (delta.y < 0) {
        const double t = (box.bottom + radius - from.y) / delta.y;
        const double x = from.x + t * delta.x;
        if (x >= box.left && x <= box.right) consider(t, {0, 1});
    }
    // Beside no face it can only touch a corner: where its centre comes within the radius of it.
    const double a = dot(delta, delta);
    if (a == 0) return first;
    for (const Vec corner : {Vec{box.left, box.top}, Vec{box.right, box.top}, Vec{box.left, box.bottom},
                             Vec{box.right, box.bottom}}) {
        const Vec f = from - corner;
        const double b = dot(f, delta);
        const double discriminant = b * b - a * (dot(f, f) - radius * radius);
        if (discriminant < 0) continue;
        const double t = (-b - std::sqrt(discriminant)) / a;
        const Vec at = from + delta * t;
        const bool outsideX = corner.x == box.left ? at.x <= box.left : at.x >= box.right;
        const bool outsideY = corner.y == box.top ? at.y <= box.top : at.y >= box.bottom;
        if (outsideX && outsideY) consider(t, (at - corner) * (1 / radius));
    }
    return first;
}

void driveTank(Tank& tank, double dt, std::span<const Box> walls, const Box& otherHull)
{
    const int turn = (tank.controls.right ? 1 : 0) - (tank.controls.left ? 1 : 0);
    tank.heading = wrapAngle(tank.heading + turn * turnRate * dt);
    const int drive = (tank.controls.forward ? 1 : 0) - (tank.controls.back ? 1 : 0);
    if (drive == 0) return;
    const Vec step = Vec{std::cos(tank.heading), std::sin(tank.heading)} * (drive * tankSpeed * dt);

    // A frame's step (at most 6 px) is shorter than any wall is thick, so a hull that overlaps
    // an obstacle after a step has just crossed its near face and goes back flush to it.
    const auto blockedBy = [&](auto&& stop) {
        for (const Box& box : walls) stop(box);
        stop(otherHull);
    };
    tank.centre.x += step.x;
    blockedBy([&](const Box& box) {
        if (!overlaps(hullOf(tank.centre), box)) return;
        tank.centre.x = step.x > 0 ? box.left - tankHalf : box.right + tankHalf;
    });
    tank.centre.y += step.y;
    blockedBy([&](const Box& box) {
        if (!overlaps(hullOf(tank.centre), box)) return;
        tank.centre.y = step.y > 0 ? box.top - tankHalf : box.bottom + tankHalf;
    });
}

Flight flyShell(Shell& shell, double seconds, std::span<const Box> walls, std::span<const Box, 2> hulls,
                int bounceLimit)
{
    const bool expires = shell.age + seconds >= shellLife;
    double remaining = expires ? std::max(shellLife - shell.age, 0.0) : seconds;
    shell.age += remaining;
    // Every pass either ends the flight or bounces, so there are at most bounceLimit + 1.
    for (;;) {
        const Vec delta = shell.velocity * remaining;
        std::optional<Contact> wallContact;
        for (const Box& box : walls) {
            const std::optional<Contact> contact = sweepDisc(shell.position, delta, shellRadius, box);
            if (contact && (!wallContact || contact->t < wallContact->t)) wallContact = contact;
        }
        int tankHit = -1;
        double tankT = 0;
        for (int k = 0; k < 2; ++k) {
            if (k == shell.owner && shell.bounces == 0) continue;
            const std::optional<Contact> contact = sweepDisc(shell.position, delta, shellRadius, hulls[k]);
            if (contact && (tankHit < 0 || contact->t < tankT)) {
                tankHit = k;
                tankT = contact->t;
            }
        }
        if (tankHit >= 0 && (!wallContact || tankT <= wallContact->t)) {
            shell.position = shell.position + delta * tankT;
            return tankHit == 0 ? Flight::hitTank0 : Flight::hitTank1;
        }
        if (!wallContact) {
            shell.position = shell.position + delta;
            return expires ? Flight::expired : Flight::flying;
        }
        shell.position = shell.position + delta * wallContact->t;
        if (shell.bounces >= bounceLimit) return Flight::spent;
        const Vec n = wallContact->normal;
        shell.velocity = shell.velocity - n * (2 * dot(shell.velocity, n));
        ++shell.bounces;
        remaining *= 1 - wallContact->t;
    }
}

Shell launchShell(const Tank& tank, int index)
{
    Shell shell;
    shell.position = tank.centre;
    shell.velocity = Vec{std::cos(tank.heading), std::sin(tank.heading)} * shellSpeed;
    shell.owner = index;
    return shell;
}

}  // namespace trundik
