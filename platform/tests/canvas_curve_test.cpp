// Ellipses and rounded rectangles of the canvas: exact pictures, clipping and a brute-force check.
#include <climits>
#include <cstdint>

#include <gtest/gtest.h>

#include "canvas_cases.h"
#include "platform/canvas.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;
using testsupport::PixelSet;
using testsupport::pixelsFromPicture;
using testsupport::pixelsIn;
using namespace canvastest;

// Holds fillEllipse and fillRoundRect to one rule: a pixel is painted when its centre lies inside
// the curve or on it. Tables run through expectShapes compare single shapes with drawn pictures or
// plain boxes. A rounded box that is all corner is then compared with the ellipse, and
// roundRectByDefinition supplies the expected pixels for sweeps over many small boxes. The last
// sweep repeats its shapes, so that a result kept from an earlier fill is checked as well.
TEST(CanvasFillEllipse, PaintsThePixelsWhoseCentresAreInside)
{
    // Why 3 x 3 keeps its corners and 4 x 4 loses them: a corner pixel's centre is (1, 1) from the
    // middle in the first, and 2 is under 1.5 squared, 2.25; in the second it is (1.5, 1.5) away,
    // and 4.5 is over 4. The box over the int range is 2^32 - 1 wide, more than an int holds.
    expectShapes({
        {"1 x 1 is one pixel", [](Canvas& c) { c.fillEllipse(0, 0, 1, 1, ink); }, {{0, 0}}},
        {"2 x 2 is a square", [](Canvas& c) { c.fillEllipse(3, 3, 5, 5, ink); }, pixelsIn({3, 3, 5, 5})},
        {"3 x 3 keeps its corners", [](Canvas& c) { c.fillEllipse(1, 1, 4, 4, ink); },
         pixelsIn({1, 1, 4, 4})},
        {"4 x 4",
         [](Canvas& c) { c.fillEllipse(0, 0, 4, 4, ink); },
         pixelsFromPicture({
             ".##.",
             "####",
             "####",
             ".##.",
         })},
        {"8 x 8",
         [](Canvas& c) { c.fillEllipse(2, 1, 10, 9, ink); },
         pixelsFromPicture({
             "..####..",
             ".######.",
             "########",
             "########",
             "########",
             "########",
             ".######.",
             "..####..",
         }, {2, 1})},
        {"10 x 4",
         [](Canvas& c) { c.fillEllipse(1, 2, 11, 6, ink); },
         pixelsFromPicture({
             "..######..",
             "##########",
             "##########",
             "..######..",
         }, {1, 2})},
        {"1 wide", [](Canvas& c) { c.fillEllipse(4, 1, 5, 8, ink); }, pixelsIn({4, 1, 5, 8})},
        {"empty width", [](Canvas& c) { c.fillEllipse(4, 1, 4, 8, ink); }, {}},
        {"inverted", [](Canvas& c) { c.fillEllipse(8, 8, 2, 2, ink); }, {}},
        {"over the top left corner",
         [](Canvas& c) { c.fillEllipse(-4, -4, 4, 4, ink); },
         pixelsFromPicture({
             "####",
             "####",
             "###.",
             "##..",
         })},
        {"over the bottom right corner",
         [](Canvas& c) { c.fillEllipse(8, 6, 16, 14, ink); },
         pixelsFromPicture({
             "..##",
             ".###",
             "####",
             "####",
         }, {8, 6})},
        {"the int range", [](Canvas& c) { c.fillEllipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX, ink); },
         wholeCanvas()},
        {"huge, around the canvas",
         [](Canvas& c) { c.fillEllipse(-1000000000, -1000000000, 1000000000, 1000000000, ink); },
         wholeCanvas()},
        {"huge, the canvas in a corner of its box outside it",
         [](Canvas& c) { c.fillEllipse(0, 0, 2000000000, 2000000000, ink); }, {}},
        {"huge and thin", [](Canvas& c) { c.fillEllipse(5, -2000000000, 7, 2000000000, ink); },
         pixelsIn({5, 0, 7, canvasHeight})},
    });
}

