// A pilot for the screenshot tool and the tests: it looks ahead on a copy of the game to see
// whether a throw now would reach a planet never reached before.
#pragma once

#include "games/quelvane/quelvane_game.h"

namespace quelvane {

// Whether throwing the ship of game (in play, orbiting) at this moment would bring it to a new
// planet, and with a margin (rad) to the same one from that much further back or on round the
// orbit: a throw well inside the catch, not one that only grazes the ring. The copies it plays
// forward never save a best.
bool throwReachesNewPlanet(const Quelvane& game, double margin = 0);

}  // namespace quelvane
