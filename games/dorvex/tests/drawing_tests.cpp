// Dorvex's picture, read back pixel by pixel at the places its layout fixes: the field and its
// walls, each brick kind, the paddle at each width, the ball, capsules and shots, the HUD and
// the key help, and the panel of each screen.
#include <algorithm>
#include <string>

#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/dorvex/tests/dorvex_fixture.h"
#include "testing/image_check.h"

namespace dorvex {
namespace {

using platform::Canvas;
using platform::Color;
using platform::rgb;
using testsupport::pixelsIn;

// These values are written out here instead of being taken from the game, so a change of palette
// in the drawing code fails these tests until both sides agree.
constexpr Color field = rgb(16, 14, 34);
constexpr Color wall = rgb(58, 40, 70);
constexpr Color accent = rgb(240, 100, 110);
constexpr Color panel = rgb(40, 16, 30);
const Color wallEdge = gamecore::blendColor(wall, accent, 0.6);

// Each test sets the game's public state by hand, calls frame() and compares pixels. None of them
// calls update, so no time passes and the picture shows exactly the state that was set, even with
// no brick left to break.
class DorvexDrawing : public DorvexTest {
protected:
    // A game in play on an empty field with its ball held on the paddle at 320.
    DorvexDrawing()
    {
        // Starts play first: newGame builds a level with its bricks, which the next line then
        // removes, and puts a held ball on the paddle.
        game.newGame();
        game.bricks.clear();
        // Fixes the paddle's centre at 320 for the expected pixels; the held ball goes along with
        // it.
        game.onMouseMove(320, 0);
    }

    // Draws over the same canvas each time and returns a reference to it, not a copy. A test that
    // compares two frames must take its pixels with crop or colorsIn before it calls this again.
    const Canvas& frame()
    {
        game.draw(canvas);
        return canvas;
    }

