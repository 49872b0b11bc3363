// Recorded frames: random scenes changed frame after frame in every way a program changes its
// drawing must come out exactly as drawing each frame in full, and the damage must stay small.
#include "platform/core/frame_recorder.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/font.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;
using platform::Color;
using platform::CoverageImage;
using platform::FrameRecorder;
using platform::Point;
using platform::Rect;
using platform::rgb;

constexpr int width = 120;
constexpr int height = 80;
// Not black, so that a pixel left unpainted where it should show the background stands out.
constexpr Color background = rgb(255, 0, 255);

// The fonts the scenes draw with: two sizes, so that a line changing font is a change.
struct Fonts {
    platform::Font small{"Meiryo UI", 10, platform::fontWeightNormal};
    platform::Font large{"Meiryo UI", 16, platform::fontWeightBold};
};

const Fonts& fonts()
{
    static const Fonts shared;
    return shared;
}

const char* const texts[] = {"Score 120", "Score 121", "PAUSED", "ゲームオーバー", "", "Wg|", "1/2 ×3"};

// One thing a scene draws, with all it needs to draw it again.
struct Shape {
    enum Kind { rect, ellipse, roundRect, chequer, polygon, frame, line, pixel, coverage, text, kinds } kind = rect;
    Rect box;
    int a = 0;
    int b = 0;
    Color color = 0;
    Color other = 0;
    Rect clip;
    std::vector<Point> corners;
    std::shared_ptr<CoverageImage> image;  // dropped with the shape, possibly before the frame is replayed
    int textIndex = 0;
    bool largeFont = false;
    unsigned format = 0;

    void draw(Canvas& canvas) const
    {
        switch (kind) {
        case rect: canvas.fillRect(box.left, box.top, box.right, box.bottom, color); break;
        case ellipse: canvas.fillEllipse(box.left, box.top, box.right, box.bottom, color); break;
        case roundRect: canvas.fillRoundRect(box.left, box.top, box.right, box.bottom, a, b, color); break;
        case chequer: canvas.fillChequer(box, a, b, color, other, clip); break;
        case polygon: canvas.fillPolygon(corners, color); break;
        case frame: canvas.frameRect(box.left, box.top, box.right, box.bottom, a, color); break;
        case line: canvas.drawLine(box.left, box.top, box.right, box.bottom, a, color); break;
        case pixel: canvas.setPixel(box.left, box.top, color); break;
        case coverage: canvas.blendCoverage(box.left, box.top, *image, color, clip); break;
        case text:
            (largeFont ? fonts().large : fonts().small).draw(canvas, texts[textIndex], box, color, format);
            break;
        case kinds: break;
        }
    }
};

// A plain shape in a box: a fill, or a rounded box with a x b corners.
Shape inBox(Shape::Kind kind, const Rect& box, Color color, int a = 0, int b = 0)
{
    Shape s;
    s.kind = kind;
    s.box = box;
    s.color = color;
    s.a = a;
    s.b = b;
    return s;
}

class SceneMaker {
public:
    explicit SceneMaker(unsigned seed) : random_(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    Color color() { return rgb(between(0, 255), between(0, 255), between(0, 255)); }

    // Mostly on the canvas, sometimes across its edges, now and then far off it.
    Rect box()
    {
        const int left = chance(5) ? between(-100000, 100000) : between(-20, width + 10);
        const int top = chance(5) ? between(-100000, 100000) : between(-20, height + 10);
        return {left, top, left + between(-2, 50), top + between(-2, 40)};
    }

    Shape shape()
    {
        Shape s;
        s.kind = static_cast<Shape::Kind>(between(0, Shape::kinds - 1));
        s.box = box();
        s.a = between(0, 9);
        s.b = between(0, 9);
        s.color = color();
        s.other = color();
        s.clip = box();
        if (s.kind == Shape::chequer) s.a = between(1, 9), s.b = between(1, 9);
        if (s.kind == Shape::polygon) {
            const int n = between(3, 6);
            for (int i = 0; i < n; ++i) s.corners.push_back({between(-10, width + 10), between(-10, height + 10)});
        }
        if (s.kind == Shape::coverage) {
            const int w = between(1, 13);
            const int rows = between(1, 9);
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w * rows));
            for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(between(0, 255));
            s.image = std::make_shared<CoverageImage>(bytes.data(), w, rows, w);
        }
        s.textIndex = between(0, static_cast<int>(std::size(texts)) - 1);
        s.largeFont = chance(50);
        s.format = static_cast<unsigned>(between(0, 2)) | static_cast<unsigned>(between(0, 2)) * 4;
        return s;
    }

    std::vector<Shape> scene()
    {
        std::vector<Shape> shapes;
        // Half the scenes cover the canvas first, as the programs do; the rest leave pixels
        // to the background.
        if (chance(50)) shapes.push_back(inBox(Shape::rect, {0, 0, width, height}, color()));
        const int count = between(0, 40);
        for (int i = 0; i < count; ++i) shapes.push_back(shape());
        return shapes;
    }

    std::size_t index(const std::vector<Shape>& shapes) { return static_cast<std::size_t>(between(0, static_cast<int>(shapes.size()) - 1)); }

