// Serpolin's picture, read back pixel by pixel at the coordinates its layout fixes.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "framework/drawing.h"
#include "games/serpolin/serpolin_drawing.h"
#include "games/serpolin/tests/serpolin_fixture.h"
#include "platform/font.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;
using platform::Color;
using platform::Rect;
using platform::rgb;

// The colours are written out again here, so a colour changed in the painting alone makes these
// tests fail.
constexpr Color background = rgb(16, 24, 20);
constexpr Color dimText = rgb(150, 175, 155);
constexpr Color brightText = rgb(230, 240, 230);
constexpr Color edge = rgb(110, 170, 120);
constexpr Color evenCell = rgb(28, 44, 34);
constexpr Color oddCell = rgb(32, 50, 38);
constexpr Color bannerBand = rgb(20, 34, 26);
constexpr Color bonusGold = rgb(250, 205, 50);
constexpr Color eyeWhite = rgb(250, 250, 250);
constexpr Color pupil = rgb(20, 20, 20);
constexpr Color crossedOut = rgb(30, 30, 30);
constexpr Color popupYellow = rgb(255, 240, 150);

Color cellColor(int column, int row) { return (column + row) % 2 == 0 ? evenCell : oddCell; }
// Cells are 26 px wide and the board starts at (20, 64), so (150, 194) is the first pixel of cell
// (5, 5). Only for points on the board: division rounds towards zero, and a point just left of it
// would count as column 0.
Color cellColorAt(int x, int y) { return cellColor((x - 20) / 26, (y - 64) / 26); }

// The smallest rectangle around the pixels of area that have color; empty when none has.
Rect boundsOf(const Canvas& canvas, Color color, const Rect& area)
{
    // Starts inside out, so the first matching pixel sets all four edges through min and max
    // without a special case.
    Rect bounds{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (canvas.pixel(x, y) != color) continue;
            bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                      std::max(bounds.bottom, y + 1)};
        }
    }
    // Without a match the rectangle is still inside out; returning Rect{} lets the tests compare
    // with a plain empty one.
    return bounds.empty() ? Rect{} : bounds;
}

// An inclusive box (l, t)-(r, b), as the layout gives them, as a rectangle.
Rect inclusive(int left, int top, int right, int bottom) { return {left, top, right + 1, bottom + 1}; }

