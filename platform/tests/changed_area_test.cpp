// The changed rectangles of a frame: nothing for an unchanged frame, every changed pixel
// covered, and little of the still picture sent along with it.
#include "platform/core/changed_area.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::Canvas;
using platform::Rect;

constexpr platform::Color background = platform::rgb(18, 22, 34);
constexpr platform::Color ink = platform::rgb(250, 200, 40);

// Copies the spans from frame into previous, as the present does into the window's frame.
void copySpans(Canvas& previous, const Canvas& frame, const std::vector<platform::ChangedSpan>& spans)
{
    for (const platform::ChangedSpan& s : spans)
        for (int x = s.left; x < s.right; ++x) previous.setPixel(x, s.y, frame.pixel(x, s.y));
}

bool inside(const platform::ChangedSpan& s, const std::vector<Rect>& rectangles)
{
    for (const Rect& r : rectangles)
        if (r.top <= s.y && s.y < r.bottom && r.left <= s.left && s.right <= r.right) return true;
    return false;
}

bool samePixels(const Canvas& a, const Canvas& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

long totalArea(const std::vector<Rect>& rectangles)
{
    long area = 0;
    for (const Rect& r : rectangles) area += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
    return area;
}

struct ChangeCase {
    std::string name;
    int width;
    int height;
    std::function<void(Canvas&)> change;  // what the new frame paints over the old one
    std::optional<std::vector<Rect>> expected;  // the exact rectangles, where they are plain
    long mostPixelsSent;
};

class ChangedRectangles : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedRectangles, CoverEveryChangeAndLittleElse)
{
    const ChangeCase& c = GetParam();
    Canvas previous(c.width, c.height);
    previous.fillRect(0, 0, c.width, c.height, background);
    Canvas frame = previous;
    c.change(frame);
    std::vector<platform::ChangedSpan> spans;
    const std::vector<Rect> rectangles =
        platform::changedRectangles(frame, previous, [&](const platform::ChangedSpan& s) { spans.push_back(s); });
    if (c.expected) {
        EXPECT_EQ(rectangles, *c.expected);
    }
    EXPECT_LE(totalArea(rectangles), c.mostPixelsSent);
    for (const Rect& r : rectangles) {
        EXPECT_FALSE(r.empty());
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= c.width && r.bottom <= c.height);
    }
    // Copying the spans alone brings the old frame up to date, and the rectangles sent hold them.
    for (const platform::ChangedSpan& s : spans) EXPECT_TRUE(inside(s, rectangles)) << "row " << s.y;
    copySpans(previous, frame, spans);
    EXPECT_TRUE(samePixels(previous, frame));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ChangedRectangles,
    ::testing::Values(
        ChangeCase{"Unchanged", 760, 600, [](Canvas&) {}, std::vector<Rect>{}, 0},
        ChangeCase{"OnePixel", 760, 600, [](Canvas& f) { f.setPixel(100, 40, ink); },
                   std::vector<Rect>{{64, 32, 128, 48}}, 64 * 16},
        ChangeCase{"TheLastPixelOfAnOddSize", 100, 41, [](Canvas& f) { f.setPixel(99, 40, ink); },
                   std::vector<Rect>{{64, 32, 100, 41}}, 36 * 9},
        ChangeCase{"TwoFarCorners", 760, 600,
                   [](Canvas& f) {
                       f.setPixel(0, 0, ink);
                       f.setPixel(759, 599, ink);
                   },
                   std::vector<Rect>{{0, 0, 64, 16}, {704, 592, 760, 600}}, 64 * 16 + 56 * 8},
        // The launcher's selected card, its outline changing colour as it pulses.
        ChangeCase{"AnOutline", 760, 600, [](Canvas& f) { f.frameRect(30, 130, 375, 222, 3, ink); },
                   std::vector<Rect>{{0, 128, 384, 224}}, 384 * 96},
        ChangeCase{"Everything", 780, 440, [](Canvas& f) { f.fillRect(0, 0, 780, 440, ink); },
                   std::vector<Rect>{{0, 0, 780, 440}}, 780 * 440},
        ChangeCase{"ScatteredStars", 780, 440,
                   [](Canvas& f) {
                       std::mt19937 random(7);
                       for (int i = 0; i < 60; ++i) f.setPixel(random() % 780, random() % 440, ink);
                   },
                   std::nullopt, 780 * 440}),
    [](const auto& info) { return info.param.name; });

TEST(ChangedRectanglesCount, AFrameChangedInManyPlacesIsAFewRectangles)
{
    Canvas previous(780, 440);
    Canvas frame = previous;
    std::mt19937 random(11);
    for (int i = 0; i < 200; ++i) frame.setPixel(random() % 780, random() % 440, ink);
    EXPECT_LE(platform::changedRectangles(frame, previous).size(), 4u);
}

}  // namespace
