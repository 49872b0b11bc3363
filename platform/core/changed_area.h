// Where a frame differs from the one before it, as a few rectangles worth sending to the screen.
#pragma once

#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/geometry.h"

namespace platform {

// The frame is compared in tiles of changedTileWidth x changedTileHeight pixels, and changed
// tiles are joined into larger rectangles wherever that sends fewer than
// rectangleCostInPixels unchanged pixels more: the X server spends about as long on the
// request for one rectangle as on copying that many pixels, so a frame changed in many places
// goes as a few rectangles, while a pulsing outline still leaves most of the screen alone.
inline constexpr int changedTileWidth = 64;
inline constexpr int changedTileHeight = 16;
inline constexpr long rectangleCostInPixels = 16 * 1024;

// A run of pixels x = left .. right - 1 of row y, part of one tile, that differs.
struct ChangedSpan {
    int y;
    int left;
    int right;
};

// Rectangles that together cover every pixel where frame and previous (two canvases of one
// size) differ, made of whole tiles clipped to the canvas. Empty when the frames are the
// same. Rows that did not change cost one memory comparison each. Each differing span is
// handed to onSpan as it is found, so that a caller can copy just those pixels while they are
// still in the processor's cache: the rectangles also hold many unchanged ones.
std::vector<Rect> changedRectangles(const Canvas& frame, const Canvas& previous,
                                    const std::function<void(const ChangedSpan&)>& onSpan = {});

}  // namespace platform