// Used to search a little beyond an expected box, so that a shape drawn too large is noticed and
// not cut off at the box.
Rect grown(const Rect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// The fonts the layout names, made here rather than taken from the program, so that their sizes
// are checked too.
struct LayoutFonts {
    platform::Font banner{"Meiryo UI", 34, platform::fontWeightBold};
    platform::Font number{"Meiryo UI", 22, platform::fontWeightBold};
    platform::Font text{"Meiryo UI", 14, platform::fontWeightNormal};
};

// Paints frames into one canvas from a state set by hand, with the program's fonts made for each
// test and released after it. Tests lay out the board with playWith, then change state, score,
// items or ticks, and paint last.
class SerpolinDrawing : public SerpolinTest {
protected:
    SerpolinDrawing() { makeFonts(); }
    ~SerpolinDrawing() override { deleteFonts(); }

    // Sets the tick count to tick, which may lie before the present one.
    void restartClockAt(std::uint64_t tick)
    {
        // Assigning a new clock over the old one keeps the object's address, so a pointer to it
        // stays good.
        clock = platform::ManualClock();
        clock.advanceMilliseconds(tick);
    }

    // The reference is to the fixture's one canvas, which the next paint overwrites; a test
    // comparing two frames has to copy the first.
    const Canvas& paint()
    {
        paintFrame(canvas);
        return canvas;
    }

    // A game in play with nothing on the board but the snake the test lays down.
    void playWith(std::deque<Cell> body, Cell heading)
    {
        // newGame comes first because it resets the state, score and bonus and puts food on a
        // random cell, which the next line takes away. For the same reason callers make their own
        // changes after playWith. The best score and the popup are not reset.
        newGame();
        game.food = noCell;
        game.snakeBody = std::move(body);
        game.heading = heading;
    }

    void text(Canvas& dc, std::string_view s, Rect box, const platform::Font& font, Color color,
              platform::TextFormat format) const
    {
        gamecore::drawTextBox(dc, s, box.left, box.top, box.right, box.bottom, font, color, format);
    }

    static constexpr platform::TextFormat centred = platform::textCenter | platform::textVCenter;

    LayoutFonts fonts;
    Canvas canvas{664, 628};
};

// ---- the title screen and the banners ----

TEST_F(SerpolinDrawing, TheTitleShowsTheEmptyBoardTheStoredBestTheHintsAndTheBanner)
{
    game.bestScore = 123;
    paint();

    // The expected frame is built from the back to the front, and the whole of it is compared, so
    // anything extra on the title screen fails too.
    Canvas expected(664, 628);
    expected.fillRect(0, 0, 664, 628, background);
    const std::pair<int, const char*> stats[] = {{20, "SCORE"}, {180, "LENGTH"}, {310, "LEVEL"}, {430, "HIGH SCORE"}};
    const char* numbers[] = {"0", "0", "1", "123"};
    for (int i = 0; i < 4; ++i) {
        const int x = stats[i].first;
        // Label before number: the label's box ends at row 28 and the number's begins at row 26.
        text(expected, stats[i].second, {x, 10, x + 160, 28}, fonts.text, dimText, platform::textLeft);
        text(expected, numbers[i], {x, 26, x + 160, 56}, fonts.number, brightText, platform::textLeft);
    }
    for (int y = 62; y < 586; ++y) {
        for (int x = 18; x < 646; ++x) {
            // The board is 24 by 20 cells of 26 px, columns 20 to 643 and rows 64 to 583; the
            // frame is the 2 px around it.
            const bool frame = x < 20 || x >= 644 || y < 64 || y >= 584;
            expected.setPixel(x, y, frame ? edge : cellColorAt(x, y));
        }
    }
    text(expected, "矢印キー / WASD で移動    P 一時停止    R リスタート", {20, 598, 644, 628}, fonts.text, dimText,
         platform::textCenter);
    // The band is 140 rows high about the board's middle, row 324, and its first and last rows are
    // edge lines.
    for (int y = 254; y < 394; ++y) {
        for (int x = 20; x < 644; ++x) expected.setPixel(x, y, y == 254 || y == 393 ? edge : bannerBand);
    }
    text(expected, "SERPOLIN", {20, 276, 644, 330}, fonts.banner, brightText, centred);
    text(expected, "Enter キーでスタート", {20, 336, 644, 374}, fonts.text, dimText, centred);
    EXPECT_TRUE(testsupport::pixelsMatch(canvas, expected, "title"));
}

TEST_F(SerpolinDrawing, EachScreenHasItsBannerAndPlayHasNone)
{
    struct Case {
        SnakeState state;
        const char* headline;
        const char* subline;
    };
    const Case cases[] = {{SnakeState::Paused, "PAUSE", "P キーで再開"},
                          {SnakeState::GameOver, "GAME OVER", "Enter キーでもう一度"},
                          {SnakeState::Playing, nullptr, nullptr}};
    const Rect band{20, 254, 644, 394};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(c.state));
        // Row 17 begins at y = 506, well below the band, so in play the band's area holds bare
        // cells.
        playWith({{12, 17}, {11, 17}}, {1, 0});
        // Set after playWith, because newGame inside it always sets Playing.
        game.state = c.state;
        paint();
        Canvas expected(664, 628);
        for (int y = band.top; y < band.bottom; ++y) {
            for (int x = band.left; x < band.right; ++x) {
                // Without a headline the chequered board is expected, otherwise the band between
                // its two edge lines.
                expected.setPixel(x, y, !c.headline ? cellColorAt(x, y) : y == 254 || y == 393 ? edge : bannerBand);
            }
        }
        if (c.headline) {
            text(expected, c.headline, {20, 276, 644, 330}, fonts.banner, brightText, centred);
            text(expected, c.subline, {20, 336, 644, 374}, fonts.text, dimText, centred);
        }
        EXPECT_EQ(testsupport::colorsIn(canvas, band), testsupport::colorsIn(expected, band));
    }
}

