// Krollan's picture, read back pixel by pixel: the planet and the turret, the meteors, shots and
// flashes at their places, the display over the sky, and each screen's banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/krollan/krollan_drawing.h"
#include "games/krollan/tests/krollan_fixture.h"
#include "testing/image_check.h"

namespace krollan {
namespace {

using platform::Canvas;
using testsupport::crop;
using testsupport::pixelsMatch;

// Draws the fixture's game into a canvas in memory, with no window. A test sets the game's fields
// directly and then either probes single pixels, for shapes and edges, or paints what it expects
// onto titleFrame() and compares a cropped strip of the two pictures.
class KrollanDrawing : public KrollanTest {
protected:
    // The frame of the game as it is.
    Canvas frame()
    {
        Canvas canvas(canvasWidth, canvasHeight);
        game.draw(canvas);
        return canvas;
    }

    // The same scene on the title screen: the sky, its stars, the planet and BEST, and nothing
    // of a run's display. What a run adds is measured against it.
    Canvas titleFrame()
    {
        // Nothing but the state is switched, so the scene is drawn from the same fields as the
        // frame under test. It is put back before returning because callers go on to draw frame()
        // in the state they chose.
        const State was = game.state;
        game.state = State::title;
        Canvas canvas = frame();
        game.state = was;
        return canvas;
    }

    void drawText(Canvas& dc, const std::string& text, const platform::Rect& box, const platform::Font& font,
                  Color color, platform::TextFormat format)
    {
        // The tests pass the named layout boxes, so a comparison pins the text, font, colour and
        // alignment inside a box, not the box's own coordinates.
        gamecore::drawTextBox(dc, text, box.left, box.top, box.right, box.bottom, font, color, format);
    }

