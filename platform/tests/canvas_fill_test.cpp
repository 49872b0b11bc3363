// Pixel storage, rectangles, rectangle outlines and blended coverage of the canvas.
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

// Covers how the canvas stores pixels, then fillRect, frameRect and blendCoverage. Shapes in plain
// ink go through expectShapes or an expected canvas built from a pixel set, which suits pixels
// that are either untouched or fully ink. Partial coverage is instead checked pixel by pixel
// against blendedChannel, with blendRow passing a single row of bytes as an image. Much of it is
// about edges: empty and inverted boxes, coordinates at the ends of the int range, and rows cut by
// the clip or the canvas.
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
    // The box covers (0, 0) and would write there if a negative width were taken as any size but
    // 0.
    canvas.fillRect(-10, -10, 10, 10, ink);  // must not touch anything
}

TEST(CanvasPixels, ACanvasOverForeignPixelsPaintsIntoThemAndItsCopiesOwnTheirs)
{
    std::vector<std::uint32_t> frame(4 * 3, 0x123456u);
    // The view paints straight into frame, so the vector must neither go away nor reallocate while
    // the view is in use.
    Canvas view = Canvas::over(frame.data(), 4, 3);
    view.fillRect(1, 1, 3, 2, rgb(255, 0, 0));
    EXPECT_EQ(frame[1 * 4 + 1], 0xFF0000u);  // stored as 0x00RRGGBB
    EXPECT_EQ(frame[0], 0x123456u);

    // Copying a view gives a canvas with pixels of its own: the blue fill below covers the whole
    // copy, yet frame keeps its old value.
    Canvas copy = view;
    copy.fillRect(0, 0, 4, 3, rgb(0, 0, 255));
    EXPECT_EQ(frame[0], 0x123456u);
    EXPECT_EQ(copy.pixel(0, 0), rgb(0, 0, 255));

    // Reads the last pixel, so the whole store must have come along with the move. The moved-from
    // canvas is not used again.
    Canvas moved = std::move(copy);
    EXPECT_EQ(moved.pixel(3, 2), rgb(0, 0, 255));
}

TEST(CanvasFillRect, PaintsHalfOpenBoxesClippedToTheCanvas)
{
    // Right and bottom are exclusive: the box (2, 3, 5, 7) paints columns 2 to 4 and rows 3 to 6.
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
             // Each of the four boxes ends or starts exactly on an edge, so an error of one pixel
             // in the clipping would paint a whole row or column.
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
    // The pen grows inwards from the box. In the box from 2 to 5 a pen of 2 gives a left band of
    // columns 2 and 3 and a right band of 3 and 4, which overlap and leave no hole. Clipping must
    // not move a band: where the box's own edge lies off the canvas, no line appears along the
    // canvas edge.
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
             // Two separate bands are more than one pixelsIn box can describe, so their sets are
             // merged. The top and bottom bands lie a thousand million pixels away and add
             // nothing.
             auto s = pixelsIn({1, 0, 3, canvasHeight});
             s.merge(pixelsIn({9, 0, 11, canvasHeight}));
             return s;
         }())},
        {"huge box around the canvas", [](Canvas& c) { c.frameRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, ink); },
         {}},
        {"huge pen", [](Canvas& c) { c.frameRect(-5, -5, 20, 20, INT_MAX, ink); }, wholeCanvas()},
    });
}

// Blends one row of coverage, all of it ink, the way a one-row glyph is blended.
void blendRow(Canvas& canvas, int x, int y, const std::vector<std::uint8_t>& coverage,
              platform::Color color, const platform::Rect& clip)
{
    // One row whose pitch equals its width, so there is no padding between the bytes and the end
    // of the row.
    const int width = static_cast<int>(coverage.size());
    canvas.blendCoverage(x, y, platform::CoverageImage(coverage.data(), width, 1, width), color, clip);
}

