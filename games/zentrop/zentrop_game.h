// The whole Zentrop game object, for the program entry and the game's own tests and tools.
#pragma once

#include "games/zentrop/zentrop.h"
#include "games/zentrop/zentrop_drawing.h"
#include "games/zentrop/zentrop_rules.h"
