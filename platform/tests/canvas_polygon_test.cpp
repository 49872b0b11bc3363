// Filled polygons of the canvas: the centre-inside rule, shared edges and the even-odd rule.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "canvas_cases.h"
#include "platform/canvas.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;
using platform::Point;
using platform::Rect;
using testsupport::PixelSet;
using testsupport::pixelsFromPicture;
using testsupport::pixelsIn;
using namespace canvastest;

auto polygon(std::vector<Point> corners)
{
    // The lambda keeps its own copy of the corners, as the parameter ends with this call.
    return [corners](Canvas& c) { c.fillPolygon(corners, ink); };
}

TEST(CanvasFillPolygon, PaintsPixelsWhoseCentresAreInside)
{
    // A centre exactly on a left edge is in: the second triangle's row 0 meets its slanted edge at
    // 3.5 and paints pixel 3, which the first triangle leaves out. The spike is only 0.33 wide at
    // the centre of row 2 and holds no pixel centre there, so its picture starts at row 3, where
    // it spans 3.5 to 4.5.
    expectShapes({
        // Row centres cross the slanted edge at 3.5, 2.5, 1.5 and 0.5 - y: a centre exactly on
        // it is a right edge's and stays out.
        {"triangle, slanted right edge",
         polygon({{0, 0}, {4, 0}, {0, 4}}),
         pixelsFromPicture({
             "###",
             "##",
             "#",
         })},
        {"triangle, slanted left edge",
         polygon({{4, 0}, {4, 4}, {0, 4}}),
         pixelsFromPicture({
             "...#",
             "..##",
             ".###",
             "####",
         })},
        {"spike",
         polygon({{2, 8}, {6, 8}, {4, 2}}),
         pixelsFromPicture({
             "...#",
             "...##",
             "...##",
             "..###",
             "..####",
         }, {0, 3})},
        {"outer square with a hole by the even-odd rule",
         polygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}, {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}}),
         [] {
             // Both squares turn the same way, so a nonzero winding rule would fill the hole; only
             // even-odd leaves it empty. The link between (0, 0) and (2, 2) is walked once each
             // way and cancels out.
             PixelSet ring = pixelsIn({0, 0, 8, 8});
             for (const Point& p : pixelsIn({2, 2, 6, 6}))
                 ring.erase(p);
             return ring;
         }()},
        {"no corners", polygon({}), {}},
        {"two corners", polygon({{1, 1}, {8, 8}}), {}},
        {"collinear corners", polygon({{1, 1}, {4, 4}, {8, 8}}), {}},
        {"flat", polygon({{1, 3}, {9, 3}, {5, 3}}), {}},
        {"over the left and top edges",
         polygon({{-4, -4}, {8, -4}, {-4, 8}}),
         pixelsFromPicture({
             "###",
             "##",
             "#",
         })},
        {"huge triangle around the canvas",
         polygon({{-1000000000, -1000000000}, {1000000000, -1000000000}, {0, 1000000000}}),
         wholeCanvas()},
        {"the int range", polygon({{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}}),
         wholeCanvas()},
    });
}

TEST(CanvasFillPolygon, RectangleCornersPaintExactlyTheFilledRectangle)
{
    // The last rectangle is wider than an int can hold, so a width computed as right - left in int
    // would overflow.
    for (Rect r : {Rect{2, 3, 9, 7}, Rect{0, 0, 1, 1}, Rect{-5, -5, 3, 4}, Rect{10, 8, 30, 30},
                   Rect{INT_MIN, 4, INT_MAX, 6}}) {
        Canvas expected(canvasWidth, canvasHeight);
        expected.fillRect(r.left, r.top, r.right, r.bottom, ink);
        std::vector<Point> clockwise{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        // Reversing the corners turns every edge round; which edges count as left or right must
        // come from their position, not from the order of the corners.
        std::vector<Point> anticlockwise(clockwise.rbegin(), clockwise.rend());
        for (const auto& [corners, turn] : {std::pair{clockwise, "clockwise"}, {anticlockwise, "anticlockwise"}}) {
            Canvas canvas(canvasWidth, canvasHeight);
            canvas.fillPolygon(corners, ink);
            EXPECT_TRUE(testsupport::pixelsMatch(
                canvas, expected, "rect " + std::to_string(r.left) + "," + std::to_string(r.top) + " " + turn));
        }
    }
}

// Polygons that share edges must together paint every pixel of their union exactly once, or a
// shape built from pieces shows seams or double-painted lines.
TEST(CanvasFillPolygon, PolygonsSharingEdgesNeitherOverlapNorLeaveGaps)
{
    struct Tiling {
        const char* name;
        std::vector<std::vector<Point>> pieces;
        PixelSet whole;
    };
    const int big = 1000000000;
    // The last tiling depends on the tie rule: the shared edge is y = x, which runs through the
    // centre of every pixel (i, i). It is a right edge of the first triangle and a left edge of
    // the second, so the second alone paints those pixels.
    const std::vector<Tiling> tilings = {
        {"square cut on a diagonal", {{{1, 1}, {9, 1}, {1, 8}}, {{9, 1}, {9, 8}, {1, 8}}}, pixelsIn({1, 1, 9, 8})},
        {"fan around an inner point",
         {{{0, 0}, {11, 0}, {5, 4}}, {{11, 0}, {11, 9}, {5, 4}}, {{11, 9}, {0, 9}, {5, 4}}, {{0, 9}, {0, 0}, {5, 4}}},
         pixelsIn({0, 0, 11, 9})},
        {"huge triangles split on the canvas diagonal",
         {{{-big, -big}, {big, big}, {-big, big}}, {{-big, -big}, {big, -big}, {big, big}}},
         wholeCanvas()},
    };
    for (const Tiling& t : tilings) {
        std::vector<int> times(canvasWidth * canvasHeight, 0);
        for (const auto& piece : t.pieces) {
            // Each piece gets a fresh canvas, because a pixel painted twice in the same ink on one
            // canvas would look like a pixel painted once.
            Canvas canvas(canvasWidth, canvasHeight);
            canvas.fillPolygon(piece, ink);
            for (const Point& p : testsupport::paintedPixels(canvas, background))
                ++times[p.y * canvasWidth + p.x];
        }
        // Inside the whole, 0 is a gap and 2 or more an overlap; outside it, anything but 0 is
        // paint that spilled over the outline.
        for (int y = 0; y < canvasHeight; ++y)
            for (int x = 0; x < canvasWidth; ++x)
                EXPECT_EQ(times[y * canvasWidth + x], t.whole.count({x, y}) ? 1 : 0)
                    << t.name << ": pixel (" << x << ", " << y << ")";
    }
}

}  // namespace
