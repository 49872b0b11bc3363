// What the page's reference-frame tool (web/game_reference.cpp) names at global scope: the
// game's class and its canvas. Only that tool includes this.
#pragma once

#include "games/quelvane/quelvane_game.h"

using quelvane::canvasHeight;
using quelvane::canvasWidth;
using quelvane::Quelvane;
