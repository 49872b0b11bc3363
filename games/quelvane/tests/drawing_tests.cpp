// Quelvane's picture, read back pixel by pixel: the sky, the banners of each screen, the held
// ring fading into the sky, the stars, the ship, and the lines that come and go with the state.
#include <cmath>
#include <numbers>
#include <string>

#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/quelvane/quelvane_drawing.h"
#include "games/quelvane/tests/quelvane_fixture.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;
using platform::rgb;

constexpr double pi = std::numbers::pi;

// The ring of the hand-made home planet, 64 about (240, 560), reaches x 176 to 304 and y 496 to
// 624; everything else on the canvas the tests look at lies clear of it.
const Planet home = fixedPlanet(0, 240, 560);

class QuelvaneDrawing : public QuelvaneTest {
protected:
    const Canvas& frame()
    {
        game.draw(canvas);
        return canvas;
    }

    // A column clear of every far star and of every text: right of the numbers at the top.
    static int clearColumn()
    {
        for (int x = 479; x > 464; --x) {
            bool clear = true;
            for (int k = 0; k < 70; ++k) {
                const int star = (37 + 131 * k) % canvasWidth;
                if (star == x || star + 1 == x) clear = false;
            }
            if (clear) return x;
        }
        return -1;
    }

    // The column x of the sky alone, with the banner's rows in its own colour.
    static Canvas skyColumn(gamecore::PanelRows banner)
    {
        Canvas column(1, canvasHeight);
        for (int y = 0; y < canvasHeight; ++y) column.setPixel(0, y, skyColor(y));
        for (int y = banner.top; y < banner.bottom; ++y) column.setPixel(0, y, panelColor);
        // Its edges are two rows each.
        for (int edge = 0; edge < 2 && banner.bottom > banner.top; ++edge) {
            column.setPixel(0, banner.top + edge, accentColor);
            column.setPixel(0, banner.bottom - 1 - edge, accentColor);
        }
        return column;
    }

    gamecore::SharedFonts fonts;
    Canvas canvas{canvasWidth, canvasHeight};
};

TEST_F(QuelvaneDrawing, EachScreenIsTheSkyWithItsBannerAcrossIt)
{
    const int x = clearColumn();
    ASSERT_GE(x, 0);
    const struct {
        const char* name;
        QuelvaneState state;
        gamecore::PanelRows banner;
    } cases[] = {
        {"title", QuelvaneState::Title, gamecore::overlayPanelRows(canvasHeight, true)},
        {"play", QuelvaneState::Playing, {0, 0}},
        {"pause", QuelvaneState::Paused, gamecore::overlayPanelRows(canvasHeight, false)},
        {"game over", QuelvaneState::GameOver, gamecore::overlayPanelRows(canvasHeight, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playOn({home, farAway(1)}, pi);
        game.state = c.state;
        frame();
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, {x, 0, x + 1, canvasHeight}),
                                             skyColumn(c.banner), std::string("sky column, ") + c.name));
    }
}

TEST_F(QuelvaneDrawing, TheHeldRingFadesFromTheAccentIntoTheSkyOverTheHold)
{
    // The ring's first dot is the 3 x 3 square about (304, 560).
    const Color sky = skyColor(560);
    const struct {
        double held;
        Color expected;
    } cases[] = {
        {0, accentColor},
        {1.25, gamecore::blendColor(accentColor, sky, 0.25)},
        {2.5, gamecore::blendColor(accentColor, sky, 0.5)},
        {4.99, gamecore::blendColor(accentColor, sky, 4.99 / 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        playOn({home, fixedPlanet(1, 240, 300), farAway(2)}, pi);
        game.ship.held = c.held;
        frame();
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, {303, 559, 306, 562}),
                                             testsupport::expectedCanvas(3, 3, c.expected), "held ring's dot"));
        // The other planet's ring stays dim: its first dot about (304, 300).
        EXPECT_EQ(canvas.pixel(304, 300), idleRingColor);
    }
    EXPECT_EQ(heldRingColor(holdTime, sky), sky) << "gone into the sky as the hold ends";
}

