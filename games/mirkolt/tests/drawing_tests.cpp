// Mirkolt's picture read back pixel by pixel: the light's rings and the remembered cells, walls at
// the brighter side's level, the exit, flasks and ghosts only where they are seen, the blinking
// lantern, the numbers at the top and the banner of each screen.
#include <cmath>
#include <string>

#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/mirkolt/mirkolt_drawing.h"
#include "games/mirkolt/tests/mirkolt_fixture.h"
#include "testing/image_check.h"

namespace mirkolt {
namespace {

using platform::Canvas;
using testsupport::pixelsIn;

// Row-major index into game.seen, the order the game itself uses: with 21 columns, (2, 1) is 1 *
// 21 + 2 = 23. It checks no range, so c has to lie inside the maze.
int cellIndex(Cell c) { return c.y * columns + c.x; }

// The base class is the game's friend, so a test can set private fields by hand. The pattern is to
// set the state, call frame(), then read canvas. No time passes in between unless a test calls
// frames().
class MirkoltDrawing : public MirkoltTest {
protected:
    // A run in play on a maze with every inner wall open, so that the cells show nothing but
    // their floors; the player stands on (10, 7), nothing has been seen yet, no ghost, no flask,
    // and the exit lies in a corner no test lights.
    MirkoltDrawing()
    {
        // This has to come first: it lays out a whole floor with ghosts, flasks and lit cells, and
        // the lines below replace those. Called later, it would undo them.
        newGame();
        gamecore::Random rng(1);
        // 10000 is more than the 20 * 15 + 21 * 14 = 594 inner walls, so all of them open and the
        // seed above makes no difference to the result.
        game.maze = buildMaze(rng, 10000);
        // No heading and no progress put the lantern exactly on the centre of its cell, so
        // distances to other cells in the same row are multiples of 32 px.
        game.player = {{10, 7}, std::nullopt, 0};
        // Laying out the floor has already marked the cells round the start as seen. Without this
        // they would show up as remembered.
        game.seen.fill(false);
        game.ghosts.clear();
        game.flasks.clear();
        game.exit = {0, 0};
    }

    // Draws without updating, so seen, oil and the untouchable time stay as the test set them. The
    // reference is to the one shared canvas: the next frame() overwrites it, and a test that needs
    // the old picture has to copy it.
    const Canvas& frame()
    {
        game.draw(canvas);
        return canvas;
    }

    // The pixel in the middle of cell c's upper-left quarter: clear of walls, items and the lantern.
    Color floorOf(Cell c) const { return canvas.pixel(mazeLeft + c.x * cellSize + 8, mazeTop + c.y * cellSize + 8); }

