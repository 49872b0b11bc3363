// How large a window opens on a high-density display: a whole-number scale, from what the
// desktop says or from QUORBEL_SCALE.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

inline constexpr int largestWindowScale = 4;

// What a desktop says about its pixel density. Each is nothing where it says nothing.
struct DensitySignals {
    std::optional<std::string_view> scaleOverride = std::nullopt;  // QUORBEL_SCALE
    std::optional<double> xftDpi = std::nullopt;                   // the X resources' Xft.dpi
    std::optional<std::string_view> gdkScale = std::nullopt;       // GDK_SCALE
    std::optional<std::string_view> qtScaleFactor = std::nullopt;  // QT_SCALE_FACTOR
};

// The scale a window opens at: QUORBEL_SCALE when it is set (a whole number 1 to 4; anything
// else means 1), else 2 when the desktop asks for double-size pixels (Xft.dpi of 144 or more, or
// GDK_SCALE or QT_SCALE_FACTOR of 2 or more), else 1.
int chooseWindowScale(const DensitySignals& signals);

// The largest scale up to wanted at which a width x height canvas fits in an area of
// areaWidth x areaHeight, and never less than 1.
int fittingScale(int wanted, int width, int height, int areaWidth, int areaHeight);

// The value of Xft.dpi in the X resources text (lines "name:\tvalue"), if it holds one.
std::optional<double> xftDpiIn(std::string_view resources);

}  // namespace platform
