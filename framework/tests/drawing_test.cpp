// The shared drawing helpers: blending, rounding to pixels, discs, rounded boxes and the banner.
#include "framework/drawing.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "framework/decimal.h"
#include "framework/shared_fonts.h"
#include "testing/image_check.h"

namespace {

using gamecore::blendColor;
using platform::Canvas;
using platform::Color;
using platform::rgb;

// Black is also what expectBanner requires of the rows outside the banner on a canvas nothing has
// cleared first, so the banner tests rely on a new canvas starting out black.
constexpr Color background = rgb(0, 0, 0);
// Three unequal channels, none of them zero, so that a mark stands out from black and swapped
// channels would show.
constexpr Color ink = rgb(250, 40, 90);

struct BlendCase {
    double t;
    Color expected;
};

TEST(BlendColor, TruncatesAndClamps)
{
    const Color a = rgb(0, 10, 200);
    const Color b = rgb(255, 20, 100);
    // Channels are blended one by one: at 0.1 red is 25.5 and truncates to 25, green is 11 and
    // blue falls from 200 to 190. A t outside 0 to 1 gives the nearer end colour, and NaN, which
    // compares false with everything, has to give the second colour.
    const BlendCase cases[] = {
        {0.5, rgb(127, 15, 150)},  // 127.5 truncates to 127
        {0.0, a},
        {-1.0, a},
        {1.0, b},
        {2.0, b},
        {std::numeric_limits<double>::quiet_NaN(), b},
        {0.1, rgb(25, 11, 190)},
    };
    for (const BlendCase& c : cases) {
        EXPECT_EQ(blendColor(a, b, c.t), c.expected) << "t = " << c.t;
    }
}

TEST(BlendColor, IgnoresTheTopByteOfItsInputs)
{
    // At t = 0 the result takes its channels wholly from the first colour, the one with the top
    // byte set, so a byte carried through would break the equality.
    EXPECT_EQ(blendColor(0xFF000000u | rgb(1, 2, 3), rgb(1, 2, 3), 0.0), rgb(1, 2, 3));
}

TEST(HsvColor, StepsThroughTheSixSectorsAndWrapsTheHue)
{
    // Saturation 0.5 at value 1: chroma 0.5 over an offset of 0.5, so every channel is 128..255.
    struct Case {
        const char* name;
        double hue;
        Color expected;
    };
    // Channels round to nearest here, unlike in blendColor: 0.5 * 255 = 127.5 becomes 128. At hue
    // 30 green is halfway up its ramp, 0.5 + 0.25 = 0.75, and 191.25 becomes 191. Hue 540 wraps to
    // 180 and -60 to 300.
    const Case cases[] = {
        {"red", 0, rgb(255, 128, 128)},         {"between red and yellow", 30, rgb(255, 191, 128)},
        {"yellow", 60, rgb(255, 255, 128)},     {"green", 120, rgb(128, 255, 128)},
        {"cyan", 180, rgb(128, 255, 255)},      {"blue", 240, rgb(128, 128, 255)},
        {"magenta", 300, rgb(255, 128, 255)},   {"just below a full turn", 359.9, rgb(255, 128, 128)},
        {"a turn and a half", 540, rgb(128, 255, 255)}, {"negative", -60, rgb(255, 128, 255)},
    };
    for (const Case& c : cases) EXPECT_EQ(gamecore::hsvColor(c.hue, 0.5, 1), c.expected) << c.name;
    // A hue a hair below zero wraps to a value that rounds to 360 itself: the last sector's.
    EXPECT_EQ(gamecore::hsvColor(-1e-15, 0.5, 1), rgb(255, 128, 128));
}

TEST(FillBands, PaintsEachBandInItsBlendAndLeavesTheSkippedRows)
{
    // Ten rows in four bands: rows 0-1, 2-4, 5-6 and 7-9, in blends 0, 1/3, 2/3 and 1.
    const Color top = rgb(0, 0, 0);
    const Color bottom = rgb(90, 30, 210);
    // The middle bands come from blendColor itself, so the expected colours carry the same
    // truncation as any other blend.
    const Color bands[] = {top, blendColor(top, bottom, 1 / 3.0), blendColor(top, bottom, 2 / 3.0), bottom};
    // Band i starts at row i * 10 / 4 rounded down, which gives 0, 2, 5 and 7; the bands are
    // therefore not equally tall.
    const int bandOfRow[] = {0, 0, 1, 1, 1, 2, 2, 3, 3, 3};
    struct Case {
        const char* name;
        platform::Rect area;
        gamecore::PanelRows skipped;
    };
    // Areas and skipped rows both leave out their end, so {4, 6} skips rows 4 and 5, while {0, 0}
    // and {9, 9} skip nothing. The one-row area shows that bands are measured over the canvas and
    // not over the area: row 6 keeps the third band's colour.
    const Case cases[] = {
        {"everything", {0, 0, 3, 10}, {0, 0}},
        {"rows 1 to 8 but 4 and 5", {0, 1, 3, 9}, {4, 6}},
        {"one row in the third band", {1, 6, 2, 7}, {0, 0}},
        {"beyond the canvas", {-5, -5, 8, 20}, {9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(3, 10);
        // Ink is none of the band colours, so a row left alone can be told from one painted in the
        // black top band.
        canvas.fillRect(0, 0, 3, 10, ink);
        gamecore::fillBands(canvas, top, bottom, 4, c.area, c.skipped);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 3; ++x) {
                const bool painted = x >= c.area.left && x < c.area.right && y >= c.area.top && y < c.area.bottom &&
                                     (y < c.skipped.top || y >= c.skipped.bottom);
                EXPECT_EQ(canvas.pixel(x, y), painted ? bands[bandOfRow[y]] : ink) << x << "," << y;
            }
        }
    }
}

TEST(ToPixel, RoundsHalvesAwayFromZero)
{
    // 2.5 tells this rounding from half-to-even, which gives 2, and -2.5 tells it from adding a
    // half and rounding down, which gives -2. 1e300 does not fit an int, where a bare cast would
    // be undefined, so the result is capped at INT32_MAX / 2.
    const std::pair<double, int> cases[] = {{2.5, 3}, {-2.5, -3}, {6.5, 7}, {13.5, 14},
                                            {2.49, 2}, {-0.4, 0}, {1e300, INT32_MAX / 2}};
    for (auto [v, expected] : cases) EXPECT_EQ(gamecore::toPixel(v), expected) << v;
}

TEST(Decimal, PlainDigitsWithMinus)
{
    EXPECT_EQ(gamecore::decimal(1250), "1250");
    EXPECT_EQ(gamecore::decimal(-7), "-7");
    EXPECT_EQ(gamecore::decimal(0), "0");
}

// The expected picture of an ellipse whose box includes all four edges.
Canvas ellipseImage(int width, int height, int left, int top, int right, int bottom)
{
    Canvas expected(width, height);
    // The canvas's own call leaves out its right and bottom edges, hence the + 1 on both.
    expected.fillEllipse(left, top, right + 1, bottom + 1, ink);
    return expected;
}

TEST(FillDisc, TinyRadiusDrawsNothing)
{
    Canvas canvas(20, 20);
    // 9.7 and 10.3 both round to 10, and a box from 10 to 10 would still paint one pixel, as the
    // single-pixel ellipse test below shows; a radius this small has to be turned away before
    // that. A negative radius would swap the box's edges.
    gamecore::fillDisc(canvas, 10.0, 10.0, 0.3, ink);
    gamecore::fillDisc(canvas, 10.0, 10.0, -2.0, ink);
    EXPECT_TRUE(testsupport::pixelsMatch(canvas, Canvas(20, 20), "disc-radius-0.3"));
}

TEST(FillDisc, RoundsItsBoxToWholePixels)
{
    Canvas canvas(20, 20);
    gamecore::fillDisc(canvas, 10.0, 10.0, 3.5, ink);  // 6.5 rounds to 7, 13.5 to 14
    // With both edges included, 7 to 14 is eight pixels across, one more than the diameter of 7.
    EXPECT_TRUE(testsupport::pixelsMatch(canvas, ellipseImage(20, 20, 7, 7, 14, 14), "disc-radius-3.5"));
}

TEST(FillEllipse, IncludesRightAndBottomEdges)
{
    Canvas canvas(4, 4);
    // Equal edges still make a box one pixel wide and high, not an empty one.
    gamecore::fillEllipse(canvas, 0, 0, 0, 0, ink);
    Canvas expected(4, 4);
    expected.fillRect(0, 0, 1, 1, ink);
    EXPECT_TRUE(testsupport::pixelsMatch(canvas, expected, "ellipse-single-pixel"));
}

TEST(FillRoundRect, IncludesRightAndBottomEdges)
{
    Canvas canvas(30, 30);
    gamecore::fillRoundRect(canvas, 2, 3, 20, 25, 6, ink);
    Canvas expected(30, 30);
    // The single radius of 6 serves as both the horizontal and the vertical corner size.
    expected.fillRoundRect(2, 3, 21, 26, 6, 6, ink);
    EXPECT_TRUE(testsupport::pixelsMatch(canvas, expected, "round-rect-inclusive"));
    // These two pixels lie midway along the bottom and right edges, clear of the rounded corners,
    // and check the included edges without relying on the expected picture.
    EXPECT_EQ(canvas.pixel(11, 25), ink);
    EXPECT_EQ(canvas.pixel(20, 14), ink);
}

// The banner on a canvas the size of the runner's, with every row classified.
class OverlayPanel : public ::testing::Test {
protected:
    static constexpr gamecore::OverlayColors colors{rgb(24, 14, 46), rgb(90, 200, 255),
                                                    rgb(235, 238, 250), rgb(160, 166, 195)};