    gamecore::SharedFonts fonts;
    // One canvas serves all the frames of a test, so draw has to repaint whatever the last frame
    // left. The loops below that move an exit or open a wall depend on that.
    Canvas canvas{canvasWidth, canvasHeight};
};

// The radius is cut into four equal rings, numbered 4 at the lantern down to 1 at the edge. With a
// radius of 200 each is 50 px wide, so 49.9 is still level 4 and 50 is already 3.
TEST(MirkoltLight, FourRingsOfEqualWidthThenTheRememberedOrTheNight)
{
    struct Case {
        double distance, radius;
        bool seen;
        int level;
    };
    // A distance equal to the radius still counts as level 1, where plain division into rings
    // would give 4 - 4 = 0. The row at 150 is seen as well as lit and gives 1: light goes before
    // memory. Beyond the radius, seen alone decides.
    for (const Case c : {Case{0, 200, false, 4}, Case{49.9, 200, false, 4}, Case{50, 200, false, 3},
                         Case{100, 200, false, 2}, Case{150, 200, true, 1}, Case{200, 200, false, 1},
                         Case{200.01, 200, true, rememberedLevel}, Case{200.01, 200, false, unseenLevel},
                         Case{39.9, 40, false, 1}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(lightLevel(c.distance, c.radius, c.seen), c.level);
    }
    // The colours: the night, the remembered colour, then rings up to the full colour.
    EXPECT_EQ(floorColor(unseenLevel), nightColor);
    EXPECT_EQ(floorColor(rememberedLevel), rememberedFloor);
    EXPECT_EQ(wallColor(rememberedLevel), rememberedWall);
    EXPECT_EQ(floorColor(lightRings), litFloor);
    EXPECT_EQ(wallColor(lightRings), litWall);
    // The outermost ring is already 0.4 of the way from night to the full colour, so the edge of
    // the light stands out from the dark.
    EXPECT_EQ(floorColor(1), gamecore::blendColor(nightColor, litFloor, 0.4));
    // Items have no remembered colour of their own as floors and walls do; theirs is mixed, a
    // quarter of the way from the night.
    EXPECT_EQ(shade(exitColor, rememberedLevel), gamecore::blendColor(nightColor, exitColor, 0.25));
}

// Every cell's inside, all of it, in its level's floor colour: the rings round the lantern, what
// the light left behind, and the night.
TEST_F(MirkoltDrawing, EachCellIsOnePlainFillAtItsLevel)
{
    // The rings are 30 px wide here. A neighbour 32 px off is already in the second ring, three
    // cells off (96 px) is in the outermost, and four cells off (128 px) is dark.
    game.oil = 50;  // a light of 120 px
    // Column 2 is at least 8 * 32 = 256 px from the lantern, out of reach of the light, so these
    // cells can only show as remembered.
    for (int y = 0; y < rows; ++y) game.seen[static_cast<std::size_t>(cellIndex({2, y}))] = true;
    frame();
    // Starting from a copy of the drawn picture leaves walls, numbers and the lantern's own cell
    // out of the comparison: only the pixels painted over below can differ.
    Canvas expected = canvas;
    const Position lantern = game.playerPosition();
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const Cell c{x, y};
            if (c == game.player.cell) continue;
            // One level for the whole cell, taken at its centre. A cell the edge of the light cuts
            // through is therefore still a single flat colour.
            const int level = lightLevel(distance(centreOf(c), lantern), 120, game.seen[cellIndex(c)]);
            const int left = mazeLeft + x * cellSize;
            const int top = mazeTop + y * cellSize;
            // Inside the band of the walls, which reach 2 px into a cell.
            for (const platform::Point p : pixelsIn({left + 2, top + 2, left + 30, top + 30})) {
                expected.setPixel(p.x, p.y, floorColor(level));
            }
        }
    }
    EXPECT_TRUE(testsupport::pixelsMatch(canvas, expected, "cells"));
    // The loop skipped the lantern's cell, so its floor is checked here. These three lines also
    // name the colours outright, without going through lightLevel and floorColor as the expected
    // picture does.
    EXPECT_EQ(floorOf({10, 7}), litFloor);
    EXPECT_EQ(floorOf({2, 0}), rememberedFloor);
    EXPECT_EQ(floorOf({20, 14}), nightColor);
}

// Each row is drawn twice: with the wall closed, to check its colour, and with it opened, to check
// that the two floors meet with no line left between them.
TEST_F(MirkoltDrawing, AWallTakesTheLevelOfItsBrighterSideAndOnlySeenCellsHaveWalls)
{
    struct Case {
        const char* name;
        Cell a;  // the wall between a and the cell right of it
        bool aSeen, bSeen;
        int level;
    };
    // With 100 oil the light reaches 200 px: (11, 7) is in the brightest ring, (12, 7) in the
    // next, (16, 7) in the outermost and (17, 7) beyond it.
    const Case cases[] = {
        {"lit and lit", {11, 7}, false, false, lightRings},
        {"lit and remembered", {16, 7}, false, true, lightLevel(cellSize * 6, 200, true)},
        {"remembered and unseen", {17, 7}, true, false, rememberedLevel},
        {"unseen on both sides", {18, 7}, false, false, unseenLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.seen.fill(false);
        const Cell b{c.a.x + 1, c.a.y};
        game.seen[static_cast<std::size_t>(cellIndex(c.a))] = c.aSeen;
        game.seen[static_cast<std::size_t>(cellIndex(b))] = c.bSeen;
        // A new maze has all its walls closed. It also shuts the wall the previous row opened, so
        // it must come before the frame.
        game.maze = Maze{};
        frame();
        // The line between them, 4 px wide and 36 long with the posts at its ends.
        const int line = mazeLeft + b.x * cellSize;
        const int top = mazeTop + c.a.y * cellSize;
        // The 28 rows between the posts. The posts are shared with the neighbouring walls and may
        // take a brighter level from them, so they stay out of the comparison.
        const platform::Rect wall{line - 2, top + 2, line + 2, top + 30};
        const Canvas expected = testsupport::expectedCanvas(4, 28, wallColor(c.level));
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, wall), expected, c.name));
        // Opened, the floors meet across it.
        game.maze.open(c.a, Direction::right);
        frame();
        // Cell b begins exactly at line, so line - 1 is a's last column. Each side must show its
        // own floor, which differs when the two cells are at different levels.
        EXPECT_EQ(canvas.pixel(line - 1, top + 16), floorOf(c.a));
        EXPECT_EQ(canvas.pixel(line, top + 16), floorOf(b));
    }
}