// round(from + (to - from) * coverage / 255), the blend every pixel must get.
int blendedChannel(int from, int to, int coverage)
{
    // Rounding never meets a tie: 255 is odd, so a whole number divided by it cannot end in
    // exactly one half. The division has to be in floating point, as an integer one would drop the
    // fraction before lround sees it.
    return static_cast<int>(std::lround(from + (to - from) * coverage / 255.0));
}

// Only coverage 0 and 255 can be used in these cases, because the expected canvas knows no colour
// between background and ink.
struct BlendCase {
    const char* name;
    int x;
    int y;
    std::vector<std::uint8_t> coverage;
    platform::Rect clip;
    testsupport::PixelSet touched;  // the pixels that must change to the full colour
};

TEST(CanvasBlend, TouchesOnlyTheSpanInsideClipAndCanvas)
{
    // Six full pixels: started at x = -4 they reach columns -4 to 1, of which 0 and 1 are on the
    // canvas.
    const std::vector<std::uint8_t> full(6, 255);
    // Its ends are those of int, so working out a distance such as 3 - INT_MIN in int would
    // overflow. The same goes for the end of the row that starts at INT_MAX - 2 and is 6 long.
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
        blendRow(canvas, c.x, c.y, c.coverage, ink, c.clip);
        EXPECT_TRUE(testsupport::pixelsMatch(
            canvas, testsupport::expectedCanvas(canvasWidth, canvasHeight, background, {{c.touched, ink}}),
            c.name));
    }
}

TEST(CanvasBlend, WeighsEachChannelByCoverageRoundedToNearest)
{
    Canvas canvas(1, 1);
    canvas.setPixel(0, 0, rgb(0, 100, 255));
    // Red rises by exactly 64 and comes out the same either way; green and blue, which fall, are
    // the channels that tell rounding from truncation.
    blendRow(canvas, 0, 0, {64}, rgb(255, 0, 10), {0, 0, 1, 1});
    // 100 - 100 * 64 / 255 = 74.9 and 255 - 245 * 64 / 255 = 193.5: rounded, not truncated.
    EXPECT_EQ(canvas.pixel(0, 0), rgb(64, 75, 194));
}

TEST(CanvasBlend, MatchesTheRoundedBlendForEveryCoverageAndBackground)
{
    // One row holds every coverage, blended over each grey level in turn.
    std::vector<std::uint8_t> coverage(256);
    // The byte's index is its coverage, so column x of the canvas below is blended with weight x.
    for (int i = 0; i < 256; ++i)
        coverage[i] = static_cast<std::uint8_t>(i);
    const int src = 37;
    for (int dst = 0; dst < 256; ++dst) {
        Canvas canvas(256, 1);
        // Green runs against red and blue, and blue blends towards 218 instead of 37, so each pass
        // tries several distances, upwards and downwards, at every weight.
        canvas.fillRect(0, 0, 256, 1, rgb(dst, 255 - dst, dst));
        blendRow(canvas, 0, 0, coverage, rgb(src, src, 255 - src), {0, 0, 256, 1});
        // The ends matter most: coverage 0 must give the background back unchanged and 255 the
        // source colour exactly, with no error of one.
        for (int cov = 0; cov < 256; ++cov) {
            ASSERT_EQ(canvas.pixel(cov, 0),
                      rgb(blendedChannel(dst, src, cov), blendedChannel(255 - dst, src, cov),
                          blendedChannel(dst, 255 - src, cov)))
                << "background " << dst << ", coverage " << cov;
        }
    }
}

