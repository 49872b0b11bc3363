// Trundik's computer player: its shots, its delay and its driving.
#include "games/trundik/trundik_cpu.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "games/trundik/trundik_arena.h"

namespace trundik {

namespace {

constexpr double pi = 3.141592653589793;

// The route is searched on a grid of hull centres this far apart, over the whole arena.
constexpr double routeCell = 5;  // px: fine enough for a gap a little wider than a hull
constexpr int routeColumns = static_cast<int>((arenaRight - arenaLeft) / routeCell);
constexpr int routeRows = static_cast<int>((arenaBottom - arenaTop) / routeCell);
// The route keeps the hull this far off every wall: a tank steering for a point flush with a
// wall's end closes in on it without ever quite clearing the corner.
constexpr double routeClearance = 1;  // px
// It steers for the route's point this many cells past the one nearest to it: far enough to
// round corners smoothly, near enough not to cut them into a wall.
constexpr std::size_t routeLookahead = 6;
// Pointing further than this from its waypoint it turns on the spot rather than drives.
constexpr double driveCone = 0.35;  // rad, about 20°

double angleBetween(double from, double to) { return std::remainder(to - from, 2 * pi); }

std::array<Box, 2> hulls(std::span<const Tank, 2> tanks)
{
    return {hullOf(tanks[0].centre), hullOf(tanks[1].centre)};
}

Vec cellCentre(int column, int row)
{
    return {arenaLeft + routeCell / 2 + column * routeCell, arenaTop + routeCell / 2 + row * routeCell};
}

// The grid cell whose centre is nearest to p, clamped to the grid.
std::pair<int, int> cellOf(Vec p)
{
    const auto index = [](double v, double origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / routeCell)), 0, count - 1);
    };
    return {index(p.x, arenaLeft, routeColumns), index(p.y, arenaTop, routeRows)};
}

// Turns tank towards bearing by its controls, never faster than a player could; within a
// frame's turn it lands on the bearing exactly rather than swinging past it. Says whether it
// points along the bearing now.
bool steer(Tank& tank, double bearing, double dt)
{
    const double turn = angleBetween(tank.heading, bearing);
    if (std::abs(turn) <= turnRate * dt) {
        tank.heading = bearing;
        return true;
    }
    tank.controls.right = turn > 0;
    tank.controls.left = turn < 0;
    return false;
}

}  // namespace

bool shotHits(std::span<const Tank, 2> tanks, int shooter, double heading, std::span<const Box> walls)
{
    Tank aimed = tanks[static_cast<std::size_t>(shooter)];
    aimed.heading = heading;
    Shell shell = launchShell(aimed, shooter);
    const std::array<Box, 2> hullBoxes = hulls(tanks);
    const Flight flight = flyShell(shell, shellLife, walls, hullBoxes, 1);
    return flight == (shooter == 0 ? Flight::hitTank1 : Flight::hitTank0);
}

std::optional<Shot> findShot(std::span<const Tank, 2> tanks, int shooter, std::span<const Box> walls)
{
    const Tank& from = tanks[static_cast<std::size_t>(shooter)];
    const Vec target = tanks[static_cast<std::size_t>(1 - shooter)].centre;
    const auto headingTo = [&](Vec p) { return std::atan2(p.y - from.centre.y, p.x - from.centre.x); };

    const double straight = headingTo(target);
    if (shotHits(tanks, shooter, straight, walls)) return Shot{straight, 0};

    // A shell's centre bounces off a face where it comes within the radius of it, so it is
    // mirrored in the face's line moved out by the radius. Only a face that both tanks lie
    // in front of can take the shot.
    std::optional<Shot> best;
    const auto tryMirror = [&](Vec image) {
        const double heading = headingTo(image);
        if (best && std::abs(angleBetween(from.heading, heading)) >= std::abs(angleBetween(from.heading, best->heading)))
            return;
        if (shotHits(tanks, shooter, heading, walls)) best = Shot{heading, 1};
    };
    const Vec a = from.centre;
    for (const Box& box : walls) {
        const double left = box.left - shellRadius;
        const double right = box.right + shellRadius;
        const double top = box.top - shellRadius;
        const double bottom = box.bottom + shellRadius;
        if (a.x < left && target.x < left) tryMirror({2 * left - target.x, target.y});
        if (a.x > right && target.x > right) tryMirror({2 * right - target.x, target.y});
        if (a.y < top && target.y < top) tryMirror({target.x, 2 * top - target.y});
        if (a.y > bottom && target.y > bottom) tryMirror({target.x, 2 * bottom - target.y});
    }
    return best;
}

double cpuFireDelay(int roundsPlayed) { return std::max(cpuFastestDelay, cpuFirstDelay - cpuDelayStep * roundsPlayed); }