    // Text is blended onto the panel, so any pixel of another colour is ink.
    bool inkInRows(int top, int bottom) const
    {
        // The bottom row is left out. The banner's edge lines differ from the panel colour too and
        // would count as ink, so callers keep two rows away from either end.
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                if (canvas.pixel(x, y) != colors.panel) return true;
            }
        }
        return false;
    }

    void expectBanner(int top, int bottom)
    {
        for (int y = 0; y < canvas.height(); ++y) {
            Color expected = background;
            if (y >= top && y < bottom) expected = colors.panel;
            // Comes after the panel colour because the two edge rows at either end lie inside the
            // banner and must override it.
            if (y == top || y == top + 1 || y == bottom - 2 || y == bottom - 1) expected = colors.edge;
            // The first and last columns show that the banner spans the whole width, and the text
            // is expected to stay clear of both.
            EXPECT_EQ(canvas.pixel(0, y), expected) << "row " << y;
            EXPECT_EQ(canvas.pixel(779, y), expected) << "row " << y;
        }
    }

    gamecore::SharedFonts fonts;
    // The row and column numbers in these tests follow from this size: column 779 is the last, and
    // a 140-pixel banner centred in 440 rows starts at (440 - 140) / 2 = 150.
    Canvas canvas{780, 440};
};