TEST_F(SerpolinDrawing, WhatReachesOutFromUnderTheBannerIsDrawnAsInPlay)
{
    // A snake down column 5 from row 5 to row 14 and back up column 6, crossing the banner's
    // rows 254 to 393 twice, its head and the food half under the banner's edges.
    std::deque<Cell> body;
    // The body is listed head first: (6, 12) is the head, facing down. Its cell covers rows 376 to
    // 401, across the band's lower edge at 394; the food's in row 7 covers 246 to 271, across the
    // upper edge at 254.
    for (int y = 12; y >= 5; --y) body.push_back({6, y});
    for (int y = 5; y <= 14; ++y) body.push_back({5, y});
    playWith(body, {0, 1});
    game.food = {9, 7};
    paint();
    // A copy, since the second paint goes into the same canvas. The clock does not move between
    // the two, so the food is in the same pulse phase in both.
    const Canvas inPlay = canvas;
    game.state = SnakeState::Paused;
    paint();
    // The four areas together are the whole frame except the band: above it, below it and the
    // margins at its sides.
    for (const Rect& area : {Rect{0, 0, 664, 254}, Rect{0, 394, 664, 628}, Rect{0, 254, 20, 394},
                             Rect{644, 254, 664, 394}}) {
        EXPECT_EQ(testsupport::colorsIn(canvas, area), testsupport::colorsIn(inPlay, area))
            << "rows " << area.top << " to " << area.bottom << ", columns " << area.left << " to " << area.right;
    }
}

TEST_F(SerpolinDrawing, HighScoreShowsTheLargerOfTheBestAndTheScore)
{
    // Below the label's box, which overlaps the number's top rows.
    const Rect number{430, 28, 590, 56};
    // The second case has a score above the best while the game is still in play, before endGame
    // has raised the best.
    for (const auto& [best, score, shown] : {std::tuple{123, 50, "123"}, std::tuple{123, 200, "200"}}) {
        SCOPED_TRACE(shown);
        playWith({{12, 10}, {11, 10}}, {1, 0});
        game.bestScore = best;
        game.score = score;
        paint();
        Canvas expected(664, 628);
        expected.fillRect(number.left, number.top, number.right, number.bottom, background);
        // The text keeps its real box from row 26, though the comparison starts at 28; moving the
        // box would shift the digits.
        text(expected, shown, {430, 26, 590, 56}, fonts.number, brightText, platform::textLeft);
        EXPECT_EQ(testsupport::colorsIn(canvas, number), testsupport::colorsIn(expected, number));
    }
}

// ---- the fruit ----

TEST_F(SerpolinDrawing, FoodPulsesBetweenTwoSizesAndTheBonusIsTheLargest)
{
    struct Case {
        const char* name;
        bool bonus;
        std::uint64_t phaseOffset;  // after the start tick, which begins an even phase
        int inset;
        Rect highlight;  // relative to the fruit box's top-left corner, inclusive
    };
    // A food phase lasts 250 ms: inset 3 in the even phases and 4 in the odd ones, while the bonus
    // stays at 1.
    const Case cases[] = {{"bonus", true, 0, 1, {6, 4, 12, 12}},
                          {"food, even phase", false, 0, 3, {5, 4, 10, 10}},
                          {"food, odd phase", false, 250, 4, {4, 3, 9, 9}},
                          {"food, even again", false, 500, 3, {5, 4, 10, 10}}};
    const Cell cell{5, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartClockAt(startTick + c.phaseOffset);
        playWith({{12, 15}, {11, 15}}, {1, 0});
        const Color color = c.bonus ? bonusGold : rgb(235, 70, 60);
        if (c.bonus) {
            game.bonusActive = true;
            game.bonus = cell;
            // Age 0, so the bonus is far from its blinking time and sure to be drawn.
            game.bonusSpawnTick = clock.tickCount();
        } else {
            game.food = cell;
        }
        paint();
        // l, t, r and b are the first and last pixels of the fruit's box. With inset 1 it runs
        // from (151, 195) to (175, 219).
        const int l = 150 + c.inset, t = 194 + c.inset, r = 176 - c.inset, b = 220 - c.inset;
        const Color shadow = gamecore::blendColor(color, rgb(0, 0, 0), 0.35);
        const Color shine = gamecore::blendColor(color, rgb(255, 255, 255), 0.6);
        const Color leaf = rgb(90, 190, 80);
        // Wider than the cell, because the leaf stands 3 px above the fruit: for the bonus it
        // begins at row 192, and the cell only at 194.
        const Rect around = grown(inclusive(150, 194, 175, 219), 4);
        EXPECT_EQ(boundsOf(canvas, shine, around),
                  inclusive(l + c.highlight.left, t + c.highlight.top, l + c.highlight.right, t + c.highlight.bottom));
        EXPECT_EQ(boundsOf(canvas, leaf, around), inclusive(163, t - 3, 170, t + 3));
        EXPECT_EQ(boundsOf(canvas, color, around).left, l);
        // boundsOf gives the edge after the last pixel, hence r + 1, and likewise b + 1 below.
        EXPECT_EQ(boundsOf(canvas, color, around).right, r + 1);
        EXPECT_EQ(boundsOf(canvas, shadow, around).bottom, b + 1);
        EXPECT_EQ(canvas.pixel(163, b), shadow) << "the crescent under the fruit";
        EXPECT_EQ(canvas.pixel(163, b - 2), color);
        EXPECT_EQ(canvas.pixel(l - 1, 207), cellColor(5, 5));
        // Looked up by pixel, because for the bonus r + 1 is 176, which is already the next cell's
        // first column and has the other colour.
        EXPECT_EQ(canvas.pixel(r + 1, 207), cellColorAt(r + 1, 207));
    }
}