    // No test uses this by name. It is a member so that it lives as long as the test, in which the
    // shared font pointers are dereferenced.
    gamecore::SharedFonts fonts;
};

TEST_F(KrollanDrawing, ThePlanetHasANightSideALitSideAndAHighlight)
{
    startQuietRun();
    // Straight up puts the barrel and its dome at the top of the planet, clear of the points
    // probed below.
    game.direction = 270;
    const Canvas canvas = frame();
    EXPECT_EQ(canvas.pixel(360, 360), accentColor);
    // 40 right and 35 down of the centre (360, 390) is 53.2 px out, so still on the planet, whose
    // edge is at 56.
    EXPECT_EQ(canvas.pixel(400, 425), planetShadeColor) << "lower right, beyond the lit disc";
    EXPECT_EQ(canvas.pixel(338, 370), planetLightColor);
    EXPECT_EQ(canvas.pixel(360, 446), planetShadeColor) << "the bottom edge, 56 px down";
    EXPECT_EQ(canvas.pixel(360, 447), skyColor);
    // 58 px right of the centre, the same pixel that turns red in the rim test further down.
    EXPECT_EQ(canvas.pixel(418, 390), skyColor) << "no rim without a hit";
}

TEST_F(KrollanDrawing, TheTurretPointsItsWayWithItsMuzzle76PixelsOut)
{
    struct Case {
        const char* name;
        double direction;
        int muzzleX, muzzleY;  // a pixel just inside the barrel's end
        int beyondX, beyondY;  // and one just past it
    };
    // The two points of a case lie on either side of 76 px from the centre: for "right" 74 and 78
    // px out, for "down-right" 52 and 55 along both axes, which is 73.5 and 77.8 px. Since y grows
    // downwards, 90 degrees is down and angles run clockwise.
    const Case cases[] = {
        {"right", 0, 434, 390, 438, 390},
        {"down", 90, 360, 464, 360, 468},
        {"left", 180, 285, 390, 281, 390},
        {"up", 270, 360, 315, 360, 311},
        {"down-right", 45, 412, 442, 415, 445},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startQuietRun();
        game.direction = c.direction;
        const Canvas canvas = frame();
        EXPECT_EQ(canvas.pixel(c.muzzleX, c.muzzleY), turretColor);
        EXPECT_NE(canvas.pixel(c.beyondX, c.beyondY), turretColor);
        // The dome over the barrel's foot, on the surface.
        const Vec2 base = movedBy(planetCentre, unitVector(c.direction), planetRadius);
        // Passing planetRadius as movedBy's time turns the unit vector into a step of that many
        // pixels, from the centre to the surface. The casts cut the point down to a whole pixel.
        EXPECT_EQ(canvas.pixel(static_cast<int>(base.x), static_cast<int>(base.y)), turretColor);
    }
}

TEST_F(KrollanDrawing, AMeteorIsARockOfItsSizeWithTwoCraters)
{
    struct Case {
        MeteorSize size;
        int radius;
        int craterX, craterY;  // inside the first crater of look 0, 40 degrees round
    };
    // The crater points sit about 0.43 of the radius out, near 40 degrees: for the large rock 9
    // right and 8 down is 12.0 px of 28, for the small one 3 and 3 is 4.2 px of 10.
    for (const Case c : {Case{MeteorSize::large, 28, 159, 558}, Case{MeteorSize::medium, 18, 156, 555},
                         Case{MeteorSize::small, 10, 153, 553}}) {
        SCOPED_TRACE(c.radius);
        startQuietRun();
        game.meteors = {meteorAt(c.size, {150, 550}, {0, 0})};
        const Canvas canvas = frame();
        EXPECT_EQ(canvas.pixel(150, 550), rockColor);
        EXPECT_EQ(canvas.pixel(c.craterX, c.craterY), craterColor);
        // The edge is pinned to within a pixel either way: for the large rock x = 123 must be rock
        // and x = 121 sky, while 122, exactly one radius out, is left open.
        EXPECT_EQ(canvas.pixel(150 - c.radius + 1, 550), rockColor);
        EXPECT_EQ(canvas.pixel(150 - c.radius - 1, 550), skyColor);
        EXPECT_EQ(canvas.pixel(150, 550 - c.radius - 1), skyColor);
    }
}

TEST_F(KrollanDrawing, ShotsAreSmallAndBrightAndFlashesMeltIntoTheSky)
{
    startQuietRun();
    game.shots = {Shot{{600, 200}, {0, 0}}};
    // Two flashes of radius 10, one new and one 0.2 s old. The checks below take 0.2 s as half a
    // life, which makes a whole life 0.4 s.
    game.bursts = {Burst{{100, 600}, 10, 0}, Burst{{200, 600}, 10, 0.2}};
    const Canvas canvas = frame();
    EXPECT_EQ(canvas.pixel(600, 200), shotColor);
    EXPECT_EQ(canvas.pixel(603, 200), shotColor);
    EXPECT_EQ(canvas.pixel(605, 200), skyColor);
    EXPECT_EQ(canvas.pixel(100, 600), burstColor);
    // A new flash still fills the pixel 6 px out; at half its life, the disc below has already
    // given way to sky at 5 px.
    EXPECT_EQ(canvas.pixel(106, 600), burstColor);
    EXPECT_EQ(canvas.pixel(100, 611), skyColor);
    // Halfway through its life the flash has shrunk to half and is half faded; its sparks have
    // flown out to 10.5 px, between the diagonals and the axes.
    const Color half = gamecore::blendColor(burstColor, skyColor, 0.5);
    EXPECT_EQ(canvas.pixel(200, 600), half);
    EXPECT_EQ(canvas.pixel(205, 600), skyColor);
    // 10.5 px out at 22.5 degrees is 9.7 right and 4.0 down, so the spark's centre falls in pixel
    // (209, 604). At 247.5 degrees it is 4.0 left and 9.7 up.
    EXPECT_EQ(canvas.pixel(209, 604), half) << "the spark at 22.5 degrees";
    EXPECT_EQ(canvas.pixel(196, 590), half) << "the spark at 247.5 degrees";
    // 11 px out on the axis, in the gap between two sparks.
    EXPECT_EQ(canvas.pixel(211, 600), skyColor);
}

TEST_F(KrollanDrawing, AHitLightsThePlanetsRimRedAndItFades)
{
    struct Case {
        double flash;
        double strength;
    };
    // The strength is the flash time left over 0.35 s: 0.175 / 0.35 gives 0.5.
    for (const Case c : {Case{0.35, 1}, Case{0.175, 0.5}}) {
        SCOPED_TRACE(c.flash);
        startQuietRun();
        game.direction = 270;
        game.planetFlash = c.flash;
        const Canvas canvas = frame();
        // The blend starts from the sky, so full strength gives hitFlashColor itself and half
        // strength a colour midway.
        const Color rim = gamecore::blendColor(skyColor, hitFlashColor, c.strength);
        EXPECT_EQ(canvas.pixel(418, 390), rim);
        // The probes are 58, 60 and 62 px from the centre: the rim covers the first two and is
        // gone by the third. They are the same for both strengths, so the rim fades in colour
        // without getting narrower.
        EXPECT_EQ(canvas.pixel(360, 450), rim);
        EXPECT_EQ(canvas.pixel(360, 452), skyColor);
        EXPECT_EQ(canvas.pixel(360, 360), accentColor);
    }
}

// The shield bar as the test expects it: its frame, and the share of startShield filled inside.
void paintShieldBar(Canvas& dc, int filledWidth, Color fill)
{
    // The frame is a line one pixel wide round a box of 140 by 14 px, from (370, 34) to (509, 47).
    for (int x = 370; x < 510; ++x) {
        dc.setPixel(x, 34, shieldFrameColor);
        dc.setPixel(x, 47, shieldFrameColor);
    }
    for (int y = 34; y < 48; ++y) {
        dc.setPixel(370, y, shieldFrameColor);
        dc.setPixel(509, y, shieldFrameColor);
    }
    // The fill starts two pixels in, which leaves a gap of one pixel that keeps the background
    // already on the canvas. A full 136 px ends at x = 507, before the gap at 508 and the frame at
    // 509; a width of 0 paints nothing.
    for (int y = 36; y < 46; ++y) {
        for (int x = 372; x < 372 + filledWidth; ++x) dc.setPixel(x, y, fill);
    }
}

TEST_F(KrollanDrawing, TheDisplayShowsScoreWaveShieldAndBestOverTheSky)
{
    struct Case {
        const char* name;
        int shield;
        int filled;  // of the bar's 136 px
        Color fill;
    };
    // The width is the shield's share of 100 times 136 px, cut down to whole pixels and capped at
    // the full bar: 20 gives 27.2, so 27, and 30 gives 40.8, so 40 and not 41. The fill is red at
    // 20 and back to the accent colour at 30.
    const Case cases[] = {
        {"full", 100, 136, accentColor},
        {"earned beyond the start", 130, 136, accentColor},
        {"half", 50, 68, accentColor},
        {"low, in red", 20, 27, hitFlashColor},
        {"just above the red", 30, 40, accentColor},
        {"empty", 0, 0, hitFlashColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startQuietRun();
        game.waveClock = 3;
        game.score = 4210;
        game.wave = 7;
        game.best = 99999;
        game.shield = c.shield;
        using namespace platform;
        // Taken after the fields are set, so BEST is already in this picture with the same value
        // and is not painted again below.
        Canvas expected = titleFrame();
        drawText(expected, "SCORE", scoreLabelBox, *gamecore::fontSmall, labelColor, textLeft | textTop);
        drawText(expected, "4210", scoreValueBox, *gamecore::fontMedium, valueColor, textLeft | textVCenter);
        drawText(expected, "WAVE", waveLabelBox, *gamecore::fontSmall, labelColor, textLeft | textTop);
        drawText(expected, "7", waveValueBox, *gamecore::fontMedium, valueColor, textLeft | textVCenter);
        drawText(expected, "SHIELD", shieldLabelBox, *gamecore::fontSmall, labelColor, textLeft | textTop);
        paintShieldBar(expected, c.filled, c.fill);
        // The number has no cap, unlike the bar: a shield of 130 shows a full bar beside "130".
        drawText(expected, std::to_string(c.shield), shieldValueBox, *gamecore::fontSmall, valueColor,
                 textLeft | textVCenter);
        // The title's own banner starts at row 275, so the top 60 rows of the title frame are free
        // of it and can serve as the background.
        const platform::Rect top{0, 0, 720, 60};
        EXPECT_TRUE(pixelsMatch(crop(frame(), top), crop(expected, top), c.name));
    }
}

// Whether c could be the sky or one of its stars: every channel between the two colours.
bool skyOrStar(Color c)
{
    // Takes its two ends in either order, so it does not matter which colour is the brighter in a
    // channel.
    const auto between = [](int v, int a, int b) { return std::min(a, b) <= v && v <= std::max(a, b); };
    return between(platform::redOf(c), platform::redOf(skyColor), platform::redOf(starColor)) &&
           between(platform::greenOf(c), platform::greenOf(skyColor), platform::greenOf(starColor)) &&
           between(platform::blueOf(c), platform::blueOf(skyColor), platform::blueOf(starColor));
}

TEST_F(KrollanDrawing, TheTitleShowsTheBestAloneAtTheTopRight)
{
    game.best = 321;
    // A score the title must not show: drawn anywhere in the top strip it would fail the
    // sky-or-star check.
    game.score = 999;
    const Canvas actual = frame();
    Canvas text(720, 60);
    // Plain sky without stars, so that whatever differs from skyColor on this canvas belongs to
    // the text.
    text.fillRect(0, 0, 720, 60, skyColor);
    using namespace platform;
    drawText(text, "BEST", bestLabelBox, *gamecore::fontSmall, labelColor, textRight | textTop);
    drawText(text, "321", bestValueBox, *gamecore::fontMedium, valueColor, textRight | textVCenter);
    // The text's pixels exactly; around them, nothing but the sky and its stars.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 720; ++x) {
            if (text.pixel(x, y) != skyColor) {
                // ASSERT stops at the first wrong pixel; EXPECT could report up to 43,200 of them.
                ASSERT_EQ(actual.pixel(x, y), text.pixel(x, y)) << x << "," << y;
            } else {
                ASSERT_TRUE(skyOrStar(actual.pixel(x, y))) << x << "," << y;
            }
        }
    }
}

TEST_F(KrollanDrawing, TheKeysShowAlongTheBottomOnlyDuringARun)
{
    startQuietRun();
    game.waveClock = 3;
    const platform::Rect bottom{0, 680, 720, 720};
    Canvas expected = titleFrame();
    drawText(expected, "← → / マウス：砲台    Space / Enter / クリック：発射    P 一時停止    R リスタート", helpBox,
             *gamecore::fontSmall, helpColor, platform::textCenter | platform::textVCenter);
    EXPECT_TRUE(pixelsMatch(crop(frame(), bottom), crop(expected, bottom), "playing"));
    game.state = State::paused;
    // The title frame stands for a strip without the key help, so matching it shows that the help
    // is gone while paused. titleFrame() puts the state back to paused when it is done.
    EXPECT_TRUE(pixelsMatch(crop(frame(), bottom), crop(titleFrame(), bottom), "paused"));
}

TEST_F(KrollanDrawing, AWaveIsAnnouncedUntilItBegins)
{
    struct Case {
        const char* name;
        State state;
        double waveClock;
        bool shown;
    };
    // The sign of the clock decides: below 0 the wave is still to come, even by 0.01 s, and at
    // exactly 0 it has begun. -2 is where the clock starts after a cleared wave.
    const Case cases[] = {
        {"just cleared", State::playing, -2, true},
        {"a moment before it begins", State::playing, -0.01, true},
        {"paused before it begins", State::paused, -1, true},
        {"under way", State::playing, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startQuietRun();
        game.wave = 12;
        game.state = c.state;
        game.waveClock = c.waveClock;
        Canvas expected = titleFrame();
        if (c.shown) {
            drawText(expected, "WAVE 12", waveBannerBox, *gamecore::fontLarge, accentColor,
                     platform::textCenter | platform::textVCenter);
        }
        // waveBannerBox has to stay clear of rows 275 to 444: the expected picture is a title
        // frame, which carries the title's panel there.
        EXPECT_TRUE(pixelsMatch(crop(frame(), waveBannerBox), crop(expected, waveBannerBox), c.name));
    }
}

TEST_F(KrollanDrawing, EachScreenHasItsBanner)
{
    struct Case {
        const char* name;
        State state;
        bool newBest;
        const char *title, *detail, *extra;
        int top, bottom;
    };
    // The pause has no third line, so its panel is 140 px high instead of 170. Both are centred on
    // row 360.
    const Case cases[] = {
        {"title", State::title, false, "KROLLAN", "Enter / Space / クリックでスタート",
         "砲台を回して隕石を撃ち落とし、惑星を守ろう！", 275, 445},
        {"pause", State::paused, false, "PAUSE", "P キーで再開", "", 290, 430},
        {"game over", State::gameOver, false, "GAME OVER", "WAVE 4   スコア 345   BEST 500", "Enter / Space でもう一度",
         275, 445},
        {"game over with a new best", State::gameOver, true, "GAME OVER", "WAVE 4   スコア 345   BEST 500   NEW BEST!",
         "Enter / Space でもう一度", 275, 445},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.state = c.state;
        game.wave = 4;
        game.score = 345;
        game.best = 500;
        // The last case sets the flag although the best of 500 is above the score of 345: the
        // drawing goes by the flag and does not compare the numbers.
        game.newBest = c.newBest;
        // An empty canvas is enough here because the panel must cover its rows from edge to edge;
        // a pixel it left open would show the scene in one picture and not in the other.
        Canvas expected(720, 720);
        gamecore::drawOverlayPanel(expected, c.title, c.detail, c.extra, panelColors);
        const platform::Rect banner{0, c.top, 720, c.bottom};
        const Canvas actual = frame();
        EXPECT_TRUE(pixelsMatch(crop(actual, banner), crop(expected, banner), c.name));
        // The rows just above and just below the panel must be free of the accent colour that
        // marks its edge, which pins its height from outside.
        EXPECT_NE(actual.pixel(5, c.top - 1), accentColor);
        EXPECT_NE(actual.pixel(5, c.bottom), accentColor);
    }
    game.state = State::playing;
    const Canvas playing = frame();
    // Rows 250 to 459 take in both panel heights with a margin, in the column where the edge line
    // is looked for above.
    for (int y = 250; y < 460; ++y) ASSERT_NE(playing.pixel(5, y), accentColor) << "a banner during a run, row " << y;
}

TEST_F(KrollanDrawing, DrawingChangesNoState)
{
    game.newGame();
    // Play with Space pressed at each frame first, so that the drawing has a run in progress to
    // work through and not an empty sky.
    for (int i = 0; i < 600; ++i) {
        game.onKeyDown(platform::keys::space, false);
        game.update(frame60);
    }
    // A full copy taken before the drawing, as the yardstick for the fields compared below.
    const Krollan before = game;
    frame();
    // A drawing that took numbers from the game's generator would change which meteors come next.
    EXPECT_EQ(game.rng, before.rng);
    EXPECT_EQ(game.clock, before.clock);
    EXPECT_EQ(game.meteors.size(), before.meteors.size());
    EXPECT_EQ(game.shots.size(), before.shots.size());
    EXPECT_EQ(game.bursts.size(), before.bursts.size());
    EXPECT_EQ(game.direction, before.direction);
}

}  // namespace
}  // namespace krollan
