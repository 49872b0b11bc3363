// Pixel storage, rectangles, rectangle outlines and blended spans of the canvas.
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "canvas_cases.h"
#include "platform/canvas.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;
using platform::rgb;
using testsupport::pixelsFromPicture;
using testsupport::pixelsIn;
using namespace canvastest;

TEST(CanvasPixels, StartsBlackAndReadsBackTheColourWritten)
{
    Canvas canvas(3, 2);
    EXPECT_TRUE(testsupport::paintedPixels(canvas, rgb(0, 0, 0)).empty());

    canvas.setPixel(2, 1, rgb(1, 2, 3));
    EXPECT_EQ(canvas.pixel(2, 1), rgb(1, 2, 3));
    // The store is 0x00RRGGBB, which the desktop presents without conversion.
    EXPECT_EQ(canvas.storage()[1 * 3 + 2], 0x010203u);

    canvas.fillRect(0, 0, 1, 1, rgb(250, 128, 7) | 0xFF000000u);
    EXPECT_EQ(canvas.pixel(0, 0), rgb(250, 128, 7)) << "the top byte of a colour is ignored";
}

TEST(CanvasPixels, NegativeSizeMakesAnEmptyCanvas)
{
    Canvas canvas(-4, 3);
    EXPECT_EQ(canvas.width(), 0);
    canvas.fillRect(-10, -10, 10, 10, ink);  // must not touch anything
}

TEST(CanvasPixels, ACanvasOverForeignPixelsPaintsIntoThemAndItsCopiesOwnTheirs)
{
    std::vector<std::uint32_t> frame(4 * 3, 0x123456u);
    Canvas view = Canvas::over(frame.data(), 4, 3);
    view.fillRect(1, 1, 3, 2, rgb(255, 0, 0));
    EXPECT_EQ(frame[1 * 4 + 1], 0xFF0000u);  // stored as 0x00RRGGBB
    EXPECT_EQ(frame[0], 0x123456u);

    Canvas copy = view;
    copy.fillRect(0, 0, 4, 3, rgb(0, 0, 255));
    EXPECT_EQ(frame[0], 0x123456u);
    EXPECT_EQ(copy.pixel(0, 0), rgb(0, 0, 255));

    Canvas moved = std::move(copy);
    EXPECT_EQ(moved.pixel(3, 2), rgb(0, 0, 255));
}

TEST(CanvasFillRect, PaintsHalfOpenBoxesClippedToTheCanvas)
{
    expectShapes({
        {"inner box", [](Canvas& c) { c.fillRect(2, 3, 5, 7, ink); }, pixelsIn({2, 3, 5, 7})},
        {"one pixel", [](Canvas& c) { c.fillRect(0, 0, 1, 1, ink); }, {{0, 0}}},
        {"empty width", [](Canvas& c) { c.fillRect(4, 2, 4, 8, ink); }, {}},
        {"inverted", [](Canvas& c) { c.fillRect(6, 6, 2, 2, ink); }, {}},
        {"over the left and top", [](Canvas& c) { c.fillRect(-3, -2, 2, 1, ink); },
         pixelsIn({0, 0, 2, 1})},
        {"over the right and bottom", [](Canvas& c) { c.fillRect(10, 8, 40, 30, ink); },
         pixelsIn({10, 8, 12, 10})},
        {"just outside each edge",
         [](Canvas& c) {
             c.fillRect(-5, 0, 0, 10, ink);
             c.fillRect(12, 0, 20, 10, ink);
             c.fillRect(0, -5, 12, 0, ink);
             c.fillRect(0, 10, 12, 15, ink);
         },
         {}},
        {"the int range", [](Canvas& c) { c.fillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, ink); },
         wholeCanvas()},
        {"far away", [](Canvas& c) { c.fillRect(INT_MAX - 5, 0, INT_MAX, 5, ink); }, {}},
    });
}