TEST_F(SerpolinDrawing, TheBonusBlinksInItsLastThirtyPercentAndItsBarShrinks)
{
    struct Case {
        const char* name;
        SnakeState state;
        std::uint64_t age;
        bool shown;
        int barWidth;
    };
    // The bar is 624 px times the share left, cut to whole pixels: at 4300 ms 176.8 gives 176, and
    // at 4320 ms 174.72 gives 174. At 5000 ms 1 - 5000 / 6000 falls just short of a sixth in
    // floating point, so 104 becomes 103. The first two blinking cases lie 20 ms apart, on either
    // side of a change of phase. After the end the share is negative and the bar is gone.
    const Case cases[] = {
        {"new", SnakeState::Playing, 0, true, 624},
        {"a quarter gone", SnakeState::Playing, 1500, true, 468},
        {"last 30 %, odd phase", SnakeState::Playing, 4300, false, 176},
        {"last 30 %, even phase", SnakeState::Playing, 4320, true, 174},
        {"a sixth left, odd phase", SnakeState::Playing, 5000, false, 103},
        {"game over, long expired, odd phase", SnakeState::GameOver, 9000, false, 0},
        {"game over, long expired, even phase", SnakeState::GameOver, 9120, true, 0},
    };
    const Cell cell{15, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back for each case, so that its age counts from the same start tick and the blink
        // phases stay as listed.
        restartClockAt(startTick);
        playWith({{12, 15}, {11, 15}}, {1, 0});
        game.bonusActive = true;
        game.bonus = cell;
        game.bonusSpawnTick = startTick;
        game.state = c.state;
        advance(c.age);
        paint();
        // Inside the bonus but off its highlight: the fruit's box begins at x = 411, so the
        // highlight ends at 423.
        EXPECT_EQ(canvas.pixel(429, 155), c.shown ? bonusGold : cellColor(15, 3));
        const Rect bar = c.barWidth == 0 ? Rect{} : Rect{20, 590, 20 + c.barWidth, 594};
        // The searched rows lie between the board's frame, which ends at row 585, and the key
        // hints, which start at 598.
        EXPECT_EQ(boundsOf(canvas, bonusGold, Rect{0, 586, 664, 598}), bar);
    }
}

// ---- the snake ----