private:
    std::mt19937 random_;
};

// How a frame differs from the one before.
struct Change {
    std::string name;
    void (*apply)(SceneMaker& make, std::vector<Shape>& shapes);
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

void changeOne(SceneMaker& make, std::vector<Shape>& shapes, int which);

const Change changes[] = {
    {"Nothing", [](SceneMaker&, std::vector<Shape>&) {}},
    {"AColour", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 0); }},
    {"AString", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 1); }},
    {"TheOrder", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 2); }},
    {"APlace", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 3); }},
    {"ACommandMore", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 4); }},
    {"ACommandLess", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 5); }},
    {"SeveralThings",
     [](SceneMaker& make, std::vector<Shape>& s) {
         for (int n = make.between(2, 12); n > 0; --n) changeOne(make, s, make.between(0, 5));
     }},
    {"Everything", [](SceneMaker& make, std::vector<Shape>& s) { s = make.scene(); }},
};

void changeOne(SceneMaker& make, std::vector<Shape>& shapes, int which)
{
    if (shapes.empty() && which != 4) return;
    switch (which) {
    case 0: {
        Shape& s = shapes[make.index(shapes)];
        (make.chance(50) ? s.color : s.other) ^= static_cast<Color>(1u << make.between(0, 23));
        break;
    }
    case 1: {
        Shape& s = shapes[make.index(shapes)];
        if (make.chance(30)) s.largeFont = !s.largeFont;
        else s.textIndex = make.between(0, static_cast<int>(std::size(texts)) - 1);
        if (make.chance(30)) s.kind = Shape::text;
        break;
    }
    case 2: std::swap(shapes[make.index(shapes)], shapes[make.index(shapes)]); break;
    case 3: {
        Shape& s = shapes[make.index(shapes)];
        const int dx = make.between(-3, 3);
        const int dy = make.between(-3, 3);
        s.box = {s.box.left + dx, s.box.top + dy, s.box.right + dx, s.box.bottom + dy};
        for (Point& p : s.corners) p = {p.x + dx, p.y + dy};
        break;
    }
    case 4: shapes.insert(shapes.begin() + make.between(0, static_cast<int>(shapes.size())), make.shape()); break;
    case 5: shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(make.index(shapes))); break;
    }
}

Canvas drawnInFull(const std::vector<Shape>& shapes)
{
    Canvas canvas(width, height);
    canvas.fillRect(0, 0, width, height, background);
    for (const Shape& s : shapes) s.draw(canvas);
    return canvas;
}

bool overlap(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class RecordedFrames : public testing::TestWithParam<Change> {};

TEST_P(RecordedFrames, EqualEachFrameDrawnAtOnce)
{
    constexpr int scenes = 16;
    constexpr int framesPerScene = 40;
    for (int seed = 1; seed <= scenes; ++seed) {
        SceneMaker make(static_cast<unsigned>(seed));
        FrameRecorder recorder(width, height, background);
        std::vector<Shape> shapes = make.scene();
        Canvas before(width, height);
        for (int frame = 0; frame < framesPerScene; ++frame) {
            if (frame > 0) GetParam().apply(make, shapes);
            Canvas expected = drawnInFull(shapes);
            Canvas& canvas = recorder.beginFrame();
            for (const Shape& s : shapes) s.draw(canvas);
            // Now and then a shape (a coverage image, a line of text) is drawn and dropped at
            // once, before the frame is shown: it belongs to the frame all the same.
            const bool passing = GetParam().name != "Nothing" && make.chance(20);
            if (passing) {
                const Shape once = make.shape();
                once.draw(canvas);
                once.draw(expected);
            }
            const std::vector<Rect>& damage = recorder.endFrame();
            ASSERT_TRUE(testsupport::pixelsMatch(recorder.frame(), expected, "the frame"))
                << "scene " << seed << ", frame " << frame;
            if (frame > 0 && GetParam().name == "Nothing") {
                EXPECT_TRUE(damage.empty()) << "frame " << frame;
            }
            for (std::size_t i = 0; i < damage.size(); ++i) {
                for (std::size_t j = i + 1; j < damage.size(); ++j)
                    EXPECT_FALSE(overlap(damage[i], damage[j])) << "no pixel is sent twice";
            }
            // A back end that copies the frame on its way to the screen copies only the parts
            // changed: every pixel that differs from the frame before must lie in one.
            const std::vector<Rect>& changed = recorder.changedParts();
            for (int y = 0; frame > 0 && y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (recorder.frame().pixel(x, y) == before.pixel(x, y)) continue;
                    ASSERT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const Rect& r) { return r.contains(x, y); }))
                        << "(" << x << ", " << y << ") changed outside the parts changed, scene " << seed << ", frame " << frame;
                }
            }
            before = recorder.frame();
        }
    }
}

