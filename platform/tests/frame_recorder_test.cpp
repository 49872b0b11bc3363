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
#include "platform/tests/random_scenes.h"
#include "testing/image_check.h"

namespace {

using platform::FrameRecorder;

using namespace scenes;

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
                    EXPECT_FALSE(damage[i].overlaps(damage[j])) << "no pixel is sent twice";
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

// A frame of scattered damage replays its commands into dozens of areas at once: each area gets
// exactly the pixels of the whole drawing, and nothing outside them is touched.
TEST(RecordedFrames, ReplayedIntoManyAreasPaintJustThem)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SceneMaker make(seed);
        const std::vector<Shape> shapes = make.scene();
        platform::DrawList list;
        Canvas recording(width, height);
        recording.recordInto(&list);
        for (const Shape& s : shapes) s.draw(recording);
        recording.recordInto(nullptr);
        // Areas of every height, not overlapping: cells of a grid, some of them split.
        std::vector<Rect> areas;
        for (int top = 0, row = 0; top < height; top += 8 + row % 3 * 6, ++row)
            for (int left = row % 2; left < width; left += 11)
                if (make.chance(60)) areas.push_back({left, top, std::min(left + 7 + row % 4, width), std::min(top + 5 + row % 3 * 6, height)});
        ASSERT_GT(areas.size(), 30u);
        constexpr Color untouched = rgb(1, 2, 3);
        Canvas replayed(width, height);
        replayed.fillRect(0, 0, width, height, untouched);
        for (const Rect& area : areas) replayed.fillRect(area.left, area.top, area.right, area.bottom, background);
        list.replay(replayed, areas);
        const Canvas expected = drawnInFull(shapes);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool inside = std::any_of(areas.begin(), areas.end(), [&](const Rect& r) { return r.contains(x, y); });
                ASSERT_EQ(replayed.pixel(x, y), inside ? expected.pixel(x, y) : untouched)
                    << "(" << x << ", " << y << "), scene " << seed;
            }
        }
    }
}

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

// A background, forty cards of 60 x 40 in rows of ten, and a bar under them.
std::vector<Shape> cardScreen()
{
    std::vector<Shape> shapes{inBox(Shape::rect, {0, 0, screenWidth, screenHeight}, rgb(10, 10, 30))};
    for (int i = 0; i < 40; ++i) {
        const int left = 10 + i % 10 * 74;
        const int top = 10 + i / 10 * 140;
        shapes.push_back(inBox(Shape::roundRect, {left, top, left + 60, top + 40}, rgb(40, 40, 90), 8, 8));
    }
    shapes.push_back(inBox(Shape::rect, {100, 560, 300, 580}, rgb(90, 200, 90)));
    return shapes;
}

constexpr std::size_t lastCard = 40;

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
         s[lastCard].color = 0;
     },
     {card(0), card(39)}},
    // A fill moved: only the strips it left and the strips it entered.
    {"TheBarMovedAcross", [](std::vector<Shape>& s) { s.back().box = {104, 560, 304, 580}; },
     {{100, 560, 104, 580}, {300, 560, 304, 580}}},
    {"TheBarMovedAcrossAndDown", [](std::vector<Shape>& s) { s.back().box = {98, 563, 298, 583}; },
     {{100, 560, 300, 563}, {98, 563, 100, 580}, {298, 563, 300, 580}, {98, 580, 298, 583}}},
    {"TheBarMovedAndRecoloured",
     [](std::vector<Shape>& s) {
         s.back().box = {104, 560, 304, 580};
         s.back().color = rgb(200, 90, 90);
     },
     {{100, 560, 304, 580}}},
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

// All cards but six in the middle recoloured, and one more shape among them: too many changes
// to search for the shortest edit, yet what was drawn the same (the background between the
// rows of cards, the six, the bar) is no part of the damage. The next frame, one card
// changed, is the one card again.
TEST(FrameDamage, ManyChangesAndACommandMoreSpareWhatStayed)
{
    FrameRecorder recorder(screenWidth, screenHeight, background);
    std::vector<Shape> shapes = cardScreen();
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 1) {
            for (std::size_t i = 1; i <= lastCard; ++i)
                if (i < 18 || i > 23) shapes[i].color = rgb(200, 40, 40);
            shapes.insert(shapes.begin() + 11, inBox(Shape::rect, {600, 500, 640, 520}, rgb(1, 2, 3)));
        }
        if (frame == 2) shapes[5].color = rgb(40, 200, 40);
        Canvas& canvas = recorder.beginFrame();
        for (const Shape& s : shapes) s.draw(canvas);
        const std::vector<Rect>& damage = recorder.endFrame();
        if (frame == 0) continue;
        if (frame == 2) {
            EXPECT_EQ(damage, std::vector<Rect>{card(4)});
            continue;
        }
        for (const Rect& r : damage) {
            EXPECT_FALSE(r.top < 100 && 100 < r.bottom) << "between the first two rows of cards";
            EXPECT_FALSE(r.contains(632, 170)) << "on card 18, which did not change";
            EXPECT_FALSE(r.contains(114, 310)) << "on card 21, which did not change";
            EXPECT_FALSE(r.contains(200, 570)) << "on the bar, which did not change";
        }
    }
}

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