TEST_F(SerpolinDrawing, TheEyesLookWhereTheSnakeIsHeading)
{
    struct Case {
        const char* name;
        Cell heading;
        Rect firstWhite, secondWhite;  // inclusive boxes
    };
    // The first eye is the one on the snake's left hand as it faces: the upper one going right,
    // the right-hand one going down.
    const Case cases[] = {
        {"right, the start position", {1, 0}, {346, 327, 354, 335}, {346, 339, 354, 347}},
        {"down", {0, 1}, {347, 338, 355, 346}, {335, 338, 343, 346}},
        {"up", {0, -1}, {335, 328, 343, 336}, {347, 328, 355, 336}},
        {"left", {-1, 0}, {336, 339, 344, 347}, {336, 327, 344, 335}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newGame();
        game.food = noCell;
        game.heading = c.heading;
        // The second segment goes behind the head, for instance (11, 10) when it heads right, so
        // the joint between them stays away from the eyes.
        game.snakeBody = {{12, 10}, {12 - c.heading.x, 10 - c.heading.y}};
        paint();
        for (const Rect& box : {c.firstWhite, c.secondWhite}) {
            const Rect white = inclusive(box.left, box.top, box.right, box.bottom);
            // The eyes are 3 px apart, so looking 2 px around one cannot take in the other.
            EXPECT_EQ(boundsOf(canvas, eyeWhite, grown(white, 2)), white);
            // The pupil: 4 px wide, one pixel off the white's middle towards the way ahead.
            const Rect expectedPupil{white.left + 2 + c.heading.x, white.top + 2 + c.heading.y,
                                     white.left + 7 + c.heading.x, white.top + 7 + c.heading.y};
            // Heading right, the first white spans columns 346 to 354 and its pupil 349 to 353.
            EXPECT_EQ(boundsOf(canvas, pupil, grown(white, 2)), expectedPupil);
        }
    }
}

TEST_F(SerpolinDrawing, SegmentsDarkenTowardsTheTailAndJoinTheirNeighbours)
{
    // Head (5, 5) going left; then (6, 5), (6, 6) and the tail (6, 7) below it.
    playWith({{5, 5}, {6, 5}, {6, 6}, {6, 7}}, {-1, 0});
    paint();
    // Even steps from the head's colour to the tail's, cut to whole numbers: with four segments
    // the second is a third of the way, so red goes from 120 to 93.3 and becomes 93.
    const Color colors[] = {rgb(120, 230, 110), rgb(93, 196, 96), rgb(66, 163, 83), rgb(40, 130, 70)};
    EXPECT_EQ(canvas.pixel(167, 207), colors[0]);
    EXPECT_EQ(canvas.pixel(189, 207), colors[1]);
    EXPECT_EQ(canvas.pixel(189, 233), colors[2]);
    EXPECT_EQ(canvas.pixel(189, 259), colors[3]);

    // The head reaches right to x = 178, where its neighbour's box begins.
    for (int x = 171; x <= 178; ++x) EXPECT_EQ(canvas.pixel(x, 207), colors[0]) << "x " << x;
    // Segments are painted tail first, so the one nearer the head covers the column both boxes
    // share, 178, and the neighbour's own colour starts at 179.
    EXPECT_EQ(canvas.pixel(179, 207), colors[1]);
    // (6, 5) reaches down to y = 222, where (6, 6) begins, and (6, 6) to y = 248.
    for (int y = 215; y <= 222; ++y) EXPECT_EQ(canvas.pixel(189, y), colors[1]) << "y " << y;
    for (int y = 241; y <= 248; ++y) EXPECT_EQ(canvas.pixel(189, y), colors[2]) << "y " << y;
    // Without a neighbour there is no joint: the head's box ends 1 px inside its cell, a body
    // segment's 2 px inside on its left and top and 1 px on its right and bottom.
    EXPECT_EQ(canvas.pixel(163, 219), colors[0]);
    // The head's cell covers rows 194 to 219, so row 220 already shows the cell below.
    EXPECT_EQ(canvas.pixel(163, 220), cellColor(5, 6));
    EXPECT_EQ(canvas.pixel(200, 259), colors[3]);
    // The tail's cell covers columns 176 to 201 and rows 246 to 271; its last column and last row
    // stay bare, as do its first two columns.
    EXPECT_EQ(canvas.pixel(201, 259), cellColor(6, 7));
    EXPECT_EQ(canvas.pixel(189, 270), colors[3]);
    EXPECT_EQ(canvas.pixel(189, 271), cellColor(6, 7));
    EXPECT_EQ(canvas.pixel(177, 259), cellColor(6, 7));
    // Corners are rounded: the tail's bottom-right corner pixel stays the cell's.
    EXPECT_EQ(canvas.pixel(200, 270), cellColor(6, 7));
}

TEST_F(SerpolinDrawing, ADeadSnakeIsGreyedAndItsEyesAreCrossedOut)
{
    // Above the banner, facing the wall it hit.
    playWith({{23, 3}, {22, 3}, {21, 3}}, {1, 0});
    // The state alone makes the snake dead for the painting; endGame is not called, so nothing is
    // saved or played.
    game.state = SnakeState::GameOver;
    paint();
    const Color grey = rgb(90, 90, 90);
    // Column 627 is left of the eyes, whose whites begin at 632.
    EXPECT_EQ(canvas.pixel(627, 155), gamecore::blendColor(rgb(120, 230, 110), grey, 0.7));
    // The same colour as plain numbers, 120 + 0.7 * (90 - 120) = 99 for red, so that an error in
    // blendColor itself does not pass unseen.
    EXPECT_EQ(canvas.pixel(627, 155), rgb(99, 132, 96));
    // With three segments the middle one is halfway between the head's and the tail's colours
    // before it is greyed.
    EXPECT_EQ(canvas.pixel(605, 155), gamecore::blendColor(rgb(80, 180, 90), grey, 0.7));
    EXPECT_EQ(canvas.pixel(579, 155), gamecore::blendColor(rgb(40, 130, 70), grey, 0.7));

    // The first eye's anchor is (633, 146), the second's (633, 158): two 2 px strokes each.
    for (const int ey : {146, 158}) {
        SCOPED_TRACE(::testing::Message() << "eye at row " << ey);
        const int ex = 633;
        const Rect eye = inclusive(ex - 1, ey - 1, ex + 7, ey + 7);
        EXPECT_EQ(boundsOf(canvas, pupil, eye), Rect{});
        // Each stroke falls 7 rows and is 2 px wide, the second pixel to the right, so the cross
        // is 8 columns by 7 rows.
        EXPECT_EQ(boundsOf(canvas, crossedOut, eye), inclusive(ex, ey, ex + 7, ey + 6));
        // One stroke runs down to the right and the other down to the left; they meet at k = 3.
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(canvas.pixel(ex + k, ey + k), crossedOut);
            EXPECT_EQ(canvas.pixel(ex + 6 - k, ey + k), crossedOut);
        }
        // Points between the arms, above and left of the crossing: the white of the eye is still
        // there under the strokes.
        EXPECT_EQ(canvas.pixel(ex + 3, ey - 1), eyeWhite);
        EXPECT_EQ(canvas.pixel(ex - 1, ey + 3), eyeWhite);
    }
}

