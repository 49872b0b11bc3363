// The opening scale of a desktop window: the environment, the X resources and the screen's size.
#include "platform/sdl/desktop_scale.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl/desktop_x11.h"
#include "platform/sdl/display_scale.h"

namespace platform {

namespace {

std::optional<std::string_view> variable(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so an empty QUORBEL_SCALE still leaves the choice
    // to the desktop's signals.
    if (!value || !*value) return std::nullopt;
    // The view points into the environment itself and lasts only until that variable is changed.
    return std::string_view(value);
}

}  // namespace

int openingScale(SDL_Window* window, int width, int height)
{
    DensitySignals signals;
    signals.scaleOverride = variable("QUORBEL_SCALE");
    // Returns ahead of the driver and screen checks, so an override holds on every video driver
    // and is not passed through fittingScale.
    if (signals.scaleOverride) return chooseWindowScale(signals);
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") return 1;
    if (const std::optional<std::string> resources = xResources(window)) signals.xftDpi = xftDpiIn(*resources);
    signals.gdkScale = variable("GDK_SCALE");
    signals.qtScaleFactor = variable("QT_SCALE_FACTOR");
    SDL_Rect usable{};
    // A failed display lookup gives a negative index, which this call rejects too, so either
    // failure opens at 1.
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return 1;
    return fittingScale(chooseWindowScale(signals), width, height, usable.w, usable.h);
}

}  // namespace platform