TEST_F(OverlayPanel, TwoLinesMakeA140PixelBanner)
{
    // The empty third string asks for the two-line layout.
    gamecore::drawOverlayPanel(canvas, "PAUSE", "P キーで再開", "", colors);
    expectBanner(150, 290);
    EXPECT_FALSE(inkInRows(150 + 2, 150 + 18));
    EXPECT_TRUE(inkInRows(150 + 18, 150 + 72));
    EXPECT_FALSE(inkInRows(150 + 72, 150 + 80));
    EXPECT_TRUE(inkInRows(150 + 80, 150 + 110));
    EXPECT_FALSE(inkInRows(150 + 110, 290 - 2));
}

TEST_F(OverlayPanel, AThirdLineMakesIt170PixelsAnd15Higher)
{
    gamecore::drawOverlayPanel(canvas, "CRASH!", "スコア 12", "Space / クリックでもう一度", colors);
    // (440 - 170) / 2 = 135, and 135 + 170 = 305. The first two lines keep their offsets from the
    // top, so the added 30 rows go below them, to the third line.
    expectBanner(135, 305);
    EXPECT_TRUE(inkInRows(135 + 18, 135 + 72));
    EXPECT_TRUE(inkInRows(135 + 80, 135 + 110));
    EXPECT_TRUE(inkInRows(135 + 112, 135 + 142));
    EXPECT_FALSE(inkInRows(135 + 142, 305 - 2));
}

}  // namespace