TEST(CanvasFillRoundRect, CutsEachCornerByAQuarterEllipse)
{
    // The corner arguments are the whole width and height of the corner's ellipse, not its radii:
    // corner 8 x 8 rounds 4 pixels along each side and cuts the same pixels as the 8 x 8 ellipse
    // above. A corner with no height leaves the rectangle even if it has a width. A corner larger
    // than the box is cut to it, as the 12 high one is on the box 6 high.
    expectShapes({
        {"corner 4",
         [](Canvas& c) { c.fillRoundRect(1, 1, 9, 7, 4, 4, ink); },
         pixelsFromPicture({
             ".######.",
             "########",
             "########",
             "########",
             "########",
             ".######.",
         }, {1, 1})},
        {"corner 8 x 8 on a wide box",
         [](Canvas& c) { c.fillRoundRect(0, 0, 12, 8, 8, 8, ink); },
         pixelsFromPicture({
             "..########..",
             ".##########.",
             "############",
             "############",
             "############",
             "############",
             ".##########.",
             "..########..",
         })},
        {"corner 8 wide and 4 high",
         [](Canvas& c) { c.fillRoundRect(0, 0, 12, 6, 8, 4, ink); },
         pixelsFromPicture({
             ".##########.",
             "############",
             "############",
             "############",
             "############",
             ".##########.",
         })},
        {"corner 0 is the rectangle", [](Canvas& c) { c.fillRoundRect(2, 2, 9, 8, 0, 0, ink); },
         pixelsIn({2, 2, 9, 8})},
        {"negative corner is the rectangle", [](Canvas& c) { c.fillRoundRect(2, 2, 9, 8, -6, -6, ink); },
         pixelsIn({2, 2, 9, 8})},
        {"no height, wide corner is the rectangle",
         [](Canvas& c) { c.fillRoundRect(2, 2, 9, 8, 6, 0, ink); }, pixelsIn({2, 2, 9, 8})},
        {"empty box", [](Canvas& c) { c.fillRoundRect(2, 5, 9, 5, 2, 2, ink); }, {}},
        {"huge box with small corners",
         [](Canvas& c) { c.fillRoundRect(-1000000000, 2, 1000000000, 8, 12, 12, ink); },
         pixelsIn({0, 2, canvasWidth, 8})},
        {"huge corners", [](Canvas& c) { c.fillRoundRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, ink); },
         wholeCanvas()},
    });
}

TEST(CanvasFillRoundRect, CornersAsLargeAsTheBoxGiveTheEllipse)
{
    // On this 12 x 10 box the larger corners all count as 12 x 10, where the four quarters meet in
    // the middle and no straight edge is left.
    for (auto [w, h] : {std::pair{12, 10}, {100, 10}, {12, 100}, {INT_MAX, INT_MAX}}) {
        Canvas round(canvasWidth, canvasHeight);
        round.fillRoundRect(0, 0, 12, 10, w, h, ink);
        Canvas ellipse(canvasWidth, canvasHeight);
        ellipse.fillEllipse(0, 0, 12, 10, ink);
        EXPECT_TRUE(testsupport::pixelsMatch(round, ellipse,
                                             "corner " + std::to_string(w) + " x " + std::to_string(h)));
    }
}

