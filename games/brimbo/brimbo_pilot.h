// A computer player for Brimbo's screenshot tool and its long session test: where the piece in
// play is best put, and the keys that put it there.
#pragma once

#include "games/brimbo/brimbo.h"

namespace brimbo {

// Turns clockwise and columns to move (negative to the left) before a hard drop.
struct Plan {
    int turns = 0;
    int shift = 0;
};

// The place that leaves the well lowest, flattest and with the fewest covered holes, among all
// the turns and columns the piece in play reaches from where it is; game.piece must be set.
Plan bestPlan(const Brimbo& game);

}  // namespace brimbo
