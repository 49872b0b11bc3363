// Fizzarn's picture, read back pixel by pixel: the field and the banners of each screen, a
// bubble, a blast as it grows and where it reaches over the wall, and the crosshair.
#include <string>

#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/fizzarn/fizzarn_drawing.h"
#include "games/fizzarn/tests/fizzarn_fixture.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;

class FizzarnDrawing : public FizzarnTest {
protected:
    const Canvas& frame()
    {
        game.draw(canvas);
        return canvas;
    }

    gamecore::SharedFonts fonts;
    Canvas canvas{canvasWidth, canvasHeight};
};

// Column 710, right of the field: the background, the banner where there is one, nothing else.
// Column 19 is the field's left wall.
TEST_F(FizzarnDrawing, EachScreenIsTheFieldInItsFrameWithItsBannerAcrossIt)
{
    const struct {
        const char* name;
        FizzarnState state;
        gamecore::PanelRows banner;
    } cases[] = {
        {"title", FizzarnState::Title, gamecore::overlayPanelRows(canvasHeight, true)},
        {"play", FizzarnState::Playing, {0, 0}},
        {"pause", FizzarnState::Paused, gamecore::overlayPanelRows(canvasHeight, false)},
        {"game over", FizzarnState::GameOver, gamecore::overlayPanelRows(canvasHeight, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playWith({});
        game.state = c.state;
        frame();
        Canvas expected(2, canvasHeight);
        for (int y = 0; y < canvasHeight; ++y) {
            const bool walled = y >= fieldTop - fieldEdge && y < fieldBottom + fieldEdge;
            const bool field = y >= fieldTop && y < fieldBottom;
            expected.setPixel(0, y, backgroundColor);
            expected.setPixel(1, y, field ? fieldColor : walled ? fieldEdgeColor : backgroundColor);
            if (y >= c.banner.top && y < c.banner.bottom) {
                const bool edge = y < c.banner.top + 2 || y >= c.banner.bottom - 2;
                expected.setPixel(0, y, edge ? accentColor : panelColor);
                expected.setPixel(1, y, edge ? accentColor : panelColor);
            }
        }
        Canvas actual(2, canvasHeight);
        for (int y = 0; y < canvasHeight; ++y) {
            actual.setPixel(0, y, canvas.pixel(710, y));
            actual.setPixel(1, y, canvas.pixel(fieldLeft + 200, y) == fieldEdgeColor ? fieldEdgeColor
                                                                                      : canvas.pixel(fieldLeft - 1, y));
        }
        // Column 19 is the left wall inside the frame's rows; column 220 shows the field there.
        for (int y = static_cast<int>(fieldTop); y < fieldBottom; ++y) {
            if (y < c.banner.top || y >= c.banner.bottom) actual.setPixel(1, y, canvas.pixel(220, y));
        }
        EXPECT_TRUE(testsupport::pixelsMatch(actual, expected, std::string("columns, ") + c.name));
    }
}

// Drawn about the whole pixel nearest its centre with its radius rounded to whole pixels, and
// its shine a disc of radius 3 a third of the way up and to the left.
TEST_F(FizzarnDrawing, ABubbleIsItsDiscWithAShine)
{
    const struct {
        const char* name;
        double x, y, radius;
    } cases[] = {{"whole", 300, 300, 10}, {"rounded", 300.4, 299.6, 10.4}, {"rounded up", 299.5, 300.49, 9.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playWith({bubbleAt(c.x, c.y, {}, c.radius)});
        frame();
        Canvas expected(40, 40);
        expected.fillRect(0, 0, 40, 40, fieldColor);
        gamecore::fillEllipse(expected, 10, 10, 30, 30, game.bubbles[0].color);
        gamecore::fillEllipse(expected, 13, 13, 19, 19,
                              gamecore::blendColor(game.bubbles[0].color, platform::rgb(255, 255, 255), 0.55));
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, {280, 280, 320, 320}), expected,
                                             std::string("bubble ") + c.name));
    }
}

TEST_F(FizzarnDrawing, ABlastGrowsAsItAgesWithItsHeartInTheMiddle)
{
    const struct {
        double age;
        bool reaches30;  // whether the pixel 30 px right of the centre is the blast's
        bool heart;      // whether it has grown enough for its heart of radius 10
    } cases[] = {{0.1, false, false}, {0.3, true, true}, {1.0, true, true}, {1.55, false, true}, {1.6, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        playWith({});
        game.blasts = {{{300, 300}, c.age, 2, blastColor(2)}};
        game.phase = Phase::chain;
        frame();
        const Color glow = gamecore::blendColor(blastColor(2), fieldColor, 0.45);
        EXPECT_EQ(canvas.pixel(330, 300), c.reaches30 ? glow : fieldColor);
        EXPECT_EQ(canvas.pixel(300, 300), c.heart ? blastColor(2) : glow);
        if (c.heart) {
            EXPECT_EQ(canvas.pixel(310, 300), blastColor(2));
            EXPECT_EQ(canvas.pixel(311, 300), glow);
        }
    }
    EXPECT_NE(blastColor(0), blastColor(1)) << "each step of the chain in a colour of its own";
}

TEST_F(FizzarnDrawing, ABlastReachesNoFurtherThanTheFieldsWalls)
{
    playWith({});
    game.blasts = {{{50, 300}, 1.0, 1, blastColor(1)}};
    game.phase = Phase::chain;
    frame();
    const Color glow = gamecore::blendColor(blastColor(1), fieldColor, 0.45);
    EXPECT_EQ(canvas.pixel(21, 300), glow);
    EXPECT_EQ(canvas.pixel(19, 300), fieldEdgeColor);
    EXPECT_EQ(canvas.pixel(5, 300), backgroundColor);
}

TEST_F(FizzarnDrawing, TheCrosshairShowsWhileAimingOnly)
{
    playWith({});
    game.onMouseMove(400, 300);
    frame();
    EXPECT_EQ(canvas.pixel(408, 300), crosshairColor);
    EXPECT_EQ(canvas.pixel(400, 292), crosshairColor);
    EXPECT_EQ(canvas.pixel(400, 300), fieldColor) << "its open middle";
    game.onKeyDown(platform::keys::space, false);
    game.blasts.clear();
    frame();
    EXPECT_EQ(canvas.pixel(408, 300), fieldColor);
}

}  // namespace