TEST_F(QuelvaneDrawing, AStarShowsUntilItIsTaken)
{
    playOn({home, farAway(1)}, pi);
    game.stars = {{{100, 300}, false}};
    frame();
    EXPECT_EQ(canvas.pixel(100, 300), starColor);
    EXPECT_EQ(canvas.pixel(100, 294), starColor) << "its upper point";
    EXPECT_EQ(canvas.pixel(106, 306), skyColor(306)) << "between its points";
    game.stars[0].taken = true;
    frame();
    EXPECT_EQ(canvas.pixel(100, 300), skyColor(300));
}

TEST_F(QuelvaneDrawing, TheShipFliesWhereItIsAndIsGoneWhenTheRunEnds)
{
    playOn({home, farAway(1)}, pi);
    press();
    game.update(0.2);  // from (176, 560) straight up: at (176, 488), below where banners lie
    frame();
    EXPECT_EQ(canvas.pixel(176, 488), shipColor);
    EXPECT_EQ(canvas.pixel(176, 493), skyColor(493)) << "the notch in its tail";
    EXPECT_EQ(canvas.pixel(176, 482), shipColor) << "its nose";
    EXPECT_EQ(canvas.pixel(172, 493), shipColor) << "the left of its tail";
    game.state = QuelvaneState::GameOver;
    frame();
    EXPECT_EQ(canvas.pixel(176, 488), skyColor(488));
}

TEST_F(QuelvaneDrawing, TheKeyHelpShowsInPlayAndPauseOnly)
{
    const Canvas sky = [] {
        Canvas band(canvasWidth, 22);
        for (int y = 0; y < 22; ++y) band.fillRect(0, y, canvasWidth, y + 1, skyColor(694 + y));
        return band;
    }();
    const auto bandIsSky = [&] {
        const Canvas band = testsupport::crop(canvas, {0, 694, canvasWidth, 716});
        // Far stars may lie in it: only count text, which is not sky and not a far star.
        int text = 0;
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < canvasWidth; ++x) {
                const Color c = band.pixel(x, y);
                if (c != sky.pixel(x, y) && c != rgb(70, 90, 130)) ++text;
            }
        }
        return text == 0;
    };
    for (const QuelvaneState state :
         {QuelvaneState::Title, QuelvaneState::Playing, QuelvaneState::Paused, QuelvaneState::GameOver}) {
        SCOPED_TRACE(static_cast<int>(state));
        playOn({home, farAway(1)}, pi);
        game.state = state;
        frame();
        const bool shown = state == QuelvaneState::Playing || state == QuelvaneState::Paused;
        EXPECT_EQ(!bandIsSky(), shown);
    }
}

TEST_F(QuelvaneDrawing, TheGameOverBannerSaysNewBestOnlyWhenTheBestWasBeaten)
{
    playOn({home, farAway(1)}, pi);
    game.state = QuelvaneState::GameOver;
    game.score = 40;
    game.best = 40;
    game.newBest = false;
    const Canvas plain = frame();
    game.newBest = true;
    const Canvas beaten = frame();
    // The banner's three lines: the headline, the summary, the way to start again. Only the
    // summary's row differs.
    const gamecore::PanelRows rows = gamecore::overlayPanelRows(canvasHeight, true);
    bool summaryDiffers = false;
    for (int y = 0; y < canvasHeight; ++y) {
        const bool same = testsupport::colorsIn(plain, {0, y, canvasWidth, y + 1}) ==
                          testsupport::colorsIn(beaten, {0, y, canvasWidth, y + 1});
        if (!same) {
            summaryDiffers = true;
            ASSERT_GT(y, rows.top + 60) << "below the headline";
            ASSERT_LT(y, rows.bottom - 50) << "above the last line";
        }
    }
    EXPECT_TRUE(summaryDiffers);
}

}  // namespace