    // Held for the fixture's whole life, so it exists before the first frame is drawn and outlives
    // the last. No test uses it by name.
    gamecore::SharedFonts fonts;
    Canvas canvas{canvasWidth, canvasHeight};
};

TEST_F(DorvexDrawing, TheWallsFrameTheFieldWithTheAccentAlongTheirInnerFaces)
{
    // One frame serves all three crops below.
    frame();
    // Down the left wall, across the top one, down the right one, away from every text.
    const Canvas left = testsupport::crop(canvas, {0, 300, 30, 310});
    // Wall up to x 20, its last two columns in the edge colour, then 10 px of field. The edge
    // layer overlaps the wall layer, so it has to come after it in the list.
    EXPECT_TRUE(testsupport::pixelsMatch(
        left, testsupport::expectedCanvas(30, 10, field, {{pixelsIn({0, 0, 20, 10}), wall}, {pixelsIn({18, 0, 20, 10}), wallEdge}}),
        "left wall"));
    const Canvas top = testsupport::crop(canvas, {200, 36, 210, 70});
    // The crop starts at y 36, so its rows 4 to 24 are the canvas rows 40 to 60, with the edge on
    // 58 and 59. The rows above the wall have the field's colour.
    EXPECT_TRUE(testsupport::pixelsMatch(
        top, testsupport::expectedCanvas(10, 34, field, {{pixelsIn({0, 4, 10, 24}), wall}, {pixelsIn({0, 22, 10, 24}), wallEdge}}),
        "top wall"));
    const Canvas right = testsupport::crop(canvas, {610, 300, 640, 310});
    // Mirror image of the left side: the crop starts at x 610, the wall at 620, and the edge takes
    // the wall's first two columns, 620 and 621.
    EXPECT_TRUE(testsupport::pixelsMatch(
        right, testsupport::expectedCanvas(30, 10, field, {{pixelsIn({10, 0, 30, 10}), wall}, {pixelsIn({10, 0, 12, 10}), wallEdge}}),
        "right wall"));
}

TEST_F(DorvexDrawing, EachBrickKindHasItsLook)
{
    const Color hard = rgb(190, 196, 210);
    const Color steel = rgb(92, 98, 116);
    const Color rivet = rgb(150, 156, 175);
    struct Case {
        const char* name;
        Brick brick;
        std::vector<std::pair<testsupport::PixelSet, Color>> layers;  // in the brick's 48 x 20 box
    };
    // The three bands fill the 20 px height without a gap: 3 light, 14 body, 3 dark.
    const auto bands = [](Color light, Color body, Color dark) {
        return std::vector<std::pair<testsupport::PixelSet, Color>>{
            {pixelsIn({0, 0, 48, 3}), light}, {pixelsIn({0, 3, 48, 17}), body}, {pixelsIn({0, 17, 48, 20}), dark}};
    };
    // The hue moves on by 32 degrees a row, so the fourth row has 350 + 96 = 446, past a full turn
    // and the same hue as 86.
    const Color row3 = gamecore::hsvColor(350 + 32 * 3, 0.55, 0.95);
    const Color row0 = gamecore::hsvColor(350, 0.55, 0.95);
    // Normal and hard bricks share the three bands, but a hard one has plain white on top and the
    // same grey whatever its row. Steel has a dark 2 px frame instead, with a rivet in each
    // corner; its layers overlap and are listed from the back to the front.
    const Case cases[] = {
        {"a normal brick of the top row", {2, 0, BrickKind::Normal, 1},
         bands(gamecore::blendColor(row0, rgb(255, 255, 255), 0.4), row0, gamecore::blendColor(row0, rgb(0, 0, 0), 0.3))},
        {"a normal brick of the fourth row", {2, 3, BrickKind::Normal, 1},
         bands(gamecore::blendColor(row3, rgb(255, 255, 255), 0.4), row3, gamecore::blendColor(row3, rgb(0, 0, 0), 0.3))},
        {"a whole hard brick", {2, 0, BrickKind::Hard, 2},
         bands(rgb(255, 255, 255), hard, gamecore::blendColor(hard, rgb(0, 0, 0), 0.35))},
        {"a steel brick", {2, 0, BrickKind::Steel, 1},
         {{pixelsIn({0, 0, 48, 20}), gamecore::blendColor(steel, rgb(0, 0, 0), 0.35)},
          {pixelsIn({2, 2, 46, 18}), steel},
          {pixelsIn({5, 5, 7, 7}), rivet}, {pixelsIn({41, 5, 43, 7}), rivet},
          {pixelsIn({5, 13, 7, 15}), rivet}, {pixelsIn({41, 13, 43, 15}), rivet}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.bricks = {c.brick};
        frame();
        // Brick boxes lie on whole pixels, so the casts lose nothing: column 2, row 3 has its
        // corner at (121, 166).
        const Box box = brickBox(c.brick);
        const int left = static_cast<int>(box.left);
        const int top = static_cast<int>(box.top);
        // The brick and the 1 px of field round it.
        const Canvas got = testsupport::crop(canvas, {left - 1, top - 1, left + 49, top + 21});
        // Starts as all field, so the 1 px rim also proves that the brick does not paint outside
        // its box. The layers are shifted by that pixel.
        Canvas expected = testsupport::expectedCanvas(50, 22, field);
        for (const auto& [pixels, color] : c.layers) {
            for (const platform::Point& p : pixels) expected.setPixel(p.x + 1, p.y + 1, color);
        }
        EXPECT_TRUE(testsupport::pixelsMatch(got, expected, c.name));
    }
}

TEST_F(DorvexDrawing, AHardBrickShowsACrackOnlyAfterItsFirstHit)
{
    const Brick whole{4, 2, BrickKind::Hard, 2};
    // The box of column 4, row 2: x 221 to 269, y 144 to 164.
    const platform::Rect area{221, 144, 269, 164};
    game.bricks = {whole};
    frame();
    // Copied out now, because the next frame draws over the same canvas.
    const std::vector<Color> before = testsupport::colorsIn(canvas, area);
    game.bricks[0].hitsLeft = 1;
    frame();
    EXPECT_NE(testsupport::colorsIn(canvas, area), before);
    int crack = 0;
    for (const Color c : testsupport::colorsIn(canvas, area)) crack += c == rgb(70, 74, 90) ? 1 : 0;
    // Enough pixels for a line across the brick rather than a stray dot, without fixing the
    // crack's exact shape.
    EXPECT_GT(crack, 30);
    // The place of the brick one row below, which is empty here. It must stay plain field, so the
    // crack may not run out of its own brick downwards.
    const std::vector<Color> outside = testsupport::colorsIn(canvas, {221, 166, 269, 186});
    EXPECT_EQ(outside, std::vector<Color>(outside.size(), field));
}

TEST_F(DorvexDrawing, ThePaddleIsAsWideAsItsItemsMakeIt)
{
    const struct {
        const char* name;
        std::optional<Item> item;
        int width;
    } cases[] = {{"plain", {}, 100}, {"WIDE", Item::Wide, 150}, {"SHRINK", Item::Shrink, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game; clearing both times keeps one case's item from reaching the
        // next.
        game.wideLeft = game.shrinkLeft = 0;
        if (c.item) game.applyItem(*c.item);
        game.balls.clear();
        frame();
        // The middle row of the paddle, between its rounded corners' reach.
        const int row = static_cast<int>(paddleTop) + 7;
        // Columns 200 to 440 hold even the widest paddle, 245 to 395, with field at both ends, so
        // a paddle that is too wide fails as well as one too narrow.
        const Canvas got = testsupport::crop(canvas, {200, row, 440, row + 1});
        // The left end counted within the crop: 320 - 50 - 200 = 70 for the plain paddle, 45 for
        // WIDE and 85 for SHRINK.
        const int left = 320 - c.width / 2 - 200;
        const Canvas expected =
            testsupport::expectedCanvas(240, 1, field, {{pixelsIn({left, 0, left + c.width, 1}), accent}});
        EXPECT_TRUE(testsupport::pixelsMatch(got, expected, std::string("paddle ") + c.name));
    }
}

TEST_F(DorvexDrawing, BallsShotsAndCapsulesAreDrawnWhereTheyAre)
{
    // Two free balls far apart, so that drawing just the first one would fail.
    game.balls = {{{150.0, 400.0}, {0, -1}, false, 0}, {{450.0, 300.0}, {0, -1}, false, 0}};
    game.shots = {{300, 500}};
    game.capsules = {{Item::Laser, 500, 550}};
    frame();
    for (const Ball& ball : game.balls) {
        const int x = static_cast<int>(ball.position.x);
        const int y = static_cast<int>(ball.position.y);
        EXPECT_EQ(canvas.pixel(x, y), rgb(250, 250, 255));
        // The ball's edge must fall between 6 and 9 px from its centre, which leaves room for
        // smoothing along the rim.
        EXPECT_EQ(canvas.pixel(x + 6, y), rgb(250, 250, 255));
        EXPECT_EQ(canvas.pixel(x + 9, y), field);
        EXPECT_EQ(canvas.pixel(x, y - 9), field);
    }
    // A shot's x is its middle and its y its top: {300, 500} covers x 299 to 301 and y 500 to 512,
    // which is {3, 4, 5, 16} inside this crop.
    const Canvas shot = testsupport::crop(canvas, {296, 496, 304, 516});
    EXPECT_TRUE(testsupport::pixelsMatch(
        shot, testsupport::expectedCanvas(8, 20, field, {{pixelsIn({3, 4, 5, 16}), rgb(255, 236, 130)}}), "shot"));
    EXPECT_EQ(canvas.pixel(484, 558), rgb(255, 110, 110)) << "the LASER capsule's red";
    EXPECT_EQ(canvas.pixel(479, 549), field) << "the capsule's rounded corner";
}

// The banner's left strip, where no text reaches, over the wall it covers.
void expectPanelRows(const Canvas& canvas, bool threeLines, const std::string& name)
{
    // The rows come from the framework's own layout, so this checks the banner's colours and
    // extent against that layout, not against fixed numbers.
    const gamecore::PanelRows rows = gamecore::overlayPanelRows(canvasHeight, threeLines);
    // Two rows more above and below show where the banner ends. Columns 0 to 10 are inside the
    // side wall and short of its edge stripe at 18, so the surroundings have one colour.
    const Canvas got = testsupport::crop(canvas, {0, rows.top - 2, 10, rows.bottom + 2});
    const int h = rows.bottom - rows.top;
    // With the 2 px margin the panel fills rows 2 to h + 2. The two accent lines are its own first
    // and last two rows, so they are painted after it.
    const Canvas expected = testsupport::expectedCanvas(
        10, h + 4, wall,
        {{pixelsIn({0, 2, 10, h + 2}), panel}, {pixelsIn({0, 2, 10, 4}), accent}, {pixelsIn({0, h, 10, h + 2}), accent}});
    EXPECT_TRUE(testsupport::pixelsMatch(got, expected, name));
}

// Whether anything but the field shows in the key help's row, or where the items' times go.
bool helpShown(const Canvas& canvas)
{
    const std::vector<Color> colors = testsupport::colorsIn(canvas, {20, 700, 620, 718});
    return colors != std::vector<Color>(colors.size(), field);
}

TEST_F(DorvexDrawing, EachScreenShowsItsPanelAndThePlayScreensTheKeyHelp)
{
    const struct {
        const char* name;
        PlayState state;
        bool panel;
        bool threeLines;
        bool help;
    } cases[] = {
        {"title", PlayState::Title, true, true, false},
        {"play", PlayState::Playing, false, false, true},
        {"pause", PlayState::Paused, true, false, true},
        {"game over", PlayState::GameOver, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly, without keys, so the rest of the game is the same on each screen.
        game.state = c.state;
        frame();
        if (c.panel) {
            expectPanelRows(canvas, c.threeLines, c.name);
        } else {
            // Without a banner the side wall must run unbroken through the middle of the window.
            const std::vector<Color> strip = testsupport::colorsIn(canvas, {0, 270, 10, 450});
            EXPECT_EQ(strip, std::vector<Color>(strip.size(), wall));
        }
        EXPECT_EQ(helpShown(canvas), c.help);
    }
}

TEST_F(DorvexDrawing, EveryScreenPaintsEveryPixelOverWhatTheLastFrameLeft)
{
    // The canvas is not cleared between frames, and the field is left out under the bricks and
    // the banner: nothing of an old frame may show through anywhere.
    constexpr Color stale = rgb(255, 0, 255);
    for (const PlayState state : {PlayState::Title, PlayState::Playing, PlayState::Paused, PlayState::GameOver}) {
        SCOPED_TRACE(static_cast<int>(state));
        // Built anew for each state, because the erase below shortens the wall.
        game.startLevel(8);
        // Opens a gap in the middle of the wall, where the field has to be painted again. The
        // layout needs at least 40 bricks for this range to be valid.
        game.bricks.erase(game.bricks.begin() + 30, game.bricks.begin() + 40);
        game.capsules = {{Item::Multi, 300, 350}};
        game.shots = {{200, 300}};
        game.state = state;
        canvas.fillRect(0, 0, canvasWidth, canvasHeight, stale);
        frame();
        const std::vector<Color> colors = testsupport::colorsIn(canvas, {0, 0, canvasWidth, canvasHeight});
        // A single leftover pixel is enough to fail.
        EXPECT_EQ(std::count(colors.begin(), colors.end(), stale), 0);
    }
}

TEST_F(DorvexDrawing, TheHudShowsTheNumbersAndTheRunningItemsTheirTimes)
{
    const platform::Rect scoreDigits{24, 16, 144, 40};
    const platform::Rect itemTimes{28, 680, 228, 696};
    frame();
    // Both areas are copied from the first frame, as the later frames overwrite the canvas.
    const std::vector<Color> zero = testsupport::colorsIn(canvas, scoreDigits);
    const std::vector<Color> noItems = testsupport::colorsIn(canvas, itemTimes);
    EXPECT_EQ(noItems, std::vector<Color>(noItems.size(), field));
    game.score = 1250;
    game.applyItem(Item::Wide);
    frame();
    EXPECT_NE(testsupport::colorsIn(canvas, scoreDigits), zero);
    const std::vector<Color> wide = testsupport::colorsIn(canvas, itemTimes);
    EXPECT_NE(wide, noItems);
    // Remaining seconds are rounded up, so the number differs from the one shown just after the
    // catch.
    game.wideLeft = 3.2;  // shows as 4
    frame();
    EXPECT_NE(testsupport::colorsIn(canvas, itemTimes), wide);
}

}  // namespace
}  // namespace dorvex
