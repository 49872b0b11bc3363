// A simple Dorvex player for the screenshot tool and the long scripted tests.
#pragma once

#include "games/dorvex/dorvex.h"

namespace dorvex {

// Moves the paddle under the ball that is coming down lowest, a little to the side of it
// given by aim (-1 to 1 of half the paddle), so that the rebounds vary; launches held balls and
// fires the laser when it can. Called once before each update.
void pilotFrame(Dorvex& game, double aim);

}  // namespace dorvex
