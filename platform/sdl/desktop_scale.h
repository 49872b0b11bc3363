// The scale a desktop window opens at, from what this desktop says about its pixel density.
#pragma once

#include <SDL.h>

namespace platform {

// The whole-number scale for a width x height canvas in window (still hidden): QUORBEL_SCALE
// when set; else 2 where the X desktop asks for double-size pixels and the window then still
// fits the screen; else 1. On Wayland the compositor's output scale is SDL's concern (the
// window asks for high-density pixels), so only QUORBEL_SCALE counts there.
int openingScale(SDL_Window* window, int width, int height);

}  // namespace platform
