// The window icon of the desktop back end, from the product's icon images.
#pragma once

#include <SDL.h>

#include <span>

#include "platform/canvas.h"

namespace platform {

// Gives window the icon drawn in icons (square images, smallest first); nothing when empty.
void setWindowIcon(SDL_Window* window, std::span<const Canvas> icons);

}  // namespace platform
