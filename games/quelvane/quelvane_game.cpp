// Quelvane's game object: construction and reset, input, and the frame step.
#include "games/quelvane/quelvane_game.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "framework/best_score.h"
#include "framework/key_bindings.h"
#include "games/quelvane/quelvane_drawing.h"
#include "games/quelvane/quelvane_rules.h"
#include "games/quelvane/quelvane_sounds.h"
#include "platform/window.h"

namespace quelvane {

namespace {

// A run starts on the left of the first planet, going up: the first press throws straight up.
constexpr double startAngle = std::numbers::pi;

}  // namespace

// ---- construction and reset ----

Quelvane::Quelvane(std::uint32_t seed) : rng(seed), best(gamecore::loadBest()) { newWorld(); }

void Quelvane::newWorld()
{
    planets.clear();
    stars.clear();
    planets.push_back(firstPlanet());
    layoutTip = planets.back();
    runTime = 0;
    ship = Ship{};
    ship.angle = startAngle;
    cameraY = 0;
    cameraTarget = 0;
    reached = 0;
    highest = 0;
    score = 0;
    newBest = false;
    ending = Ending::none;
    layOutAhead();
}

void Quelvane::newGame()
{
    newWorld();
    state = QuelvaneState::Playing;
}

const Planet& Quelvane::planet(int number) const { return planets[static_cast<std::size_t>(number - planets.front().number)]; }

Vec2 Quelvane::shipPosition() const { return ship.orbiting ? orbitPosition(planet(ship.planet), ship.angle) : ship.position; }

// ---- input ----

void Quelvane::onKeyDown(std::uint64_t key, bool repeat)
{
    // One throw per press: holding the button does not throw again from the next planet.
    if (repeat) return;
    static constexpr gamecore::KeyBinding<Quelvane> bindings[] = {
        {platform::keys::enter, &Quelvane::pressAction},  {platform::keys::space, &Quelvane::pressAction},
        {platform::keys::up, &Quelvane::pressAction},     {platform::keys::escape, &Quelvane::togglePause},
        {'P', &Quelvane::togglePause},                    {'R', &Quelvane::restart},
    };
    gamecore::runKeyBinding(*this, bindings, key);
}

void Quelvane::onClick(int, int) { pressAction(); }

void Quelvane::onDeactivate()
{
    if (state == QuelvaneState::Playing) state = QuelvaneState::Paused;
}

void Quelvane::pressAction()
{
    switch (state) {
    case QuelvaneState::Title:
    case QuelvaneState::GameOver: newGame(); break;
    case QuelvaneState::Playing:
        if (ship.orbiting) throwShip();
        break;
    case QuelvaneState::Paused: break;
    }
}

void Quelvane::togglePause()
{
    if (state == QuelvaneState::Playing) {
        state = QuelvaneState::Paused;
    } else if (state == QuelvaneState::Paused) {
        state = QuelvaneState::Playing;
    }
}

// An abandoned run's score is neither compared with the best nor saved.
void Quelvane::restart()
{
    if (state != QuelvaneState::Title) newGame();
}

void Quelvane::throwShip()
{
    ship.position = orbitPosition(planet(ship.planet), ship.angle);
    ship.velocity = throwSpeed * tangent(ship.angle, ship.direction);
    ship.orbiting = false;
    sounds.throwShip.play();
}

// ---- the frame step ----

void Quelvane::update(double dt)
{
    switch (state) {
    case QuelvaneState::Title:
        // The title's ship circles without ever being let go.
        ship.angle += ship.direction * angularSpeed(0) * dt;
        break;
    case QuelvaneState::Playing: {
        // A step is the events within it, in the order they happen: a throw at the end of the
        // hold, a capture, the edge of the canvas; each piece goes up to the next one.
        double left = dt;
        while (left > 0 && state == QuelvaneState::Playing) left -= ship.orbiting ? orbitFor(left) : flyFor(left);
        tidyWorld();
        break;
    }
    case QuelvaneState::Paused:
    case QuelvaneState::GameOver: break;
    }
}

double Quelvane::orbitFor(double limit)
{
    const double untilThrow = holdTime - ship.held;
    const bool letGo = untilThrow <= limit;
    const double used = letGo ? untilThrow : limit;
    ship.angle += ship.direction * angularSpeed(reached) * used;
    ship.held = letGo ? holdTime : ship.held + used;
    advanceWorld(used);
    if (letGo) throwShip();
    return used;
}

double Quelvane::flyFor(double limit)
{
    constexpr double never = std::numeric_limits<double>::infinity();
    double caught = never;
    const Planet* catcher = nullptr;
    for (const Planet& p : planets) {
        // The ring just left only ever falls behind.
        if (p.number == ship.planet) continue;
        const std::optional<double> t = ringReached(ship.position, ship.velocity, p, std::min(limit, caught));
        if (t && *t < caught) {
            caught = *t;
            catcher = &p;
        }
    }
    const std::optional<Exit> exit = leavesCanvas(ship.position, ship.velocity, cameraY, cameraTarget, limit);
    // Touching a ring at the very instant it touches the edge, the ship is still on the canvas.
    const bool lost = exit && exit->time < caught;
    const double used = lost ? exit->time : std::min(limit, caught);
    for (Star& star : stars) {
        if (star.taken) continue;
        if (gamecore::firstContact(ship.position - star.position, ship.velocity, starPickupRadius, 0, used)) {
            star.taken = true;
            score += starPoints;
            sounds.star.play();
        }
    }
    ship.position = ship.position + used * ship.velocity;
    advanceWorld(used);
    if (lost) {
        endRun(exit->way);
    } else if (catcher) {
        capture(*catcher);
    }
    return used;
}

void Quelvane::capture(const Planet& planet)
{
    const Vec2 d = ship.position - planet.centre;
    ship.orbiting = true;
    ship.planet = planet.number;
    ship.angle = std::atan2(d.y, d.x);
    ship.direction = -ship.direction;
    ship.held = 0;
    sounds.caught.play();
    // Only a planet never reached before pays and speeds the orbit up: going back down to one
    // already visited would otherwise be points for nothing.
    if (planet.number > highest) {
        highest = planet.number;
        ++reached;
        score += planetPoints;
    }
    cameraTarget = std::min(cameraTarget, planet.centre.y - planetScreenY);
}

void Quelvane::endRun(Ending way)
{
    ending = way;
    state = QuelvaneState::GameOver;
    sounds.lost.play();
    if (score > best) {
        best = score;
        newBest = true;
        gamecore::saveBest(score);
    }
}

void Quelvane::advanceWorld(double dt)
{
    runTime += dt;
    for (Planet& p : planets) drift(p, dt);
    cameraY = easeCamera(cameraY, cameraTarget, dt);
}

void Quelvane::tidyWorld()
{
    // What lies wholly below the view can no longer be reached, except the planet the ship is on.
    const double viewBottom = cameraY + canvasHeight;
    while (planets.size() > 1 && planets.front().number < ship.planet &&
           planets.front().centre.y - planets.front().ring() > viewBottom) {
        planets.pop_front();
    }
    while (!stars.empty() && stars.front().position.y - starPickupRadius > viewBottom) stars.pop_front();
    layOutAhead();
}

// The world ahead is laid out in frames that differ with the frame rate, so each planet is laid
// out as it was when the run began and drifted on from there: every frame rate sees it at the
// same place at the same time.
void Quelvane::layOutAhead()
{
    while (planets.back().centre.y > cameraY - lookAhead) {
        Planet next = nextPlanet(rng, layoutTip);
        addStarsBetween(rng, layoutTip, next, stars);
        layoutTip = next;
        drift(next, runTime);
        planets.push_back(next);
    }
}

void Quelvane::draw(platform::Canvas& dc) { drawFrame(dc, *this); }

}  // namespace quelvane
