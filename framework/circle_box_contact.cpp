// A circle swept against a box: the closed-form first roots of its motion against the faces and
// the corners.
#include "framework/circle_box_contact.h"

#include <algorithm>
#include <cmath>

namespace gamecore {

namespace {

// The way out of box for a circle about p that overlaps it: away from the nearest point of the
// box when the centre is outside, else across the face the centre is closest to.
Vec2 escapeNormal(Vec2 p, const Box& box)
{
    const Vec2 nearest{std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
    const Vec2 away{p.x - nearest.x, p.y - nearest.y};
    const double length = std::hypot(away.x, away.y);
    if (length > 0) return {away.x / length, away.y / length};
    const double toLeft = p.x - box.left;
    const double toRight = box.right - p.x;
    const double toTop = p.y - box.top;
    const double toBottom = box.bottom - p.y;
    const double least = std::min({toLeft, toRight, toTop, toBottom});
    if (least == toTop) return {0, -1};
    if (least == toBottom) return {0, 1};
    if (least == toLeft) return {-1, 0};
    return {1, 0};
}

bool overlaps(Vec2 p, double r, const Box& box)
{
    const double dx = p.x - std::clamp(p.x, box.left, box.right);
    const double dy = p.y - std::clamp(p.y, box.top, box.bottom);
    return dx * dx + dy * dy < r * r;
}

}  // namespace

std::optional<Contact> sweepCircleBox(Vec2 start, Vec2 motion, double radius, const Box& box)
{
    if (overlaps(start, radius, box)) {
        const Vec2 n = escapeNormal(start, box);
        if (dot(motion, n) < 0) return Contact{0, n};
        return std::nullopt;
    }
    std::optional<Contact> best;
    const auto offer = [&best](double t, Vec2 n) {
        if (!best || t < best->time) best = Contact{t, n};
    };
    // The four faces, each pushed out by the radius: the centre crosses that line within the
    // face's own span.
    const auto face = [&](double from, double speed, double line, double otherFrom, double otherSpeed,
                          double lo, double hi, Vec2 n) {
        if (speed == 0) return;
        const double t = (line - from) / speed;
        if (t < 0 || t > 1) return;
        const double along = otherFrom + otherSpeed * t;
        if (along >= lo && along <= hi) offer(t, n);
    };
    if (motion.x > 0) face(start.x, motion.x, box.left - radius, start.y, motion.y, box.top, box.bottom, {-1, 0});
    if (motion.x < 0) face(start.x, motion.x, box.right + radius, start.y, motion.y, box.top, box.bottom, {1, 0});
    if (motion.y > 0) face(start.y, motion.y, box.top - radius, start.x, motion.x, box.left, box.right, {0, -1});
    if (motion.y < 0) face(start.y, motion.y, box.bottom + radius, start.x, motion.x, box.left, box.right, {0, 1});
    // The corners, as discs of the radius about them that the centre runs into: a touch there
    // lies outside both faces' spans. The centre starts outside every one of them, or the
    // circle would overlap the box.
    for (const Vec2 corner : {Vec2{box.left, box.top}, Vec2{box.right, box.top}, Vec2{box.left, box.bottom},
                              Vec2{box.right, box.bottom}}) {
        const std::optional<double> t =
            firstContact({corner.x - start.x, corner.y - start.y}, {-motion.x, -motion.y}, radius, 1);
        if (!t) continue;
        const Vec2 at{start.x + motion.x * *t, start.y + motion.y * *t};
        offer(*t, {(at.x - corner.x) / radius, (at.y - corner.y) / radius});
    }
    return best;
}

Vec2 reflect(Vec2 velocity, Vec2 n)
{
    const double along = dot(velocity, n);
    if (along >= 0) return velocity;
    return {velocity.x - 2 * along * n.x, velocity.y - 2 * along * n.y};
}

}  // namespace gamecore
