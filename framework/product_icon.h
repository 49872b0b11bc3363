// The product's icon, one artwork for every program, drawn with the canvas at each size.
#pragma once

#include <vector>

#include "platform/icon_image.h"

namespace gamecore {

// The icon at 16, 24, 32, 48, 64, 128 and 256 pixels, smallest first: a rounded tile with
// antialiased edges on a transparent background. runGame hands them to the window; a tool
// writes them out as the icon theme's files.
std::vector<platform::IconImage> productIcons();

}  // namespace gamecore
