// The window icon of the desktop back end.
#pragma once

#include <span>

#include "platform/icon_image.h"

struct SDL_Window;

namespace platform {

// Gives window the icons (square, smallest first): on X11 every size, so that a title bar, a
// task bar and a task switcher each pick a sharp one; elsewhere the one image SDL takes. On
// Wayland the compositor takes the icon from the desktop entry instead.
void setIcon(SDL_Window* window, std::span<const IconImage> icons);

}  // namespace platform
