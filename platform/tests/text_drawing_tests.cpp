// Placing a line in its box, clipping it there, and blending its glyphs onto the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/tests/text_support.h"
#include "testing/image_check.h"

namespace platform {
namespace {

using texttest::inkOf;
using texttest::uiFamily;

constexpr Color black = rgb(0, 0, 0);
constexpr Color white = rgb(255, 255, 255);

// One line drawn with its start well inside a canvas and none of its ink cut: every placement
// must be this picture shifted and cut to the box. A box reaching equally far on each side
// puts the start at origin; ink on the far side of the start (a negative bearing) survives.
struct Reference {
    static constexpr int width = 220;
    static constexpr int height = 120;
    static constexpr Point origin{40, 30};

    Reference(const Font& font, const std::string& text) : canvas(width, height)
    {
        const Rect box{0, 0, 2 * origin.x + font.textWidth(text), 2 * origin.y + font.cellHeight()};
        font.draw(canvas, text, box, white, textCenter | textVCenter);
    }

    // The reference pixel that lands on (x, y) when the line starts at start.
    Color at(int x, int y, Point start) const
    {
        const int rx = x - start.x + origin.x;
        const int ry = y - start.y + origin.y;
        if (rx < 0 || ry < 0 || rx >= width || ry >= height) return black;
        return canvas.pixel(rx, ry);
    }

    Canvas canvas;
};

struct PlacementCase {
    const char* name;
    TextFormat format;
    Point boxCorner;
    // How much wider and higher than the line the box is; negative when the line overflows.
    int slackX;
    int slackY;
    // Where the line must start, relative to the box corner.
    int dx;
    int dy;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class Placement : public texttest::WithJapaneseFace<testing::TestWithParam<PlacementCase>> {};

TEST_P(Placement, ShiftsTheLineByTheFormatAndPaintsOnlyInsideTheBox)
{
    const PlacementCase& c = GetParam();
    const Font font(uiFamily, 22, fontWeightBold);
    const std::string text = "Ag重（）";
    const Reference reference(font, text);
    ASSERT_GT(inkOf(reference.canvas, black).pixels, 0);

    const Rect box{c.boxCorner.x, c.boxCorner.y, c.boxCorner.x + font.textWidth(text) + c.slackX,
                   c.boxCorner.y + font.cellHeight() + c.slackY};
    Canvas canvas(Reference::width, Reference::height);
    font.draw(canvas, text, box, white, c.format);

    const Point start{box.left + c.dx, box.top + c.dy};
    Canvas expected(Reference::width, Reference::height);
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, expected.height()); ++y) {
        for (int x = std::max(box.left, 0); x < std::min(box.right, expected.width()); ++x) {
            expected.setPixel(x, y, reference.at(x, y, start));
        }
    }
    EXPECT_TRUE(testsupport::pixelsMatch(canvas, expected, c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Placement,
    testing::Values(
        PlacementCase{"LeftTop", textLeft | textTop, {50, 40}, 30, 10, 0, 0},
        PlacementCase{"CenterVCenter", textCenter | textVCenter, {50, 40}, 31, 11, 15, 5},
        PlacementCase{"RightBottom", textRight | textBottom, {50, 40}, 30, 10, 30, 10},
        PlacementCase{"CenterBottom", textCenter | textBottom, {50, 40}, 20, 6, 10, 6},
        PlacementCase{"RightVCenter", textRight | textVCenter, {50, 40}, 9, 3, 9, 1},
        // Too small a box: centring rounds down also for a negative slack, and the overflowing
        // ink is cut at every edge of the box.
        PlacementCase{"CenterVCenterOverflowing", textCenter | textVCenter, {50, 40}, -7, -5, -4, -3},
        PlacementCase{"RightBottomOverflowing", textRight | textBottom, {50, 40}, -12, -8, -12, -8},
        PlacementCase{"LeftTopOverflowing", textLeft | textTop, {50, 40}, -15, -12, 0, 0},
        // A box hanging off the canvas is cut to the canvas as well.
        PlacementCase{"OffTheTopLeftCorner", textLeft | textTop, {-20, -15}, 10, 4, 0, 0},
        PlacementCase{"OffTheBottomRightCorner", textRight | textBottom, {170, 100}, 10, 4, 10, 4}),
    [](const auto& info) { return std::string(info.param.name); });

class Drawing : public texttest::WithJapaneseFace<> {};

TEST_F(Drawing, BlendsOverTheBackgroundAndReachesTheExactColourAtFullCoverage)
{
    const Color background = rgb(20, 60, 200);
    const Color ink = rgb(250, 230, 10);
    Canvas canvas(120, 80);
    canvas.fillRect(0, 0, 120, 80, background);
    Font(uiFamily, 44, fontWeightBold).draw(canvas, "重A", {0, 0, 120, 80}, ink, textLeft | textTop);

    auto between = [](int value, int a, int b) { return std::min(a, b) <= value && value <= std::max(a, b); };
    int full = 0;
    int partial = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Color c = canvas.pixel(x, y);
            ASSERT_TRUE(between(redOf(c), redOf(background), redOf(ink)) &&
                        between(greenOf(c), greenOf(background), greenOf(ink)) &&
                        between(blueOf(c), blueOf(background), blueOf(ink)))
                << "pixel (" << x << ", " << y << ") is not a mix of background and ink";
            if (c == ink) ++full;
            else if (c != background) ++partial;
        }
    }
    EXPECT_GT(full, 100);
    EXPECT_GT(partial, 20);
}

TEST_F(Drawing, BoldCarriesClearlyMoreInkThanRegular)
{
    const std::string text = "SCORE 重力反転 スコア";
    auto coverage = [&text](int weight) {
        const Font font(uiFamily, 22, weight);
        Canvas canvas(360, 40);
        font.draw(canvas, text, {0, 0, 360, 40}, white, textLeft | textTop);
        return inkOf(canvas, black).redSum;
    };
    const long regular = coverage(fontWeightNormal);
    const long bold = coverage(fontWeightBold);
    // No face is heavier than the installed bold, so this one is thickened from it.
    const long black900 = coverage(900);
    EXPECT_GT(bold, regular * 6 / 5);
    EXPECT_GT(black900, bold * 11 / 10);
}

TEST_F(Drawing, GlyphsStayIntactWhileTheCacheGrows)
{
    const Font font(uiFamily, 14, fontWeightNormal);
    auto drawn = [&font](const std::string& text) {
        Canvas canvas(120, 30);
        font.draw(canvas, text, {0, 0, 120, 30}, white, textLeft | textTop);
        return canvas;
    };
    const Canvas before = drawn("BEST 90 あ");
    // Hundreds of new kanji make the cache grow well past its first size.
    std::string kanji;
    for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c) {
        kanji += static_cast<char>(0xE0 | (c >> 12));
        kanji += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        kanji += static_cast<char>(0x80 | (c & 0x3F));
    }
    drawn(kanji);
    EXPECT_TRUE(testsupport::pixelsMatch(drawn("BEST 90 あ"), before, "after600Kanji"));
}

