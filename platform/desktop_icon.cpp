// The window icon: the product's icon images handed to SDL.
#include "platform/desktop_icon.h"

namespace platform {

namespace {

const Canvas* chooseIcon(std::span<const Canvas> icons)
{
    // SDL gives the desktop one image; 64 pixels scales well both down to a title bar and up to
    // a task switcher.
    const Canvas* chosen = nullptr;
    for (const Canvas& icon : icons) {
        if (icon.width() == 64) return &icon;
        if (icon.width() <= 128 && (!chosen || icon.width() > chosen->width())) chosen = &icon;
    }
    return chosen || icons.empty() ? chosen : &icons.front();
}

}  // namespace

void setWindowIcon(SDL_Window* window, std::span<const Canvas> icons)
{
    const Canvas* icon = chooseIcon(icons);
    if (!icon) return;
    // The canvases are opaque: the conversion gives every pixel full alpha.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon->storage()), icon->width(),
                                                             icon->height(), 32, icon->width() * 4,
                                                             SDL_PIXELFORMAT_RGB888);
    if (!pixels) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(pixels);
    if (!argb) return;
    SDL_SetWindowIcon(window, argb);
    SDL_FreeSurface(argb);
}

}  // namespace platform
