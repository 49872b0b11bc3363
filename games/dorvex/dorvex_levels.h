// Dorvex's eight walls of bricks and the speed each level starts at.
#pragma once

#include <vector>

#include "games/dorvex/dorvex.h"

namespace dorvex {

// The box of brick b on the field.
Box brickBox(const Brick& b);

// The bricks of level (from 1): layout (level - 1) mod 8, top row first; called when a level
// starts.
std::vector<Brick> levelBricks(int level);

// The speed a level starts at: 10 % more with every repeat of the layouts, never above the cap.
double levelStartSpeed(int level);

}  // namespace dorvex
