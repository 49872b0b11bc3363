// The X11 connection under an SDL window: its resources and its descriptor.
#include "platform/sdl/desktop_x11.h"

#include <SDL_syswm.h>

namespace platform {

namespace {

std::optional<SDL_SysWMinfo> x11Info(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set first or the query
    // fails.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return info;
}

}  // namespace

std::optional<std::string> xResources(SDL_Window* window)
{
    const std::optional<SDL_SysWMinfo> info = x11Info(window);
    if (!info) return std::nullopt;
    const char* resources = XResourceManagerString(info->info.x11.display);
    if (!resources) return std::nullopt;
    // Copied because the text belongs to Xlib, which read it when the connection opened; later
    // xrdb changes don't show here.
    return std::string(resources);
}

int xConnectionDescriptor(SDL_Window* window)
{
    const std::optional<SDL_SysWMinfo> info = x11Info(window);
    // Xlib keeps ownership: poll it, never close it.
    return info ? ConnectionNumber(info->info.x11.display) : -1;
}

}  // namespace platform