// Pixel by pixel, straight from the definition: in a corner's quarter a pixel's doubled centre
// (X, Y) must satisfy (X - cx)^2 h^2 + (Y - cy)^2 w^2 <= w^2 h^2 for that corner's ellipse.
PixelSet roundRectByDefinition(int l, int t, int r, int b, int w, int h)
{
    // Takes w and h from 0 up to the box's own size, so callers cut them first; larger ones would
    // make the left and right corners overlap, and a pixel could belong to either. The pixels are
    // not clipped to any canvas.
    PixelSet pixels;
    for (int y = t; y < b; ++y) {
        for (int x = l; x < r; ++x) {
            // Doubled, the centre x + 0.5 becomes the whole number 2x + 1 and a corner's centre l
            // + w / 2 becomes 2l + w, so the test needs no fractions.
            std::int64_t X = 2 * x + 1, Y = 2 * y + 1;
            // Between the two corner centres cx is X itself, so dx is 0 and only the other axis
            // could put the pixel outside. On the straight part of an edge that never happens.
            std::int64_t cx = X < 2 * l + w ? 2 * l + w : X > 2 * r - w ? 2 * r - w : X;
            std::int64_t cy = Y < 2 * t + h ? 2 * t + h : Y > 2 * b - h ? 2 * b - h : Y;
            std::int64_t dx = X - cx, dy = Y - cy;
            std::int64_t ww = std::int64_t{w} * w, hh = std::int64_t{h} * h;
            // For the box (1, 1, 9, 7) with corner 4, pixel (1, 1) has dx = dy = -3 and 144 + 144
            // = 288 is over 256, so it is cut; pixel (2, 1) has dx = -1 and 16 + 144 = 160, so it
            // stays. With w or h 0 both sides are 0 and every pixel stays.
            if (dx * dx * hh + dy * dy * ww <= ww * hh)
                pixels.insert({x, y});
        }
    }
    return pixels;
}

TEST(CanvasFillRoundRect, AgreesWithTheDefinitionForEverySmallBox)
{
    // Sizes up to a little over the canvas, at offsets that put the shape on every edge.
    for (int width = 1; width <= 14; ++width) {
        for (int height = 1; height <= 12; ++height) {
            // The corner's height is one more than its width, so that swapping the two would show.
            for (int corner = 0; corner <= 14; corner += 3) {
                for (auto [l, t] : {std::pair{0, 0}, {-3, 4}, {5, -2}, {7, 6}}) {
                    // Only the definition gets the corner cut to the box; fillRoundRect is passed
                    // the full size and has to cut it itself.
                    int cw = std::min(corner, width), ch = std::min(corner + 1, height);
                    Canvas canvas(canvasWidth, canvasHeight);
                    canvas.fillRoundRect(l, t, l + width, t + height, corner, corner + 1, ink);
                    auto expected = testsupport::expectedCanvas(
                        canvasWidth, canvasHeight, background,
                        {{roundRectByDefinition(l, t, l + width, t + height, cw, ch), ink}});
                    // Stops at the first mismatch, since one fault could otherwise print thousands
                    // of maps.
                    ASSERT_TRUE(testsupport::pixelsMatch(
                        canvas, expected,
                        "box " + std::to_string(l) + "," + std::to_string(t) + " size " +
                            std::to_string(width) + "x" + std::to_string(height) + " corner " +
                            std::to_string(corner)));
                }
            }
        }
    }
}

// The shapes of boxes filled earlier are kept for the next box of the same shape: one filled
// again after many other shapes, and one of a shape met before, must still come out exact.
TEST(CanvasFillRoundRect, StaysExactWhenShapesComeBackAfterManyOthers)
{
    // The first round fills 36 different sizes, the second meets each of them again after the 35
    // others.
    for (int round = 0; round < 2; ++round) {
        for (int width = 1; width <= 12; ++width) {
            for (int height : {3, 7, 10}) {
                Canvas canvas(canvasWidth, canvasHeight);
                // Small boxes also cut the corner: at 4 x 3 the 5 x 4 corner becomes 4 x 3, the
                // whole box.
                canvas.fillRoundRect(0, 0, width, height, 5, 4, ink);
                const auto shape =
                    roundRectByDefinition(0, 0, width, height, std::min(5, width), std::min(4, height));
                const auto expected =
                    testsupport::expectedCanvas(canvasWidth, canvasHeight, background, {{shape, ink}});
                ASSERT_TRUE(testsupport::pixelsMatch(canvas, expected,
                                                     "round " + std::to_string(round) + " size " +
                                                         std::to_string(width) + "x" + std::to_string(height)));
            }
        }
    }
}

}  // namespace