void Computer::reset()
{
    aimedFor_ = 0;
    replanIn_ = 0;
    route_.clear();
}

bool Computer::think(double dt, std::span<Tank, 2> tanks, int self, std::span<const Box> walls, int shellsInFlight,
                     int roundsPlayed)
{
    Tank& tank = tanks[static_cast<std::size_t>(self)];
    tank.controls = {};
    const std::optional<Shot> shot = findShot(tanks, self, walls);
    if (!shot) {
        aimedFor_ = 0;
        replanIn_ -= dt;
        if (replanIn_ <= 0) {
            planRoute(tanks, self, walls);
            replanIn_ = cpuRepathInterval;
        }
        followRoute(tank, dt);
        return false;
    }

    // On a shot it stands still and turns its barrel onto it.
    aimedFor_ += dt;
    if (!steer(tank, shot->heading, dt)) return false;
    if (aimedFor_ < cpuFireDelay(roundsPlayed) || shellsInFlight >= maxShellsPerTank) return false;
    aimedFor_ = 0;
    return true;
}

// A breadth-first search over the hull centres where the tank fits among the walls (the other
// tank does not block: it is where the route leads), eight ways, diagonals only past two free
// sides so as not to clip a wall's corner.
void Computer::planRoute(std::span<const Tank, 2> tanks, int self, std::span<const Box> walls)
{
    route_.clear();
    std::vector<char> free(static_cast<std::size_t>(routeColumns * routeRows));
    for (int row = 0; row < routeRows; ++row) {
        for (int column = 0; column < routeColumns; ++column) {
            Box hull = hullOf(cellCentre(column, row));
            hull = {hull.left - routeClearance, hull.top - routeClearance, hull.right + routeClearance,
                    hull.bottom + routeClearance};
            free[static_cast<std::size_t>(row * routeColumns + column)] =
                std::none_of(walls.begin(), walls.end(), [&](const Box& w) { return overlaps(hull, w); });
        }
    }
    const auto isFree = [&](int column, int row) {
        return column >= 0 && row >= 0 && column < routeColumns && row < routeRows &&
               free[static_cast<std::size_t>(row * routeColumns + column)] != 0;
    };
    const auto [startColumn, startRow] = cellOf(tanks[static_cast<std::size_t>(self)].centre);
    const auto [goalColumn, goalRow] = cellOf(tanks[static_cast<std::size_t>(1 - self)].centre);
    // Where the tanks are counts as free even when a hull lies closer to a wall than the
    // clearance, so that the search starts and ends there.
    free[static_cast<std::size_t>(startRow * routeColumns + startColumn)] = 1;
    free[static_cast<std::size_t>(goalRow * routeColumns + goalColumn)] = 1;

    std::vector<int> cameFrom(free.size(), -1);
    std::deque<int> queue;
    const int start = startRow * routeColumns + startColumn;
    const int goal = goalRow * routeColumns + goalColumn;
    cameFrom[static_cast<std::size_t>(start)] = start;
    queue.push_back(start);
    while (!queue.empty() && cameFrom[static_cast<std::size_t>(goal)] < 0) {
        const int cell = queue.front();
        queue.pop_front();
        const int column = cell % routeColumns;
        const int row = cell / routeColumns;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || !isFree(column + dx, row + dy)) continue;
                if (dx != 0 && dy != 0 && (!isFree(column + dx, row) || !isFree(column, row + dy))) continue;
                const int next = (row + dy) * routeColumns + column + dx;
                if (cameFrom[static_cast<std::size_t>(next)] >= 0) continue;
                cameFrom[static_cast<std::size_t>(next)] = cell;
                queue.push_back(next);
            }
        }
    }
    if (cameFrom[static_cast<std::size_t>(goal)] < 0) return;
    for (int cell = goal; cell != start; cell = cameFrom[static_cast<std::size_t>(cell)])
        route_.push_back(cellCentre(cell % routeColumns, cell / routeColumns));
    std::reverse(route_.begin(), route_.end());
}

void Computer::followRoute(Tank& tank, double dt) const
{
    if (route_.empty()) return;
    std::size_t nearest = 0;
    double nearestDistance = 0;
    for (std::size_t i = 0; i < route_.size(); ++i) {
        const Vec d = route_[i] - tank.centre;
        if (i == 0 || dot(d, d) < nearestDistance) {
            nearest = i;
            nearestDistance = dot(d, d);
        }
    }
    const Vec waypoint = route_[std::min(nearest + routeLookahead, route_.size() - 1)];
    const Vec d = waypoint - tank.centre;
    steer(tank, std::atan2(d.y, d.x), dt);
    tank.controls.forward = std::abs(angleBetween(tank.heading, std::atan2(d.y, d.x))) < driveCone && dot(d, d) > 1;
}

}  // namespace trundik
