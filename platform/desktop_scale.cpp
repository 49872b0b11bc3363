// The opening scale of a desktop window: the environment, the X resources and the screen's size.
#include "platform/desktop_scale.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/display_scale.h"

namespace platform {

namespace {

// A variable set to the empty string counts as unset. The view points into the environment itself,
// so it must not outlive a change to that variable.
std::optional<std::string_view> variable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string_view(value);
}

std::optional<double> xResourcesDpi(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads the version from the struct and fails the query if it is not filled in first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    const char* resources = XResourceManagerString(info.info.x11.display);
    if (!resources) return std::nullopt;
    return xftDpiIn(resources);
}

}  // namespace

int openingScale(SDL_Window* window, int width, int height)
{
    DensitySignals signals;
    signals.scaleOverride = variable("QUORBEL_SCALE");
    // An override returns before the driver check and the fitting, so it applies on any driver and
    // is not measured against the screen.
    if (signals.scaleOverride) return chooseWindowScale(signals);
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") return 1;
    signals.xftDpi = xResourcesDpi(window);
    signals.gdkScale = variable("GDK_SCALE");
    signals.qtScaleFactor = variable("QT_SCALE_FACTOR");
    SDL_Rect usable{};
    // A failed display lookup gives index -1, which fails here too and ends in scale 1.
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return 1;
    return fittingScale(chooseWindowScale(signals), width, height, usable.w, usable.h);
}

}  // namespace platform
