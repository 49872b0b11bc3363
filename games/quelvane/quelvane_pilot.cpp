// The look-ahead pilot: a copy of the game thrown now and played on until its flight ends.
#include "games/quelvane/quelvane_pilot.h"

#include <limits>

#include "platform/window.h"

namespace quelvane {

namespace {

// Long enough for any flight to end: a canvas's height at the throw speed and then some.
constexpr double flightLimit = 4;
constexpr double lookAheadStep = 1.0 / 12;

}  // namespace

namespace {

// The planet a throw from angle reaches, or -1 when none or one reached before.
int newPlanetReached(const Quelvane& game, double angle)
{
    Quelvane copy = game;
    copy.best = std::numeric_limits<int>::max();
    copy.ship.angle = angle;
    copy.onKeyDown(platform::keys::space, false);
    for (double t = 0; t < flightLimit && copy.state == QuelvaneState::Playing && !copy.ship.orbiting;
         t += lookAheadStep) {
        copy.update(lookAheadStep);
    }
    const bool reached = copy.state == QuelvaneState::Playing && copy.ship.orbiting && copy.highest > game.highest;
    return reached ? copy.ship.planet : -1;
}

}  // namespace

bool throwReachesNewPlanet(const Quelvane& game, double margin)
{
    const int now = newPlanetReached(game, game.ship.angle);
    if (now < 0 || margin == 0) return now >= 0;
    return newPlanetReached(game, game.ship.angle - margin) == now && newPlanetReached(game, game.ship.angle + margin) == now;
}

}  // namespace quelvane
