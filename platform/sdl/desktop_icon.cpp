// The window icon on the desktop: every size in _NET_WM_ICON on X11, one image through SDL.
#include "platform/sdl/desktop_icon.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <vector>

namespace platform {

namespace {

// The image SDL gets: 64 pixels scales well both down to a title bar and up to a task switcher.
const IconImage* chooseIcon(std::span<const IconImage> icons)
{
    const IconImage* chosen = nullptr;
    for (const IconImage& icon : icons) {
        if (icon.size() == 64) return &icon;
        if (icon.size() <= 128 && (!chosen || icon.size() > chosen->size())) chosen = &icon;
    }
    return chosen || icons.empty() ? chosen : &icons.front();
}

void setSdlIcon(SDL_Window* window, const IconImage& icon)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels().data()),
                                                              icon.size(), icon.size(), 32, icon.size() * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// SDL sets _NET_WM_ICON to its one image; this replaces it with all of them. The property is,
// for each image, its width, its height and its 0xAARRGGBB pixels, each in a long, as Xlib
// passes 32-bit properties.
void setX11Icons(SDL_Window* window, std::span<const IconImage> icons)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    std::vector<unsigned long> property;
    for (const IconImage& icon : icons) {
        property.push_back(static_cast<unsigned long>(icon.size()));
        property.push_back(static_cast<unsigned long>(icon.size()));
        property.insert(property.end(), icon.pixels().begin(), icon.pixels().end());
    }
    ::Display* display = info.info.x11.display;
    const Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, info.info.x11.window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(property.data()), static_cast<int>(property.size()));
    XFlush(display);
#else
    // An SDL built without X11 has no X11 windows to give the sizes to.
    (void)window;
    (void)icons;
#endif
}

}  // namespace

void setIcon(SDL_Window* window, std::span<const IconImage> icons)
{
    const IconImage* icon = chooseIcon(icons);
    if (!icon) return;
    setSdlIcon(window, *icon);
    setX11Icons(window, icons);
}

}  // namespace platform