TEST(CanvasFrameRect, PaintsTheBandJustInsideTheBox)
{
    expectShapes({
        {"pen 1",
         [](Canvas& c) { c.frameRect(1, 1, 7, 6, 1, ink); },
         pixelsFromPicture({
             "......",
             ".######",
             ".#....#",
             ".#....#",
             ".#....#",
             ".######",
         })},
        {"pen 2",
         [](Canvas& c) { c.frameRect(0, 0, 7, 7, 2, ink); },
         pixelsFromPicture({
             "#######",
             "#######",
             "##...##",
             "##...##",
             "##...##",
             "#######",
             "#######",
         })},
        {"bands meet", [](Canvas& c) { c.frameRect(2, 2, 5, 9, 2, ink); }, pixelsIn({2, 2, 5, 9})},
        {"pen wider than the box", [](Canvas& c) { c.frameRect(2, 2, 6, 6, 50, ink); },
         pixelsIn({2, 2, 6, 6})},
        {"one pixel box", [](Canvas& c) { c.frameRect(3, 3, 4, 4, 1, ink); }, {{3, 3}}},
        {"pen 0", [](Canvas& c) { c.frameRect(1, 1, 7, 6, 0, ink); }, {}},
        {"empty box", [](Canvas& c) { c.frameRect(5, 1, 5, 6, 1, ink); }, {}},
        {"over the top left corner",
         [](Canvas& c) { c.frameRect(-2, -2, 4, 3, 1, ink); },
         pixelsFromPicture({
             "...#",
             "...#",
             "####",
         })},
        {"only the left and right edges in view",
         [](Canvas& c) { c.frameRect(1, -1000000000, 11, 1000000000, 2, ink); },
         testsupport::PixelSet([] {
             auto s = pixelsIn({1, 0, 3, canvasHeight});
             s.merge(pixelsIn({9, 0, 11, canvasHeight}));
             return s;
         }())},
        {"huge box around the canvas", [](Canvas& c) { c.frameRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, ink); },
         {}},
        {"huge pen", [](Canvas& c) { c.frameRect(-5, -5, 20, 20, INT_MAX, ink); }, wholeCanvas()},
    });
}

struct BlendCase {
    const char* name;
    int x;
    int y;
    std::vector<std::uint8_t> coverage;
    platform::Rect clip;
    testsupport::PixelSet touched;  // the pixels that must change to the full colour
};

TEST(CanvasBlendSpan, TouchesOnlyTheSpanInsideClipAndCanvas)
{
    const std::vector<std::uint8_t> full(6, 255);
    const platform::Rect everywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    const std::vector<BlendCase> cases = {
        {"inside", 3, 2, full, everywhere, pixelsIn({3, 2, 9, 3})},
        {"clipped by the box", 3, 2, full, {5, 0, 7, 10}, pixelsIn({5, 2, 7, 3})},
        {"row outside the box", 3, 2, full, {0, 3, 12, 10}, {}},
        {"starts left of the canvas", -4, 0, full, everywhere, pixelsIn({0, 0, 2, 1})},
        {"runs past the right edge", 9, 9, full, everywhere, pixelsIn({9, 9, 12, 10})},
        {"row below the canvas", 0, 10, full, everywhere, {}},
        {"row above the canvas", 0, -1, full, everywhere, {}},
        {"empty clip", 3, 2, full, {4, 2, 4, 3}, {}},
        {"zero coverage is left alone", 0, 4, {255, 0, 255}, everywhere, {{0, 4}, {2, 4}}},
        {"far to the left", INT_MIN, 0, full, everywhere, {}},
        {"far to the right", INT_MAX - 2, 0, full, everywhere, {}},
    };
    for (const BlendCase& c : cases) {
        Canvas canvas(canvasWidth, canvasHeight);
        canvas.blendSpan(c.x, c.y, c.coverage, ink, c.clip);
        EXPECT_TRUE(testsupport::pixelsMatch(
            canvas, testsupport::expectedCanvas(canvasWidth, canvasHeight, background, {{c.touched, ink}}),
            c.name));
    }
}

TEST(CanvasBlendSpan, WeighsEachChannelByCoverageRoundedToNearest)
{
    Canvas canvas(1, 1);
    canvas.setPixel(0, 0, rgb(0, 100, 255));
    std::uint8_t coverage = 64;
    canvas.blendSpan(0, 0, {&coverage, 1}, rgb(255, 0, 10), {0, 0, 1, 1});
    // 100 - 100 * 64 / 255 = 74.9 and 255 - 245 * 64 / 255 = 193.5: rounded, not truncated.
    EXPECT_EQ(canvas.pixel(0, 0), rgb(64, 75, 194));
}

TEST(CanvasBlendSpan, MatchesTheRoundedBlendForEveryCoverageAndBackground)
{
    // One row holds every coverage, blended over each grey level in turn.
    std::vector<std::uint8_t> coverage(256);
    for (int i = 0; i < 256; ++i)
        coverage[i] = static_cast<std::uint8_t>(i);
    const int src = 37;
    for (int dst = 0; dst < 256; ++dst) {
        Canvas canvas(256, 1);
        canvas.fillRect(0, 0, 256, 1, rgb(dst, 255 - dst, dst));
        canvas.blendSpan(0, 0, coverage, rgb(src, src, 255 - src), {0, 0, 256, 1});
        for (int cov = 0; cov < 256; ++cov) {
            auto expect = [&](int from, int to) {
                return static_cast<int>(std::lround(from + (to - from) * cov / 255.0));
            };
            ASSERT_EQ(canvas.pixel(cov, 0),
                      rgb(expect(dst, src), expect(255 - dst, src), expect(dst, 255 - src)))
                << "background " << dst << ", coverage " << cov;
        }
    }
}

}  // namespace
