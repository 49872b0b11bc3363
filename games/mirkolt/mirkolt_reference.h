// Mirkolt under the names the page's reference frame program asks for: a game class and the
// canvas size at the top level, where the games without a namespace of their own have them.
#pragma once

#include "games/mirkolt/mirkolt.h"

using Mirkolt = mirkolt::Mirkolt;
using mirkolt::canvasHeight;
using mirkolt::canvasWidth;
