// Lines of the canvas: the Bresenham path without its end pixel, wide pens and clipping.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "canvas_cases.h"
#include "platform/canvas.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;
using platform::Point;
using testsupport::PixelSet;
using testsupport::pixelsIn;
using namespace canvastest;

// The pixels a pen of width w paints along the given path points.
PixelSet penAlong(const std::vector<Point>& path, int w)
{
    PixelSet pixels;
    // Each square has its top left corner on the path point and grows right and down: a pen of 2
    // at (2, 3) covers columns 2 and 3 of rows 3 and 4. Neighbouring squares overlap, and the set
    // keeps a shared pixel once.
    for (const Point& p : path)
        pixels.merge(pixelsIn({p.x, p.y, p.x + w, p.y + w}));
    return pixels;
}

auto line(int x0, int y0, int x1, int y1, int w)
{
    // Captured by value, since the callable runs after these parameters are gone.
    return [=](Canvas& c) { c.drawLine(x0, y0, x1, y1, w, ink); };
}

TEST(CanvasDrawLine, PaintsThePathUpToButNotIncludingTheEnd)
{
    // The shallow line's height is x / 3, rounded: 0.67 at x = 2 gives row 1 and 1.67 at x = 5
    // gives row 2. The tie runs both ways because direction matters: at x = 1 the height is 0.5,
    // so the forward line stays on row 0 and the backward one on row 1.
    expectShapes({
        {"horizontal", line(1, 1, 5, 1, 1), penAlong({{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 1)},
        {"horizontal backwards", line(5, 1, 1, 1, 1), penAlong({{5, 1}, {4, 1}, {3, 1}, {2, 1}}, 1)},
        {"vertical up", line(3, 6, 3, 2, 1), penAlong({{3, 6}, {3, 5}, {3, 4}, {3, 3}}, 1)},
        {"diagonal", line(0, 0, 4, 4, 1), penAlong({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 1)},
        {"diagonal up and left", line(6, 6, 3, 3, 1), penAlong({{6, 6}, {5, 5}, {4, 4}}, 1)},
        {"shallow", line(0, 0, 6, 2, 1),
         penAlong({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}, 1)},
        {"steep", line(2, 0, 3, 5, 1), penAlong({{2, 0}, {2, 1}, {2, 2}, {3, 3}, {3, 4}}, 1)},
        // Half way between two rows the path keeps the row nearer its start.
        {"tie", line(0, 0, 4, 2, 1), penAlong({{0, 0}, {1, 0}, {2, 1}, {3, 1}}, 1)},
        {"tie backwards", line(4, 2, 0, 0, 1), penAlong({{4, 2}, {3, 2}, {2, 1}, {1, 1}}, 1)},
        {"one step", line(7, 7, 8, 8, 1), {{7, 7}}},
        {"zero length", line(4, 4, 4, 4, 3), {}},
        {"pen 0", line(1, 1, 8, 1, 0), {}},
    });
}

TEST(CanvasDrawLine, WidePensPaintASquareAtEveryPathPixel)
{
    expectShapes({
        {"pen 2 horizontal", line(2, 3, 7, 3, 2), pixelsIn({2, 3, 8, 5})},
        {"pen 2 crossing diagonals",
         [](Canvas& c) {
             c.drawLine(2, 2, 8, 8, 2, ink);
             c.drawLine(8, 2, 2, 8, 2, ink);
         },
         [] {
             // Both paths pass through (5, 5), so the 2 by 2 square there belongs to both lines.
             PixelSet s = penAlong({{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}, 2);
             s.merge(penAlong({{8, 2}, {7, 3}, {6, 4}, {5, 5}, {4, 6}, {3, 7}}, 2));
             return s;
         }()},
        {"pen 3 shallow", line(1, 1, 7, 3, 3),
         penAlong({{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}}, 3)},
        {"pen 3 steep upwards", line(5, 8, 3, 2, 3),
         penAlong({{5, 8}, {5, 7}, {4, 6}, {4, 5}, {4, 4}, {3, 3}}, 3)},
    });
}

TEST(CanvasDrawLine, ClipsLinesOfAnyLengthAndPen)
{
    // The distance from -big to big still fits an int, while the one from INT_MIN to INT_MAX does
    // not.
    const int big = 1000000000;
    PixelSet diagonal;
    // Stopping at the height relies on a canvas at least as wide as it is high.
    for (int i = 0; i < canvasHeight; ++i)
        diagonal.insert({i, i});
    // The line ending at x = -1 has its last path pixel at x = -2, so nothing shows. The huge
    // pen's first square already spans -100 to 2147483547 and covers the canvas; adding that pen
    // to a positive coordinate would overflow an int.
    expectShapes({
        {"from the left", line(-5, 3, 20, 3, 1), pixelsIn({0, 3, canvasWidth, 4})},
        {"square half off the top", line(2, -1, 6, -1, 2), pixelsIn({2, 0, 7, 1})},
        {"ends just off the canvas", line(-10, -1, -1, -1, 1), {}},
        {"the int range", line(INT_MIN, 5, INT_MAX, 5, 1), pixelsIn({0, 5, canvasWidth, 6})},
        {"huge diagonal", line(-big, -big, big, big, 1), diagonal},
        {"huge steep", line(4, -big, 4, big, 2), pixelsIn({4, 0, 6, canvasHeight})},
        {"huge pen", line(-100, -100, 100, 0, INT_MAX), wholeCanvas()},
    });
}

}  // namespace
