// What the desktop back end asks of X11 itself, beside SDL, through the connection SDL opened.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace platform {

// The X resources' text (what xrdb loaded), or nothing when window is not on X11 or has none.
std::optional<std::string> xResources(SDL_Window* window);

// The descriptor of window's X connection, which becomes readable when events arrive; -1 when
// window is not on X11.
int xConnectionDescriptor(SDL_Window* window);

}  // namespace platform
