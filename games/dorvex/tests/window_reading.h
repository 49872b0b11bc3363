// What the desktop tests read off Dorvex's window: a pixel, and where the paddle is.
#pragma once

#include <optional>

#include "platform/color.h"
#include "testing/xvfb_server.h"

namespace dorvextest {

inline constexpr platform::Color accent = platform::rgb(240, 100, 110);
inline constexpr platform::Color panel = platform::rgb(40, 16, 30);
inline constexpr platform::Color wall = platform::rgb(58, 40, 70);
inline constexpr int panelX = 5;  // a column of the banner clear of its texts, over the left wall
inline constexpr int panelY = 300;
inline constexpr int paddleRow = 667;  // the paddle's middle row

inline std::optional<platform::Color> pixel(const desktoptest::XvfbServer& server, desktoptest::WindowId window,
                                            int x, int y)
{
    const auto shot = desktoptest::screenshot(server, window);
    if (!shot) return std::nullopt;
    return shot->pixel(x, y);
}

// The paddle's centre on the screen now: the middle of the accent run along its middle row.
inline std::optional<int> paddleCentre(const desktoptest::XvfbServer& server, desktoptest::WindowId window)
{
    const auto shot = desktoptest::screenshot(server, window);
    if (!shot) return std::nullopt;
    int first = -1;
    int last = -1;
    for (int x = 0; x < shot->width(); ++x) {
        if (shot->pixel(x, paddleRow) != accent) continue;
        if (first < 0) first = x;
        last = x;
    }
    if (first < 0) return std::nullopt;
    return (first + last + 1) / 2;
}

}  // namespace dorvextest