// ---- the popup ----

TEST_F(SerpolinDrawing, ThePopupRisesAPixelEvery25MsAndEndsAt700)
{
    struct Case {
        const char* name;
        std::uint64_t age;
        std::optional<int> rise;  // nothing: not shown
        SnakeState state = SnakeState::Playing;
    };
    // The rise is the age divided by 25 and cut to a whole number, so 699 ms gives 27. At 100 ms
    // the popup would have risen 4 px, but the pause hides it.
    const Case cases[] = {{"gained now", 0, 0},       {"after 24 ms", 24, 0},     {"after 25 ms", 25, 1},
                          {"after 250 ms", 250, 10},  {"after 699 ms", 699, 27},  {"after 700 ms", 700, std::nullopt},
                          {"while paused", 100, std::nullopt, SnakeState::Paused}};
    // Over cell (5, 8): the box (110, 248 - rise)-(216, 272 - rise), the text at its bottom.
    const Rect area{100, 210, 230, 280};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playWith({{12, 15}, {11, 15}}, {1, 0});
        game.state = c.state;
        game.popupCell = {5, 8};
        game.popupAmount = 20;
        game.popupTick = clock.tickCount() - 700;  // gone: the frame without it
        // A copy painted in the same state, which matters for the paused case: the compared area
        // reaches below row 254, into the banner.
        Canvas expected = paint();
        game.popupTick = clock.tickCount() - c.age;
        paint();
        if (c.rise) {
            text(expected, "+20", {110, 248 - *c.rise, 216, 272 - *c.rise}, fonts.text, popupYellow,
                 platform::textBottom | platform::textCenter);
        }
        EXPECT_EQ(testsupport::colorsIn(canvas, area), testsupport::colorsIn(expected, area));
    }
}

TEST_F(SerpolinDrawing, ARestartDoesNotCancelThePopup)
{
    playWith({{12, 15}, {11, 15}}, {1, 0});
    game.popupCell = {5, 8};
    game.popupAmount = 20;
    game.popupTick = clock.tickCount();
    advance(100);
    // newGame leaves the three popup fields alone, and at 100 ms the popup still has 600 to run.
    newGame();
    paint();
    // Only the popup's colour is looked for, not a whole frame, because newGame has put the food
    // on a random cell.
    EXPECT_NE(boundsOf(canvas, popupYellow, {100, 210, 230, 280}), Rect{});
}

}  // namespace
