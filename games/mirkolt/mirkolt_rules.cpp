// Mirkolt's rules: construction and reset, the keys, and the frame step with the walk, the oil,
// the ghosts and the floors.
#include <algorithm>
#include <cmath>

#include "framework/best_score.h"
#include "framework/key_bindings.h"
#include "games/mirkolt/mirkolt.h"
#include "platform/window.h"

namespace mirkolt {

// sqrt rather than hypot: it is correctly rounded everywhere, so the pages and the desktop agree
// on every distance, and it is several times quicker.
double distance(Position a, Position b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

// ---- construction and reset ----

Mirkolt::Mirkolt(std::uint32_t seed) : rng(seed), best(gamecore::loadBest()) { setUpFloor({0, 0}); }

void Mirkolt::newGame()
{
    floor = 1;
    score = 0;
    oil = startOil;
    newBest = false;
    // The first run starts on the floor the title shows, laid out at construction.
    if (state != LanternState::Title) setUpFloor({0, 0});
    state = LanternState::Playing;
}

void Mirkolt::setUpFloor(Cell start)
{
    maze = buildMaze(rng);
    exit = oppositeCorner(start);
    player = {start, std::nullopt, 0};
    pendingTurn.reset();
    route.clear();
    untouchable = 0;
    seen.fill(false);
    placeFlasks();
    placeGhosts();
    markLitCells();
}

Cell Mirkolt::oppositeCorner(Cell c) { return {columns - 1 - c.x, rows - 1 - c.y}; }

// On cells of their own, never where the floor starts or ends.
void Mirkolt::placeFlasks()
{
    flasks.clear();
    while (static_cast<int>(flasks.size()) < flasksPerFloor) {
        const Cell c{randomBelow(rng, columns), randomBelow(rng, rows)};
        if (c == player.cell || c == exit || std::find(flasks.begin(), flasks.end(), c) != flasks.end()) continue;
        flasks.push_back(c);
    }
}

// In the three corners away from the player, the farthest first: the first floor's two ghosts
// start diagonally across and along the long side, the farthest a ghost can be.
void Mirkolt::placeGhosts()
{
    ghosts.clear();
    std::array<Cell, 3> corners{oppositeCorner(player.cell), Cell{columns - 1 - player.cell.x, player.cell.y},
                                Cell{player.cell.x, rows - 1 - player.cell.y}};
    for (int i = 0; i < ghostCount(floor); ++i) {
        const Position at = centreOf(corners[static_cast<std::size_t>(i % 3)]);
        ghosts.push_back({at, wanderTarget()});
    }
}

// ---- input ----

namespace {

std::optional<Direction> directionOf(std::uint64_t key)
{
    switch (key) {
    case platform::keys::left: case 'A': return Direction::left;
    case platform::keys::up: case 'W': return Direction::up;
    case platform::keys::right: case 'D': return Direction::right;
    case platform::keys::down: case 'S': return Direction::down;
    default: return std::nullopt;
    }
}

std::size_t slot(Direction d) { return static_cast<std::size_t>(d); }

}  // namespace

void Mirkolt::onKeyDown(std::uint64_t key, bool repeat)
{
    // Walking follows the presses and releases alone: the desktop's repeats add nothing.
    if (repeat) return;
    if (const std::optional<Direction> d = directionOf(key)) {
        pressDirection(*d);
        return;
    }
    static constexpr gamecore::KeyBinding<Mirkolt> bindings[] = {
        {platform::keys::enter, &Mirkolt::pressAction},  {platform::keys::space, &Mirkolt::pressAction},
        {platform::keys::escape, &Mirkolt::togglePause}, {'P', &Mirkolt::togglePause},
        {'R', &Mirkolt::restart},
    };
    gamecore::runKeyBinding(*this, bindings, key);
}

void Mirkolt::onKeyUp(std::uint64_t key)
{
    if (const std::optional<Direction> d = directionOf(key)) heldSince[slot(*d)] = 0;
}

// A key held through the title, a pause or a restart walks as soon as play goes on; only a press
// during play becomes a turn.
void Mirkolt::pressDirection(Direction d)
{
    heldSince[slot(d)] = ++pressCount;
    if (state != LanternState::Playing) return;
    route.clear();
    if (player.heading && d == opposite(*player.heading)) {
        // Back the way it came is always open, so it is taken at once, mid-step.
        player = {step(player.cell, *player.heading), d, 1 - player.progress};
        pendingTurn.reset();
        return;
    }
    pendingTurn = d;
}

// In play, a click on a cell the player has seen walks there by the shortest way through seen
// cells, from the cell the current step ends on.
void Mirkolt::onClick(int x, int y)
{
    if (state == LanternState::Title || state == LanternState::GameOver) {
        newGame();
        return;
    }
    if (state != LanternState::Playing) return;
    const std::optional<Cell> goal = cellAt(x, y);
    if (!goal || !seen[static_cast<std::size_t>(goal->y * columns + goal->x)]) return;
    const Cell from = player.heading ? step(player.cell, *player.heading) : player.cell;
    route = shortestWalk(maze, from, *goal,
                         [this](Cell c) { return seen[static_cast<std::size_t>(c.y * columns + c.x)]; });
    pendingTurn.reset();
    if (player.heading && !route.empty() && route.front() == opposite(*player.heading)) {
        // The way there starts back where the player came from: it turns round at once.
        player = {from, route.front(), 1 - player.progress};
        route.erase(route.begin());
    }
}

std::optional<Cell> Mirkolt::cellAt(int x, int y)
{
    if (x < mazeLeft || x >= mazeRight || y < mazeTop || y >= mazeBottom) return std::nullopt;
    return Cell{(x - mazeLeft) / cellSize, (y - mazeTop) / cellSize};
}

void Mirkolt::onDeactivate()
{
    if (state == LanternState::Playing) state = LanternState::Paused;
}

void Mirkolt::pressAction()
{
    if (state == LanternState::Title || state == LanternState::GameOver) newGame();
}

void Mirkolt::togglePause()
{
    if (state == LanternState::Playing) {
        state = LanternState::Paused;
    } else if (state == LanternState::Paused) {
        state = LanternState::Playing;
    }
}

// An abandoned run's score is neither compared with the best nor saved.
void Mirkolt::restart()
{
    if (state != LanternState::Title) newGame();
}

// ---- the frame step ----

void Mirkolt::update(double dt)
{
    if (state != LanternState::Playing) return;
    untouchable = std::max(0.0, untouchable - dt);
    const int floorBefore = floor;
    walk(dt);
    // A new floor starts still and whole: its ghosts wait for the next frame.
    if (floor != floorBefore) return;
    moveGhosts(dt);
    touchGhosts();
    if (state != LanternState::Playing) return;
    burnOil(dt);
    markLitCells();
}

Position Mirkolt::playerPosition() const
{
    const Position from = centreOf(player.cell);
    if (!player.heading) return from;
    const Position to = centreOf(step(player.cell, *player.heading));
    return {from.x + (to.x - from.x) * player.progress, from.y + (to.y - from.y) * player.progress};
}

void Mirkolt::walk(double dt)
{
    if (!player.heading) {
        player.heading = nextHeading();
        if (!player.heading) return;
    }
    player.progress += stepsPerSecond * dt;
    // dt is at most 0.05 s, a quarter of a step, so this runs at most once per frame; the loop
    // keeps the rule whole for any dt.
    while (player.heading && player.progress >= 1) {
        const int floorBefore = floor;
        player.cell = step(player.cell, *player.heading);
        player.progress -= 1;
        arrive();
        if (floor != floorBefore) return;
        player.heading = nextHeading();
        if (!player.heading) player.progress = 0;
    }
}

std::optional<Direction> Mirkolt::nextHeading()
{
    if (pendingTurn && maze.isOpen(player.cell, *pendingTurn)) {
        const Direction d = *pendingTurn;
        pendingTurn.reset();
        return d;
    }
    if (!route.empty()) {
        const Direction d = route.front();
        route.erase(route.begin());
        return d;
    }
    std::optional<Direction> best;
    std::uint64_t newest = 0;
    for (const Direction d : allDirections) {
        const std::uint64_t since = heldSince[slot(d)];
        if (since <= newest || !maze.isOpen(player.cell, d)) continue;
        // Holding a key the other way would only walk back and forth between two cells.
        if (player.heading && d == opposite(*player.heading)) continue;
        best = d;
        newest = since;
    }
    if (best) return best;
    // A turn not taken before the player stops was asked for on the way, not here.
    pendingTurn.reset();
    return std::nullopt;
}

void Mirkolt::arrive()
{
    if (const auto flask = std::find(flasks.begin(), flasks.end(), player.cell); flask != flasks.end()) {
        flasks.erase(flask);
        oil = std::min(maxOil, oil + flaskOil);
        sounds.flask.play();
    }
    if (player.cell == exit) {
        score += floorPoints * floor + static_cast<int>(std::ceil(oil));
        ++floor;
        sounds.exit.play();
        setUpFloor(player.cell);
    }
}

void Mirkolt::moveGhosts(double dt)
{
    const Position lantern = playerPosition();
    const double reach = ghostSpeed * dt;
    for (Ghost& ghost : ghosts) {
        const bool chasing = distance(ghost.at, lantern) <= chaseDistance;
        const Position goal = chasing ? lantern : ghost.target;
        const double away = distance(ghost.at, goal);
        if (away <= reach) {
            ghost.at = goal;
            if (!chasing) ghost.target = wanderTarget();
        } else {
            ghost.at.x += (goal.x - ghost.at.x) / away * reach;
            ghost.at.y += (goal.y - ghost.at.y) / away * reach;
        }
    }
}

// The centre of a cell picked at random: wandering ghosts drift from one to another.
Position Mirkolt::wanderTarget() { return centreOf({randomBelow(rng, columns), randomBelow(rng, rows)}); }

// One touch at a time: the second that follows makes the player untouchable to the rest.
void Mirkolt::touchGhosts()
{
    if (untouchable > 0) return;
    const Position lantern = playerPosition();
    for (Ghost& ghost : ghosts) {
        if (distance(ghost.at, lantern) >= touchDistance) continue;
        oil = std::max(0.0, oil - touchOil);
        ghost.at = centreOf(farCorner());
        ghost.target = wanderTarget();
        untouchable = untouchableTime;
        if (oil <= 0) {
            endRun();
        } else {
            sounds.ghostTouch.play();
        }
        return;
    }
}

Cell Mirkolt::farCorner() const
{
    const Position lantern = playerPosition();
    Cell far{0, 0};
    for (const Cell corner : {Cell{0, 0}, Cell{columns - 1, 0}, Cell{0, rows - 1}, Cell{columns - 1, rows - 1}}) {
        if (distance(centreOf(corner), lantern) > distance(centreOf(far), lantern)) far = corner;
    }
    return far;
}

void Mirkolt::burnOil(double dt)
{
    oil = std::max(0.0, oil - oilBurnRate * dt);
    if (oil <= 0) endRun();
}

void Mirkolt::markLitCells()
{
    const Position lantern = playerPosition();
    const double reach = lightRadius(oil);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (distance(centreOf({x, y}), lantern) <= reach) seen[static_cast<std::size_t>(y * columns + x)] = true;
        }
    }
}

void Mirkolt::endRun()
{
    state = LanternState::GameOver;
    sounds.lanternOut.play();
    if (score > best) {
        best = score;
        newBest = true;
        gamecore::saveBest(score);
    }
}

}  // namespace mirkolt
