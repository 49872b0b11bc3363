// Trundik's picture, pixel by pixel: the arena, its walls and the banners of every screen, built
// here with setPixel alone; a tank and a shell; and the parts that only text covers are taken
// from the frame itself.
#include <gtest/gtest.h>

#include <string>

#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/trundik/tests/trundik_fixture.h"
#include "games/trundik/trundik_arena.h"
#include "games/trundik/trundik_drawing.h"
#include "testing/image_check.h"

namespace trundik {
namespace {

using platform::Canvas;
using platform::rgb;
using testsupport::pixelsIn;

constexpr Color panelColor = rgb(16, 30, 20);
constexpr Color panelEdgeColor = rgb(150, 200, 120);

void fill(Canvas& c, const platform::Rect& r, Color color)
{
    for (const platform::Point p : pixelsIn(r)) c.setPixel(p.x, p.y, color);
}

// Copies the pixels of r from the frame: what only text or round shapes cover, checked apart.
void takeFrom(Canvas& c, const Canvas& frame, const platform::Rect& r)
{
    for (const platform::Point p : pixelsIn(r)) c.setPixel(p.x, p.y, frame.pixel(p.x, p.y));
}

// The frame without its texts, tanks and shells: the backdrop, the floor and its grid, the
// layout's walls (none on the title) and the arena's edge, and a banner over rows [top, bottom).
Canvas expectedArena(int layout, bool walls, int bannerTop, int bannerBottom)
{
    Canvas c(canvasWidth, canvasHeight);
    fill(c, {0, 0, canvasWidth, canvasHeight}, backdropColor);
    fill(c, {20, 50, 780, 580}, floorColor);
    for (int x = 60; x < 780; x += 40) fill(c, {x, 50, x + 1, 580}, floorLineColor);
    for (int y = 90; y < 580; y += 40) fill(c, {20, y, 780, y + 1}, floorLineColor);
    if (walls) {
        for (const Box& box : arenaWalls(layout).subspan(outerWallCount)) {
            const platform::Rect r{gamecore::toPixel(box.left), gamecore::toPixel(box.top), gamecore::toPixel(box.right),
                                   gamecore::toPixel(box.bottom)};
            fill(c, r, wallEdgeColor);
            fill(c, {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, wallColor);
        }
        fill(c, {18, 48, 782, 50}, wallEdgeColor);
        fill(c, {18, 580, 782, 582}, wallEdgeColor);
        fill(c, {18, 48, 20, 582}, wallEdgeColor);
        fill(c, {780, 48, 782, 582}, wallEdgeColor);
    }
    if (bannerBottom > bannerTop) {
        fill(c, {0, bannerTop, canvasWidth, bannerBottom}, panelColor);
        fill(c, {0, bannerTop, canvasWidth, bannerTop + 2}, panelEdgeColor);
        fill(c, {0, bannerBottom - 2, canvasWidth, bannerBottom}, panelEdgeColor);
    }
    return c;
}

class TrundikDrawing : public TrundikTest {
protected:
    const Canvas& frame()
    {
        game.draw(canvas);
        return canvas;
    }

    // What the HUD's texts and the key help cover, besides the arena's edge.
    void takeTexts(Canvas& expected) const
    {
        takeFrom(expected, canvas, {24, 8, 776, 44});
        takeFrom(expected, canvas, {0, 582, canvasWidth, 600});
    }
    void takeTanks(Canvas& expected) const
    {
        for (const Tank& tank : game.tanks) {
            const Box hull = hullOf(tank.centre);
            // The barrel reaches past the hull by up to barrelLength - tankHalf.
            takeFrom(expected, canvas,
                     {gamecore::toPixel(hull.left) - 8, gamecore::toPixel(hull.top) - 8,
                      gamecore::toPixel(hull.right) + 8, gamecore::toPixel(hull.bottom) + 8});
        }
    }

    gamecore::SharedFonts fonts;
    Canvas canvas{canvasWidth, canvasHeight};
};

TEST_F(TrundikDrawing, TheTitleIsTheEmptyFloorTheBannerAndTheChoice)
{
    frame();
    Canvas expected = expectedArena(0, false, 215, 385);
    takeFrom(expected, canvas, {0, 233, canvasWidth, 357});  // the banner's three lines
    const platform::Rect chosen = modeBox(Mode::onePlayer);
    const platform::Rect other = modeBox(Mode::twoPlayers);
    fill(expected, chosen, panelEdgeColor);
    // The other is a frame over the floor and its grid.
    fill(expected, {other.left, other.top, other.right, other.top + 2}, panelEdgeColor);
    fill(expected, {other.left, other.bottom - 2, other.right, other.bottom}, panelEdgeColor);
    fill(expected, {other.left, other.top, other.left + 2, other.bottom}, panelEdgeColor);
    fill(expected, {other.right - 2, other.top, other.right, other.bottom}, panelEdgeColor);
    takeFrom(expected, canvas, {chosen.left + 10, chosen.top + 4, chosen.right - 10, chosen.bottom - 4});
    takeFrom(expected, canvas, {other.left + 10, other.top + 4, other.right - 10, other.bottom - 4});
    takeFrom(expected, canvas, {0, 450, canvasWidth, 474});  // the line about the choice
    EXPECT_TRUE(testsupport::pixelsMatch(canvas, expected, "title"));
    // The choice's label is in the banner's fill on the chosen box, the accent on the other.
    EXPECT_TRUE(testsupport::paintedPixels(testsupport::crop(canvas, chosen), panelEdgeColor).size() > 20);
}

TEST_F(TrundikDrawing, PlayShowsEveryLayoutsWallsAndBothTanks)
{
    startPlaying(Mode::twoPlayers);
    for (int layout = 0; layout < layoutCount; ++layout) {
        game.layout = layout;
        frame();
        Canvas expected = expectedArena(layout, true, 0, 0);
        takeTexts(expected);
        takeTanks(expected);
        EXPECT_TRUE(testsupport::pixelsMatch(canvas, expected, "layout " + std::to_string(layout)));
    }
}

TEST_F(TrundikDrawing, PauseAndTheMatchsEndShowTheirBanners)
{
    startPlaying(Mode::onePlayer);
    press('P');
    frame();
    Canvas paused = expectedArena(0, true, 230, 370);
    takeTexts(paused);
    takeTanks(paused);
    // The banner covers the tanks' rows; its two lines lie between its edges.
    fill(paused, {0, 230, canvasWidth, 370}, panelColor);
    fill(paused, {0, 230, canvasWidth, 232}, panelEdgeColor);
    fill(paused, {0, 368, canvasWidth, 370}, panelEdgeColor);
    takeFrom(paused, canvas, {0, 248, canvasWidth, 340});
    EXPECT_TRUE(testsupport::pixelsMatch(canvas, paused, "pause"));

    press('P');
    game.tanks[0].points = winningPoints - 1;
    tankHit(1);
    frames(static_cast<int>(roundPause * 60) + 2);
    ASSERT_EQ(game.phase, Phase::matchOver);
    frame();
    Canvas over = expectedArena(game.layout, true, 215, 385);
    takeTexts(over);
    takeTanks(over);
    fill(over, {0, 215, canvasWidth, 385}, panelColor);
    fill(over, {0, 215, canvasWidth, 217}, panelEdgeColor);
    fill(over, {0, 383, canvasWidth, 385}, panelEdgeColor);
    takeFrom(over, canvas, {0, 233, canvasWidth, 357});
    EXPECT_TRUE(testsupport::pixelsMatch(canvas, over, "match over"));
}

// The round's result: a box over the middle of the arena in the scorer's colour.
TEST_F(TrundikDrawing, AHitShowsWhoScored)
{
    startPlaying(Mode::twoPlayers);
    tankHit(0);
    frame();
    EXPECT_EQ(canvas.pixel(300, 290), tankColors[1]);
    EXPECT_EQ(canvas.pixel(499, 339), tankColors[1]);
    EXPECT_EQ(canvas.pixel(303, 293), backdropColor);
    EXPECT_FALSE(testsupport::paintedPixels(testsupport::crop(canvas, {320, 295, 480, 335}), backdropColor).empty());
}

// A tank heading right at (40, 30) on a black canvas: the dark rim, the body, the barrel to the
// right as a plain bar, and the round turret over them.
TEST(TrundikShapes, ATankIsItsHullBarrelAndTurret)
{
    for (const bool wrecked : {false, true}) {
        SCOPED_TRACE(wrecked ? "wrecked" : "whole");
        Canvas actual(100, 60);
        Tank tank;
        tank.centre = {40, 30};
        drawTank(actual, tank, tankColors[0], wrecked);
        const Color body = wrecked ? rgb(70, 70, 66) : tankColors[0];
        const Color rim = gamecore::blendColor(body, 0, 0.55);
        const Color light = gamecore::blendColor(body, rgb(255, 255, 255), 0.35);
        Canvas expected = testsupport::expectedCanvas(
            100, 60, 0,
            {{pixelsIn({25, 15, 55, 45}), rim}, {pixelsIn({29, 19, 51, 41}), body}, {pixelsIn({40, 27, 62, 33}), light}});
        takeFrom(expected, actual, {31, 21, 50, 40});  // the turret's discs
        EXPECT_TRUE(testsupport::pixelsMatch(actual, expected, wrecked ? "wrecked" : "whole"));
        EXPECT_EQ(actual.pixel(40, 30), gamecore::blendColor(body, 0, 0.2));
        EXPECT_EQ(actual.pixel(40, 23), light);
    }
}

TEST(TrundikShapes, AShellIsASmallDiscInItsOwnersLightColour)
{
    Canvas actual(20, 20);
    Shell shell;
    shell.position = {10, 10};
    drawShell(actual, shell, tankColors[1]);
    const Color light = gamecore::blendColor(tankColors[1], rgb(255, 255, 255), 0.5);
    EXPECT_EQ(actual.pixel(10, 10), light);
    const testsupport::PixelSet painted = testsupport::paintedPixels(actual, 0);
    for (const platform::Point p : painted) {
        EXPECT_LE(std::abs(p.x - 10), 3);
        EXPECT_LE(std::abs(p.y - 10), 3);
        EXPECT_EQ(actual.pixel(p.x, p.y), light);
    }
    EXPECT_GE(painted.size(), 21u);
}

}  // namespace
}  // namespace trundik
