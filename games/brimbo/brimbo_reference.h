// Brimbo under the names the page's reference frame program asks for: a game class and the
// canvas size at the top level, where the games without a namespace of their own have them.
#pragma once

#include "games/brimbo/brimbo.h"

using Brimbo = brimbo::Brimbo;
using brimbo::canvasHeight;
using brimbo::canvasWidth;
