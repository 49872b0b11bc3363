// The probe program's picture, shared with the tests that check it on screen: four plain
// quadrants, and a patch of pixels each of its own colour, so that any pixel out of place or
// smoothed into its neighbours shows.
#pragma once

#include "platform/canvas.h"
#include "platform/color.h"

namespace probe {

inline constexpr int width = 320;
inline constexpr int height = 200;

inline constexpr platform::Color topLeftColor = platform::rgb(255, 0, 0);
inline constexpr platform::Color changedTopLeftColor = platform::rgb(255, 255, 0);  // after C
inline constexpr platform::Color topRightColor = platform::rgb(0, 255, 0);
inline constexpr platform::Color bottomLeftColor = platform::rgb(0, 0, 255);
inline constexpr platform::Color bottomRightColor = platform::rgb(255, 255, 255);

// The patch: patchSize x patchSize pixels from (patchLeft, patchTop), inside the bottom-right
// quadrant.
inline constexpr int patchLeft = 200;
inline constexpr int patchTop = 120;
inline constexpr int patchSize = 16;

inline void drawPicture(platform::Canvas& dc, bool changed)
{
    const int midX = width / 2;
    const int midY = height / 2;
    dc.fillRect(0, 0, midX, midY, changed ? changedTopLeftColor : topLeftColor);
    dc.fillRect(midX, 0, width, midY, topRightColor);
    dc.fillRect(0, midY, midX, height, bottomLeftColor);
    dc.fillRect(midX, midY, width, height, bottomRightColor);
    for (int y = 0; y < patchSize; ++y)
        for (int x = 0; x < patchSize; ++x)
            dc.fillRect(patchLeft + x, patchTop + y, patchLeft + x + 1, patchTop + y + 1,
                        platform::rgb(x * 16, y * 16, (x + y) % 2 ? 40 : 200));
}

}  // namespace probe