// Tests read frames through the recorded commands too: drawn in full they give the frame.
TEST_P(RecordedFrames, TheirCommandsReplayedInFullGiveTheFrame)
{
    SceneMaker make(77);
    FrameRecorder recorder(width, height, background);
    std::vector<Shape> shapes = make.scene();
    for (int frame = 0; frame < 60; ++frame) {
        if (frame > 0) GetParam().apply(make, shapes);
        Canvas& canvas = recorder.beginFrame();
        for (const Shape& s : shapes) s.draw(canvas);
        recorder.endFrame();
        Canvas full(width, height);
        full.fillRect(0, 0, width, height, background);
        recorder.lastDrawing().replay(full, {0, 0, width, height});
        ASSERT_TRUE(testsupport::pixelsMatch(full, drawnInFull(shapes), "replayed")) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Changing, RecordedFrames, testing::ValuesIn(changes),
                         [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

// A program may draw a line with a font it drops before the frame is shown.
TEST(RecordedText, ALineDrawnWithAFontDroppedAtOnceStillShows)
{
    FrameRecorder recorder(width, height, background);
    Canvas& canvas = recorder.beginFrame();
    {
        const platform::Font passing("Meiryo UI", 14, platform::fontWeightNormal);
        passing.draw(canvas, "Score 120", {0, 0, width, height}, rgb(255, 255, 255), platform::textLeft);
    }
    recorder.endFrame();

    Canvas expected(width, height);
    expected.fillRect(0, 0, width, height, background);
    const platform::Font same("Meiryo UI", 14, platform::fontWeightNormal);
    same.draw(expected, "Score 120", {0, 0, width, height}, rgb(255, 255, 255), platform::textLeft);
    EXPECT_TRUE(testsupport::pixelsMatch(recorder.frame(), expected, "text"));
}

// The damage of small changes on a screen of cards: only what changed, however the list moved.
struct DamageCase {
    std::string name;
    void (*change)(std::vector<Shape>& cards);
    std::vector<Rect> expected;
};

constexpr int screenWidth = 760;
constexpr int screenHeight = 600;

// A background and forty cards of 60 x 40 in rows of ten, each with a label.
std::vector<Shape> cardScreen()
{
    std::vector<Shape> shapes{inBox(Shape::rect, {0, 0, screenWidth, screenHeight}, rgb(10, 10, 30))};
    for (int i = 0; i < 40; ++i) {
        const int left = 10 + i % 10 * 74;
        const int top = 10 + i / 10 * 140;
        shapes.push_back(inBox(Shape::roundRect, {left, top, left + 60, top + 40}, rgb(40, 40, 90), 8, 8));
    }
    return shapes;
}

Rect card(int i)
{
    const int left = 10 + i % 10 * 74;
    const int top = 10 + i / 10 * 140;
    return {left, top, left + 60, top + 40};
}

const DamageCase damageCases[] = {
    {"NothingChanged", [](std::vector<Shape>&) {}, {}},
    {"OneCardsColour", [](std::vector<Shape>& s) { s[13].color = rgb(200, 40, 40); }, {card(12)}},
    {"ACardAdded", [](std::vector<Shape>& s) {
         s.insert(s.begin() + 20, inBox(Shape::rect, {300, 500, 340, 520}, rgb(1, 2, 3)));
     }, {{300, 500, 340, 520}}},
    {"ACardTakenAway", [](std::vector<Shape>& s) { s.erase(s.begin() + 35); }, {card(34)}},
    {"TheFirstAndTheLastCard",
     [](std::vector<Shape>& s) {
         s[1].color = 0;
         s.back().color = 0;
     },
     {card(0), card(39)}},
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class FrameDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(FrameDamage, IsTheBoundsOfWhatChanged)
{
    FrameRecorder recorder(screenWidth, screenHeight, background);
    std::vector<Shape> shapes = cardScreen();
    for (int frame = 0; frame < 2; ++frame) {
        if (frame == 1) GetParam().change(shapes);
        Canvas& canvas = recorder.beginFrame();
        for (const Shape& s : shapes) s.draw(canvas);
        const std::vector<Rect>& damage = recorder.endFrame();
        if (frame == 0) {
            EXPECT_EQ(damage, (std::vector<Rect>{{0, 0, screenWidth, screenHeight}})) << "the first frame is whole";
            continue;
        }
        std::vector<Rect> sorted = damage;
        std::sort(sorted.begin(), sorted.end(),
                  [](const Rect& a, const Rect& b) { return std::tie(a.top, a.left) < std::tie(b.top, b.left); });
        EXPECT_EQ(sorted, GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, FrameDamage, testing::ValuesIn(damageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Joining damage: whatever the rectangles, every pixel they cover stays covered, none is covered
// twice, nothing beyond their bounds is added, and many small ones come out as a few.
struct JoinCase {
    std::string name;
    std::vector<Rect> damage;
    long cost;
    std::size_t atMost;  // rectangles after joining
};

void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }

// count small squares scattered at random over a canvas of 780 x 440 (a field of stars).
std::vector<Rect> scattered(int count, int size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Rect> rects;
    for (int i = 0; i < count; ++i) {
        const int x = std::uniform_int_distribution<int>(0, 780 - size)(random);
        const int y = std::uniform_int_distribution<int>(0, 440 - size)(random);
        rects.push_back({x, y, x + size, y + size});
    }
    return rects;
}

std::vector<JoinCase> joinCases()
{
    std::vector<JoinCase> cases;
    cases.push_back({"FourThinOutlineSidesStayApart", {{100, 100, 300, 102}, {100, 198, 300, 200}, {100, 102, 102, 198}, {298, 102, 300, 198}},
                     platform::rectangleCostInPixels / 64, 4});
    cases.push_back({"OverlappingPairBecomesOne", {{0, 0, 50, 50}, {40, 40, 90, 90}}, 0, 1});
    cases.push_back({"AStarFieldOfSixtyIsAFew", scattered(60, 4, 1), platform::rectangleCostInPixels, 8});
    cases.push_back({"AStarFieldUnjoinedStillCoarse", scattered(60, 4, 2), 0, 60});
    cases.push_back({"TwoHundredSpritesAndAFullWidthLine", [] {
                         std::vector<Rect> rects = scattered(200, 12, 3);
                         rects.push_back({0, 60, 780, 62});
                         return rects;
                     }(),
                     platform::rectangleCostInPixels, 8});
    cases.push_back({"TwentyFiveAreGatheredToo", scattered(25, 3, 4), platform::rectangleCostInPixels, 8});
    return cases;
}

class DamageJoining : public testing::TestWithParam<JoinCase> {};

TEST_P(DamageJoining, CoversExactlyWhatItMustOnce)
{
    const JoinCase& c = GetParam();
    std::vector<Rect> joined = c.damage;
    platform::joinDamage(joined, c.cost);
    EXPECT_LE(joined.size(), c.atMost);
    Rect bounds = c.damage.front();
    for (const Rect& r : c.damage)
        bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                  std::max(bounds.bottom, r.bottom)};
    std::vector<int> coverings(780 * 440);
    for (const Rect& r : joined) {
        ASSERT_FALSE(r.empty());
        ASSERT_TRUE(r.left >= bounds.left && r.top >= bounds.top && r.right <= bounds.right && r.bottom <= bounds.bottom);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ++coverings[static_cast<std::size_t>(y) * 780 + x];
    }
    EXPECT_EQ(*std::max_element(coverings.begin(), coverings.end()), 1);
    for (const Rect& r : c.damage)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ASSERT_EQ(coverings[static_cast<std::size_t>(y) * 780 + x], 1) << "(" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Damage, DamageJoining, testing::ValuesIn(joinCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