TEST_F(MirkoltDrawing, TheOuterWallShowsWhereItsCellIsSeen)
{
    // In the corner the lantern lights two stretches of the outer wall, while the other two
    // corners checked are 448 and 640 px away, beyond its 200 px.
    game.player = {{0, 0}, std::nullopt, 0};
    game.oil = 100;
    // The fixture's exit is at (0, 0), now under the lantern, so it moves to the opposite corner.
    game.exit = {20, 14};
    frame();
    // The outer wall straddles the maze's edge, 2 px on either side. On the left it covers
    // mazeLeft - 2 to mazeLeft + 1, which is why mazeLeft - 3 below is night again.
    EXPECT_EQ(canvas.pixel(mazeLeft - 1, mazeTop + 16), wallColor(lightRings)) << "left of (0, 0)";
    EXPECT_EQ(canvas.pixel(mazeLeft + 16, mazeTop - 2), wallColor(lightRings)) << "above (0, 0)";
    EXPECT_EQ(canvas.pixel(mazeLeft - 2, mazeBottom - 16), nightColor) << "left of (0, 14), unseen";
    EXPECT_EQ(canvas.pixel(mazeRight + 1, mazeTop + 16), nightColor) << "right of (20, 0), unseen";
    EXPECT_EQ(canvas.pixel(mazeLeft - 3, mazeTop + 16), nightColor) << "the wall is 4 px thick";
}

