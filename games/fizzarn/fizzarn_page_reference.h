// What the page's reference-frame tool (web/game_reference.cpp) names at global scope: the
// game's class and its canvas. Only that tool includes this.
#pragma once

#include "games/fizzarn/fizzarn_game.h"

using fizzarn::canvasHeight;
using fizzarn::canvasWidth;
using fizzarn::Fizzarn;
