// A pilot for the screenshot tool and the tests: where a blast now would catch the most
// bubbles at once.
#pragma once

#include "games/fizzarn/fizzarn_game.h"

namespace fizzarn {

// The centre of the bubble with the most others within a full blast's reach of it: the place
// where a blast set off now starts the widest chain, as far as its first ring can tell.
Vec2 busiestSpot(const Fizzarn& game);

}  // namespace fizzarn