// The stairs and the flask at the level of their cells, and nothing of them in the dark.
TEST_F(MirkoltDrawing, TheExitAndTheFlasksShowWhereTheirCellsAreSeen)
{
    struct Case {
        const char* name;
        Cell cell;
        bool seen;
        int level;
    };
    game.oil = 100;
    // With rings of 50 px, (11, 7) is 32 px off and at level 4, and (15, 7) is 160 px off and at
    // level 1. The other two are about 302 and 329 px away, so their seen flag decides.
    const Case cases[] = {
        {"in the brightest ring", {11, 7}, false, lightRings},
        {"in the outer ring", {15, 7}, false, 1},
        {"remembered", {18, 2}, true, rememberedLevel},
        {"in the dark", {19, 12}, false, unseenLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.seen.fill(false);
        game.seen[static_cast<std::size_t>(cellIndex(c.cell))] = c.seen;
        const int x = mazeLeft + c.cell.x * cellSize;
        const int y = mazeTop + c.cell.y * cellSize;

        // The exit and the flask are drawn in separate frames on the same cell, so neither can
        // cover the pixels read for the other. In the second the exit waits in the dark at (0, 0).
        game.exit = c.cell;
        game.flasks.clear();
        frame();
        const Color stairs = c.level == unseenLevel ? nightColor : shade(exitColor, c.level);
        EXPECT_EQ(canvas.pixel(x + 8, y + 22), stairs) << "the lowest stair";
        EXPECT_EQ(canvas.pixel(x + 20, y + 10), stairs) << "the top stair";
        // Floor above the lowest stair, at the same height as the top one, shows that the shape
        // rises to the right and is not a filled block.
        EXPECT_EQ(canvas.pixel(x + 8, y + 10), floorColor(c.level)) << "above the lowest stair";

        game.exit = {0, 0};
        game.flasks = {c.cell};
        frame();
        const Color flask = c.level == unseenLevel ? nightColor : shade(flaskColor, c.level);
        EXPECT_EQ(canvas.pixel(x + 16, y + 8), flask) << "the neck";
        EXPECT_EQ(canvas.pixel(x + 15, y + 18), flask) << "the body";
        EXPECT_EQ(canvas.pixel(x + 11, y + 8), floorColor(c.level)) << "beside the neck";
    }
}

// Unlike the exit and flasks, a ghost leaves nothing behind in a remembered cell: it is drawn by
// its own distance from the lantern, and not at all beyond the light.
TEST_F(MirkoltDrawing, GhostsAreSeenOnlyInTheLightAndFadeWithItsRings)
{
    game.oil = 100;
    const Position lantern = game.playerPosition();
    struct Case {
        const char* name;
        double offset;  // px right of the lantern
        int level;
    };
    // With rings of 50 px, 30 falls in level 4, 110 in level 2 and 199 in level 1. At 201 the
    // ghost is out of the light, yet it floats over cell (16, 7), whose centre is 192 px off and
    // so still lit.
    for (const Case c : {Case{"close", 30, lightRings}, Case{"in the third ring", 110, 2},
                         Case{"at the edge", 199, 1}, Case{"just out of the light", 201, unseenLevel}}) {
        SCOPED_TRACE(c.name);
        // Every cell is seen, so a ghost drawn by its cell's level would still show at 201 px.
        // That is the mistake the last case would catch.
        game.seen.fill(true);
        const Position at{lantern.x + c.offset, lantern.y};
        game.ghosts = {{at, at}};
        frame();
        const int x = gamecore::toPixel(at.x);
        const int y = gamecore::toPixel(at.y);
        const Color body = canvas.pixel(x, y + 6);
        if (c.level == unseenLevel) {
            EXPECT_NE(body, shade(ghostColor, 1));
            // Both points lie on plain floor of the outermost ring, in cells (16, 7) and (16, 8),
            // so they match unless an eye is drawn on the upper one.
            EXPECT_EQ(canvas.pixel(x - 4, y - 3), canvas.pixel(x - 4, y + 20)) << "no eyes";
        } else {
            EXPECT_EQ(body, shade(ghostColor, c.level));
            // The eyes keep their full colour in every ring; only the body fades.
            EXPECT_EQ(canvas.pixel(x - 4, y - 3), ghostEyes);
            EXPECT_EQ(canvas.pixel(x + 5, y - 3), ghostEyes);
            EXPECT_EQ(canvas.pixel(x, y - 11), shade(ghostColor, c.level)) << "the top of the head";
        }
    }
}

TEST_F(MirkoltDrawing, TheLanternBlinksWhileThePlayerIsUntouchable)
{
    const Position at = game.playerPosition();
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    struct Case {
        double untouchable;
        bool shown;
    };
    // The samples sit in the middle of tenths of a second: hidden at 0.95 and 0.15, shown at 0.85
    // and 0.05. The second thus begins with the lantern gone and ends with it back.
    for (const Case c : {Case{0, true}, Case{0.95, false}, Case{0.85, true}, Case{0.15, false}, Case{0.05, true}}) {
        SCOPED_TRACE(c.untouchable);
        game.untouchable = c.untouchable;
        frame();
        EXPECT_EQ(canvas.pixel(x, y) == lanternCore, c.shown);
        EXPECT_EQ(canvas.pixel(x + 6, y) == lanternColor, c.shown);
    }
}

TEST_F(MirkoltDrawing, TheTopShowsTheOilAsABarAndRoundedUpAndTheFloorScoreAndBest)
{
    struct Case {
        double oil;
        const char* oilText;
        int barPixels;  // of 198
    };
    // The bar rounds to the nearest pixel, the number up. 12.2 oil gives 198 * 0.122 = 24.2, so 24
    // pixels, beside "13"; 0.3 gives 0.59, so 1 pixel, beside "1". A "0" therefore means the oil
    // is really gone.
    for (const Case c : {Case{100, "100", 198}, Case{12.2, "13", 24}, Case{0.3, "1", 1}, Case{0, "0", 0}}) {
        SCOPED_TRACE(c.oil);
        game.oil = c.oil;
        game.floor = 7;
        game.score = 4321;
        game.best = 98765;
        frame();
        int filled = 0;
        for (int x = 33; x < 231; ++x) filled += canvas.pixel(x, 40) == litWall ? 1 : 0;
        EXPECT_EQ(filled, c.barPixels);
        // The count alone would also accept a bar filled from the right, so the first pixel is
        // checked too.
        EXPECT_EQ(canvas.pixel(33, 40) == litWall, c.barPixels > 0) << "filled from the left";

        // The strip ends at mazeTop - 2, where the outer wall's upper band begins.
        Canvas expected = testsupport::expectedCanvas(canvasWidth, mazeTop - 2, nightColor);
        using namespace platform;
        const auto stat = [&](int x, const char* label, const std::string& value) {
            gamecore::drawTextBox(expected, label, x, 8, x + 120, 24, *gamecore::fontSmall, rgb(170, 160, 185),
                                  textLeft | textTop);
            gamecore::drawTextBox(expected, value, x, 24, x + 120, 56, *gamecore::fontMedium, rgb(245, 238, 230),
                                  textLeft | textVCenter);
        };
        // No value under this label: the bar takes that place, and the number stands to its right
        // at 244.
        stat(32, "OIL", "");
        gamecore::drawTextBox(expected, c.oilText, 244, 24, 324, 56, *gamecore::fontMedium, rgb(245, 238, 230),
                              textLeft | textVCenter);
        stat(340, "FLOOR", "7");
        stat(460, "SCORE", "4321");
        stat(600, "BEST", "98765");
        // Everything but the bar, whose pixels are counted above.
        const platform::Rect texts{240, 0, canvasWidth, mazeTop - 2};
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, texts), testsupport::crop(expected, texts),
                                             "numbers"));
        // Left of 240 only the rows above the bar are compared, for the label.
        const platform::Rect label{0, 0, 240, 30};
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, label), testsupport::crop(expected, label),
                                             "oil label"));
    }
}