TEST_F(Drawing, LinesDrawAlikeAfterTheirLayoutsWereDropped)
{
    const Font font(uiFamily, 14, fontWeightNormal);
    auto drawn = [&font](const std::string& text) {
        Canvas canvas(160, 30);
        font.draw(canvas, text, {0, 0, 160, 30}, white, textCenter | textVCenter);
        return canvas;
    };
    const Canvas before = drawn("SCORE 1250 スコア");
    ASSERT_GT(inkOf(before, black).pixels, 0);
    // A clock that shows a new text every frame lays out more lines than are ever kept.
    for (int tick = 0; tick < 2000; ++tick) {
        drawn("TIME " + std::to_string(tick));
    }
    EXPECT_TRUE(testsupport::pixelsMatch(drawn("SCORE 1250 スコア"), before, "afterManyClockTexts"));
}

struct EquivalentText {
    const char* name;
    std::string text;
    std::string drawnAs;
};

void PrintTo(const EquivalentText& c, std::ostream* out) { *out << c.name; }

class DrawingOddText : public texttest::WithJapaneseFace<testing::TestWithParam<EquivalentText>> {};

TEST_P(DrawingOddText, MeasuresAndDrawsLikeItsCleanEquivalent)
{
    const Font font(uiFamily, 22, fontWeightBold);
    auto drawn = [&font](const std::string& text) {
        Canvas canvas(200, 40);
        font.draw(canvas, text, {0, 0, 200, 40}, white, textCenter | textVCenter);
        return canvas;
    };
    EXPECT_EQ(font.textWidth(GetParam().text), font.textWidth(GetParam().drawnAs));
    EXPECT_TRUE(testsupport::pixelsMatch(drawn(GetParam().text), drawn(GetParam().drawnAs),
                                         GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, DrawingOddText,
    testing::Values(
        EquivalentText{"InvalidByte", "a\xFF" "b", "a\uFFFD" "b"},
        EquivalentText{"CutShortKana", "スコア\xE3\x81", "スコア\uFFFD"},
        EquivalentText{"Overlong", "\xC0\xAF" "1", "\uFFFD\uFFFD" "1"},
        EquivalentText{"ControlCharacters", "P\t1\r\n\x7F\xC2\x85", "P1"},
        EquivalentText{"EmbeddedNul", std::string("A\0B", 3), "AB"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
