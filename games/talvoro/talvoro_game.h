// The whole Talvoro game object, for the program entry and the game's own tests and tools.
#pragma once

#include "games/talvoro/talvoro.h"
#include "games/talvoro/talvoro_drawing.h"
#include "games/talvoro/talvoro_rules.h"