// Glyphs wholly inside are blended in blocks, rows padded to whole blocks; those cut by the clip
// or the canvas a pixel at a time. Either way, at every width and every start, each pixel must
// be blended exactly once, whatever its neighbours' coverage, and those on either side left alone.
TEST(CanvasBlend, EveryWidthAndStartBlendsEachPixelOnce)
{
    // Hides the black background shared by the shape tests. The three channels differ in both
    // colours, so mixed-up channels would show.
    const platform::Color background = rgb(200, 40, 90);
    const platform::Color color = rgb(10, 250, 128);
    const int width = 40;
    for (int length = 1; length <= 19; ++length) {
        // Rows hang over either end by up to 3 pixels; those of length 1 to 3 also get to lie
        // wholly off the canvas, where nothing may change.
        for (int start = -3; start + length <= width + 3; ++start) {
            std::vector<std::uint8_t> coverage(length);
            for (int i = 0; i < length; ++i) {
                static constexpr std::uint8_t weights[] = {0, 255, 1, 128, 254, 77, 0, 0, 255, 255, 255};
                // Steps of 7 through 11 weights visit all of them before repeating, and each start
                // shifts the pattern by one. Adding 3 keeps the index from going negative at start
                // = -3, which the unsigned remainder would turn into a wrong place.
                coverage[i] = weights[(i * 7 + start + 3) % std::size(weights)];
            }
            Canvas canvas(width, 3);
            canvas.fillRect(0, 0, width, 3, background);
            blendRow(canvas, start, 1, coverage, color, {0, 0, width, 3});
            for (int x = 0; x < width; ++x) {
                // Pixels outside the row count as coverage 0, so the check below demands the plain
                // background there.
                const int cov = x >= start && x < start + length ? coverage[x - start] : 0;
                ASSERT_EQ(canvas.pixel(x, 1),
                          rgb(blendedChannel(200, 10, cov), blendedChannel(40, 250, cov),
                              blendedChannel(90, 128, cov)))
                    << "length " << length << ", start " << start << ", pixel " << x;
                // The rows above and below catch a blend that writes outside its own row.
                ASSERT_EQ(canvas.pixel(x, 0), background);
                ASSERT_EQ(canvas.pixel(x, 2), background);
            }
        }
    }
}

TEST(CanvasBlend, BlendsEveryRowOfAnImageAndOnlyTheRowsInsideTheClip)
{
    // Three rows of four bytes, pitch 5: the fifth byte of each row is not part of the image.
    const std::vector<std::uint8_t> coverage = {
        0,   255, 255, 0, 255,
        0,   0,   0,   0, 255,
        255, 0,   0,   255, 255,
    };
    // The padding bytes are all 255, so reading one as a pixel would paint ink where black is
    // expected. Going down a row means 5 bytes, not 4: the third row starts at byte 10.
    const platform::CoverageImage image(coverage.data(), 4, 3, 5);
    struct Case {
        const char* name;
        int x;
        platform::Rect clip;
        testsupport::PixelSet touched;
    };
    const platform::Rect everywhere{0, 0, canvasWidth, canvasHeight};
    // The image is drawn at y = 3, so its rows fall on 3, 4 and 5, and 4 stays black because the
    // middle row has no coverage. At x = 2 the first row, 0 255 255 0, paints columns 3 and 4, and
    // the last one columns 2 and 5.
    const std::vector<Case> cases = {
        {"inside with its padding", 2, everywhere, {{3, 3}, {4, 3}, {2, 5}, {5, 5}}},
        {"padding past the right edge", 5, everywhere, {{6, 3}, {7, 3}, {5, 5}, {8, 5}}},
        {"padding past the clip", 2, {0, 0, 6, canvasHeight}, {{3, 3}, {4, 3}, {2, 5}, {5, 5}}},
        {"top row clipped off", 2, {0, 4, canvasWidth, canvasHeight}, {{2, 5}, {5, 5}}},
        {"bottom row clipped off", 2, {0, 0, canvasWidth, 5}, {{3, 3}, {4, 3}}},
        {"right column clipped off", 5, {0, 0, 8, canvasHeight}, {{6, 3}, {7, 3}, {5, 5}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(canvasWidth, canvasHeight);
        canvas.blendCoverage(c.x, 3, image, ink, c.clip);
        EXPECT_TRUE(testsupport::pixelsMatch(
            canvas, testsupport::expectedCanvas(canvasWidth, canvasHeight, background, {{c.touched, ink}}),
            c.name));
    }
}

}  // namespace