TEST_F(MirkoltDrawing, EachScreenHasItsBannerAndPlayItsKeyHelp)
{
    // A null title stands for no banner at all, and detail and extra are then null as well. An
    // empty extra is a banner without its third line.
    struct Case {
        const char* name;
        LanternState state;
        bool newBest;
        const char *title, *detail, *extra;
        bool help;
    };
    const Case cases[] = {
        {"title", LanternState::Title, false, "MIRKOLT", "Enter / Space でスタート", "油が尽きる前に幽霊をかわして出口へ",
         false},
        {"play", LanternState::Playing, false, nullptr, nullptr, nullptr, true},
        {"pause", LanternState::Paused, false, "PAUSE", "P / Esc で再開", "", true},
        {"game over", LanternState::GameOver, false, "GAME OVER", "FLOOR 3   SCORE 345   BEST 500",
         "Enter / Space でもう一度", false},
        {"game over with a new best", LanternState::GameOver, true, "GAME OVER",
         "FLOOR 3   SCORE 345   BEST 500   NEW BEST!", "Enter / Space でもう一度", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is set directly, without the moves that lead to it, so nothing is saved and
        // newBest keeps the value given here.
        game.state = c.state;
        game.floor = 3;
        game.score = 345;
        game.best = 500;
        game.newBest = c.newBest;
        game.oil = 100;
        frame();
        if (c.title) {
            Canvas expected(canvasWidth, canvasHeight);
            gamecore::drawOverlayPanel(expected, c.title, c.detail, c.extra,
                                       {platform::rgb(26, 20, 38), litWall, platform::rgb(255, 214, 150),
                                        platform::rgb(200, 188, 176)});
            // The panel's rows depend on whether there is a third line. Reading extra[0] is sound
            // because a row with a title also has an extra, if only an empty one.
            const gamecore::PanelRows rowsOf = gamecore::overlayPanelRows(canvasHeight, c.extra[0] != '\0');
            const platform::Rect banner{0, rowsOf.top, canvasWidth, rowsOf.bottom};
            EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, banner), testsupport::crop(expected, banner),
                                                 c.name));
            EXPECT_NE(canvas.pixel(5, rowsOf.top - 1), litWall);
        } else {
            // A banner spans the full width, so one column is enough to find it. ASSERT stops at
            // the first hit and spares a failure for every row.
            for (int y = mazeTop; y < mazeBottom; ++y) ASSERT_NE(canvas.pixel(5, y), litWall) << "a banner in play";
        }
        Canvas help = testsupport::expectedCanvas(canvasWidth, canvasHeight, nightColor);
        gamecore::drawTextBox(help, "矢印 / W A S D で移動    P / Esc で一時停止    R でやり直し", 0, mazeBottom + 4,
                              canvasWidth, canvasHeight, *gamecore::fontSmall, platform::rgb(140, 132, 160),
                              platform::textCenter | platform::textVCenter);
        // Starts 2 px below the maze, past the outer wall's lower band. Without the help the strip
        // has to be plain night.
        const platform::Rect below{0, mazeBottom + 2, canvasWidth, canvasHeight};
        const Canvas expectedBelow =
            c.help ? testsupport::crop(help, below)
                   : testsupport::expectedCanvas(below.right - below.left, below.bottom - below.top, nightColor);
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, below), expectedBelow, std::string(c.name) + " help"));
    }
}

TEST_F(MirkoltDrawing, DrawingChangesNoState)
{
    game.oil = 70;
    game.ghosts = {{{300, 300}, {400, 300}}};
    game.flasks = {{3, 3}};
    // Half a second of play first, so that the comparison starts from a state the game reached by
    // itself.
    frames(30);
    const Mirkolt before = game;
    frame();
    // A random number taken while drawing would make the game depend on how often it is painted,
    // and a fixed seed would no longer repeat a run.
    EXPECT_EQ(game.rng, before.rng);
    EXPECT_EQ(game.seen, before.seen);
    EXPECT_EQ(game.oil, before.oil);
    EXPECT_EQ(game.player.cell, before.player.cell);
    EXPECT_EQ(game.ghosts[0].at, before.ghosts[0].at);
}

}  // namespace
}  // namespace mirkolt
