// The product's icon, one artwork for every program, drawn with the canvas at each size.
#pragma once

#include <vector>

#include "platform/canvas.h"

namespace gamecore {

// The icon at 16, 24, 32, 48, 64, 128 and 256 pixels, smallest first, each square. runGame
// hands them to the window; a tool may write them out as files.
std::vector<platform::Canvas> productIcons();

}  // namespace gamecore
