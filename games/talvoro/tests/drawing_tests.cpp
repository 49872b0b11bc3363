// Talvoro's picture, read back pixel by pixel at the coordinates its layout fixes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/talvoro/tests/talvoro_fixture.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;
using platform::Color;
using platform::rgb;
using testsupport::pixelsIn;

// Both colours go into the overlay panel that EachScreenHasItsBanner expects. The edge colour also
// serves as a probe: at column 5 it tells whether a banner is there.
constexpr Color panelColor = rgb(25, 30, 60);
constexpr Color edgeColor = rgb(120, 130, 180);

// Column 20 is clear of every star, and of every cloud at the heights and clock these tests use,
// so that down it there is nothing but the sky and the ground.
constexpr int clearColumn = 20;

// The two ends of the sky's gradient. Stars, clouds and the PERFECT outline are expected to blend
// from bottom, whatever row they are on, and float texts to blend towards top.
struct SkyColors {
    Color top, bottom;
};

// The sky at camera height cameraY, from its day, dusk and night colours.
SkyColors expectedSky(double cameraY)
{
    // One stage of the sky is 2600 px of climb: p is 0 at day, 1 at dusk and 2 at night, so a
    // camera at 1300 is halfway through the first stage.
    const double p = cameraY / 2600;
    if (p < 1) {
        // At p = 0.5 the top comes to (80, 110, 185), halfway between the day and dusk colours.
        return {gamecore::blendColor(rgb(90, 160, 230), rgb(70, 60, 140), p),
                gamecore::blendColor(rgb(190, 225, 250), rgb(240, 150, 110), p)};
    }
    // Capped, so that from cameraY 5200 upwards the sky stays at its night colours and no channel
    // falls further.
    const double t = std::min(p - 1, 1.0);
    // The second argument is how much the channel loses by night, not its night value. The cast
    // truncates: at t = 0.5 red goes from 70 to 70 - 32.5 = 37.5, which becomes 37.
    const auto channel = [t](double from, double drop) { return static_cast<int>(from - drop * t); };
    return {rgb(channel(70, 65), channel(60, 55), channel(140, 120)),
            rgb(channel(240, 210), channel(150, 130), channel(110, 50))};
}

// The gradient is 32 flat bands, not a blend for each row. Integer division puts the band edges at
// 21, 43 and so on, so band 0 is rows 0 to 20 and band 1 is rows 21 to 42. Dividing by 31 gives
// the last band the bottom colour itself.
Color skyOfRow(const SkyColors& sky, int y)
{
    for (int i = 0; i < 32; ++i) {
        if (y < 700 * (i + 1) / 32) return gamecore::blendColor(sky.top, sky.bottom, i / 31.0);
    }
    // Reached only for rows from 700 down, since the last band ends at 700 * 32 / 32.
    return 0;
}

// A game in progress on an empty scene: no tower, the slider out of the way on the right, no
// score yet; tests put in what they look at.
class TalvoroDrawing : public TalvoroTest {
protected:
    // The state is set directly instead of starting a game, which would put a base block in the
    // tower. Playing is also the state that shows no banner over the scene.
    TalvoroDrawing()
    {
        game.state = StackState::Playing;
        game.slideX = 300;
    }

    // Every call draws into the fixture's one canvas, so the returned reference shows the latest
    // frame; what is needed from an earlier one has to be taken out first.
    const Canvas& frame()
    {
        game.draw(canvas);
        return canvas;
    }

    // The sky alone, as it should be behind the scene at the game's camera height.
    Canvas skyPicture() const
    {
        // Holds neither ground, stars nor clouds, so it can be compared with a frame only in
        // regions that are free of them.
        Canvas sky(480, 700);
        const SkyColors colors = expectedSky(game.cameraY);
        for (int y = 0; y < 700; ++y) sky.fillRect(0, y, 480, y + 1, skyOfRow(colors, y));
        return sky;
    }

    // Lives as long as the fixture, because the expected pictures dereference the gamecore font
    // pointers without a check.
    gamecore::SharedFonts fonts;
    Canvas canvas{480, 700};
};

// Blocks are drawn straight onto a small canvas here, without a game or camera, so that the
// coordinates passed in are the ones that get rounded.
TEST_F(TalvoroDrawing, ABlockIsShadedBandsWithARowOfWindows)
{
    struct Case {
        const char* name;
        double x, y, width;
        int left, top, right, bottom;  // the rounded box
        int windows;
    };
    // Each edge is rounded on its own, not the width: x -0.5 with width 40 runs from -1 to 40 and
    // so covers 41 columns. The 18 and 19 px cases stand on either side of the step to the first
    // window, which takes columns 8 to 13 of the block and at 19 px leaves five to its right.
    const Case cases[] = {
        {"a full block", 20, 10, 220, 20, 10, 240, 36, 13},
        {"18 px wide", 20.4, 10.4, 18, 20, 10, 38, 36, 0},
        {"19 px wide", 20, 10, 19, 20, 10, 39, 36, 1},
        {"halves round away from zero", -0.5, 9.5, 40, -1, 10, 40, 36, 2},
        {"a negative half makes it 27 rows high", 20, -0.5, 40, 20, -1, 60, 26, 2},
    };
    const Color color = rgb(200, 120, 60);
    const Color dark = gamecore::blendColor(color, rgb(0, 0, 0), 0.25);
    const Color light = gamecore::blendColor(color, white, 0.45);
    const Color window = gamecore::blendColor(color, rgb(40, 40, 70), 0.45);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas actual(260, 50);
        drawBlock(actual, c.x, c.y, c.width, color);
        testsupport::PixelSet windows;
        for (int i = 0; i < c.windows; ++i) {
            const int x0 = c.left + 8 + 16 * i;
            const testsupport::PixelSet one = pixelsIn({x0, c.top + 9, x0 + 6, c.top + 16});
            windows.insert(one.begin(), one.end());
        }
        // Later layers cover earlier ones, so their order matters: dark fills the box, the plain
        // colour leaves it only the last four rows, light takes the first four, and the windows go
        // on top. For the full block that is light on rows 10 to 13, colour on 14 to 31 and dark
        // on 32 to 35.
        const Canvas expected = testsupport::expectedCanvas(
            260, 50, 0,
            {{pixelsIn({c.left, c.top, c.right, c.bottom}), dark},
             {pixelsIn({c.left, c.top, c.right, c.bottom - 4}), color},
             {pixelsIn({c.left, c.top, c.right, c.top + 4}), light},
             {windows, window}});
        EXPECT_TRUE(testsupport::pixelsMatch(actual, expected, c.name));
    }
}

TEST_F(TalvoroDrawing, ABlockWhoseRoundedEdgesMeetDrawsNothingAtAll)
{
    // The left edge 10.5 rounds to 11, and so do the right edges 10.5, 10.9 and 11.4. A width of 1
    // would reach 11.5, which rounds to 12 and gives one column.
    for (const double width : {0.0, 0.4, 0.9}) {
        SCOPED_TRACE(width);
        Canvas actual(40, 40);
        drawBlock(actual, 10.5, 5, width, rgb(200, 120, 60));  // left 11, right 11
        EXPECT_TRUE(testsupport::paintedPixels(actual, 0).empty());
    }
}

TEST_F(TalvoroDrawing, TheSkyTurnsFromDayThroughDuskToNight)
{
    struct Case {
        const char* name;
        double cameraY;
        Color top, bottom;
    };
    const Case cases[] = {
        {"day", 0, rgb(90, 160, 230), rgb(190, 225, 250)},
        {"halfway to dusk", 1300, rgb(80, 110, 185), rgb(215, 187, 180)},
        {"dusk", 2600, rgb(70, 60, 140), rgb(240, 150, 110)},
        {"halfway to night", 3900, rgb(37, 32, 80), rgb(135, 85, 85)},
        {"night", 5200, rgb(5, 5, 20), rgb(30, 20, 60)},
        {"beyond night", 9000, rgb(5, 5, 20), rgb(30, 20, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.cameraY = c.cameraY;
        const SkyColors sky = expectedSky(c.cameraY);
        // The helper is held against the written-out colours before it is used to judge the frame,
        // so that an error in its formula cannot pass unnoticed.
        ASSERT_EQ(sky.top, c.top);
        ASSERT_EQ(sky.bottom, c.bottom);
        frame();
        // With the camera on the ground the grass starts at row 610. The other heights here have
        // sunk the ground out of the window, so there the sky is checked down to the last row.
        const int lastSkyRow = c.cameraY == 0 ? 609 : 699;
        for (int y = 0; y <= lastSkyRow; ++y) ASSERT_EQ(canvas.pixel(clearColumn, y), skyOfRow(sky, y)) << "row " << y;
    }
    // The two formulas meet at dusk: a hair below it no channel is more than its truncation off.
    game.cameraY = 2600;
    // At exactly 2600 p is 1, which takes the second formula with t = 0; the frame a hair lower
    // takes the first. The colours of this frame are read out before the next one is drawn over
    // it.
    const auto atDusk = testsupport::colorsIn(frame(), {clearColumn, 0, clearColumn + 1, 700});
    game.cameraY = 2600 - 1e-9;
    const auto belowDusk = testsupport::colorsIn(frame(), {clearColumn, 0, clearColumn + 1, 700});
    for (std::size_t y = 0; y < atDusk.size(); ++y) {
        SCOPED_TRACE(y);
        // A channel that rises towards dusk can come out one short just before it: the bottom's
        // red climbs from 190 to 240 and may be cut to 239.
        EXPECT_LE(std::abs(platform::redOf(atDusk[y]) - platform::redOf(belowDusk[y])), 1);
        EXPECT_LE(std::abs(platform::greenOf(atDusk[y]) - platform::greenOf(belowDusk[y])), 1);
        EXPECT_LE(std::abs(platform::blueOf(atDusk[y]) - platform::blueOf(belowDusk[y])), 1);
    }
}

TEST_F(TalvoroDrawing, StarsFadeInAboveSevenTenthsOfTheFirstStageAndTwinkle)
{
    // Star 0 is at x 31 and y trunc(0.2 cameraY) mod 700; it shines with the strength
    // clamp(p - 0.7, 0, 1) times its twinkle 0.6 + 0.4 sin(3 clock).
    struct Case {
        const char* name;
        double cameraY, clock;
        int y;
        double twinkle;  // 0: no star
    };
    const double pi = 3.141592653589793;
    // The rows follow from a fifth of the camera height: 5200 gives 1040, less 700 is 340. Another
    // 3500 px moves the star by 700 rows, one full wrap, and so back to 340. The clocks put the
    // sine at 0, 1 and -1, for twinkles of 0.6, 1 and 0.2.
    const Case cases[] = {
        {"at 0.7 none yet", 1820, 0, 364, 0},
        {"at 0.8 a faint one", 2080, 0, 416, 0.6},
        {"at 2 in full, at the top of its twinkle", 5200, pi / 6, 340, 1},
        {"at 2 in full, at the bottom of its twinkle", 5200, pi / 2, 340, 0.2},
        {"slid down and wrapped round", 5200 + 3500, pi / 6, 340, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.cameraY = c.cameraY;
        game.clock = c.clock;
        frame();
        const SkyColors sky = expectedSky(c.cameraY);
        // 1820 / 2600 rounds to the same double as 0.7, so the strength in the first case is
        // exactly 0 and not a tiny remainder. At 2080 it is 0.1.
        const double strength = std::clamp(c.cameraY / 2600 - 0.7, 0.0, 1.0);
        const double brightness = strength * (0.6 + 0.4 * std::sin(3 * c.clock));
        // Checks the table's twinkle against the formula; where the strength is 0 both sides are
        // 0.
        EXPECT_NEAR(brightness, std::min(1.0, c.cameraY / 2600 - 0.7) * c.twinkle, 1e-9);
        // A star blends from the sky's bottom colour, not from that of its row. One drawn at
        // brightness 0 would therefore leave a visible spot, so without strength none may be drawn
        // at all.
        const Color expected = strength > 0 ? gamecore::blendColor(sky.bottom, white, brightness) : skyOfRow(sky, c.y);
        EXPECT_EQ(canvas.pixel(31, c.y), expected);
        // The shape of a disc of radius 1.3 about the star's centre.
        Canvas disc(480, 700);
        gamecore::fillDisc(disc, 31, c.y, 1.3, white);
        // The square of seven by seven reaches past the disc on every side, so a star that is too
        // large or off its centre fails as well.
        for (int y = c.y - 3; y <= c.y + 3; ++y) {
            for (int x = 28; x <= 34; ++x) {
                const bool inDisc = disc.pixel(x, y) == white;
                EXPECT_EQ(canvas.pixel(x, y), inDisc ? expected : skyOfRow(sky, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(TalvoroDrawing, CloudsThinOutAndAreGoneFromOnePointFour)
{
    // At p = 1.3 cloud 7 has its body in the box (431, 499, 521, 529) at clock 0.
    struct Case {
        const char* name;
        double cameraY;
        bool cloud;
    };
    // The strength falls to nothing between the two heights: 0.1 at 3380, which makes a blend of
    // 0.06 towards white, and 0 at 3640.
    for (const Case c : {Case{"p = 1.3", 3380, true}, Case{"p = 1.4", 3640, false}}) {
        SCOPED_TRACE(c.name);
        game.cameraY = c.cameraY;
        frame();
        const SkyColors sky = expectedSky(c.cameraY);
        const double strength = 1.4 - c.cameraY / 2600;
        const Color cloud = gamecore::blendColor(sky.bottom, white, 0.6 * strength);
        EXPECT_EQ(canvas.pixel(467, 514), c.cloud ? cloud : skyOfRow(sky, 514));
        // Four columns left of the body's edge at 431, on its middle row, there must be plain sky.
        EXPECT_EQ(canvas.pixel(427, 514), skyOfRow(sky, 514));
    }
}

TEST_F(TalvoroDrawing, TheGroundSinksWithTheCameraAndGoesAtRow700)
{
    struct Case {
        double cameraY;
        int grassTop;  // 700: no ground
    };
    // The grass top is 610 plus the camera height, rounded: 660.5 gives 661, 699.4 gives 699 and
    // leaves one row of grass, and 699.5 gives 700, just outside the window.
    for (const Case c : {Case{0, 610}, Case{50.5, 661}, Case{89.4, 699}, Case{89.5, 700}}) {
        SCOPED_TRACE(c.cameraY);
        game.cameraY = c.cameraY;
        frame();
        const SkyColors sky = expectedSky(c.cameraY);
        // Starts one row above the grass to catch ground that is drawn too high. With the grass
        // top at 700 that leaves row 699 alone, which must be sky.
        for (int y = c.grassTop - 1; y < 700; ++y) {
            // The colours override one another from the bottom up: earth, then the lighter six
            // rows of grass, then the sky above them.
            Color expected = rgb(70, 140, 80);
            if (y < c.grassTop + 6) expected = rgb(100, 180, 100);
            if (y < c.grassTop) expected = skyOfRow(sky, y);
            ASSERT_EQ(canvas.pixel(clearColumn, y), expected) << "row " << y;
        }
    }
}

TEST_F(TalvoroDrawing, TowerLevelsStandOnTheGroundAndMoveWithTheCamera)
{
    // The first three blocks are centred in the 480 px window, which the check to their right
    // relies on. The fourth runs from 200 to 200.3, and both edges round to 200.
    game.tower = {{130, 220, rgb(200, 100, 100)}, {140, 200, rgb(100, 200, 100)}, {150, 180, rgb(100, 100, 200)},
                  {200, 0.3, rgb(100, 100, 100)}};
    game.cameraY = 10.5;
    frame();
    const SkyColors sky = expectedSky(10.5);
    // Level i's top edge is at 610 - 26 (i + 1) + 10.5, rounded half away from zero.
    struct Case {
        int level;
        int left, top;
        Color color;
    };
    // Level 0 has its top at 610 - 26 + 10.5 = 594.5, so 595; the levels above follow at 568.5 and
    // 542.5.
    for (const Case c : {Case{0, 130, 595, rgb(200, 100, 100)}, Case{1, 140, 569, rgb(100, 200, 100)},
                         Case{2, 150, 543, rgb(100, 100, 200)}}) {
        SCOPED_TRACE(c.level);
        const Color light = gamecore::blendColor(c.color, white, 0.45);
        EXPECT_EQ(canvas.pixel(c.left, c.top), light);
        EXPECT_EQ(canvas.pixel(c.left, c.top + 4), c.color);
        EXPECT_EQ(canvas.pixel(c.left - 1, c.top + 4), skyOfRow(sky, c.top + 4));
        // For a centred block 480 - left is the first column past its right edge: 480 - 130 = 350
        // = 130 + 220.
        EXPECT_EQ(canvas.pixel(480 - c.left, c.top + 4), skyOfRow(sky, c.top + 4)) << "right of the block";
        EXPECT_EQ(canvas.pixel(c.left, c.top + 25), gamecore::blendColor(c.color, rgb(0, 0, 0), 0.25));
    }
    // Level 3 is too narrow to show: its rows are sky all across.
    for (int x = 0; x < 480; ++x) ASSERT_EQ(canvas.pixel(x, 530), skyOfRow(sky, 530)) << x;
}

TEST_F(TalvoroDrawing, ThePerfectOutlineSpreadsAndFadesIntoTheSky)
{
    // The top block of a one-level tower: box (130, 584, 350, 610).
    struct Case {
        double flash;
        int pad;
    };
    // The pads fit 6 + 10 (1 - flash), rounded: at 0.25 that is 13.5, so 14.
    for (const Case c : {Case{1, 6}, Case{0.5, 11}, Case{0.25, 14}, Case{0, 0}}) {
        SCOPED_TRACE(c.flash);
        // The outline does not depend on a running game: a miss soon after a PERFECT leaves its
        // flash to fade on the game-over screen.
        for (StackState state : {StackState::Playing, StackState::GameOver}) {
            game.tower = {{130, 220, rgb(200, 100, 100)}};
            game.state = state;
            // The slider's rows 558 to 583 cross those of the outline's upper edge, so it is moved
            // right, clear of the probes down column 240.
            game.slideX = 330;
            game.perfectFlash = c.flash;
            frame();
            const SkyColors sky = expectedSky(0);
            const Color pen = gamecore::blendColor(sky.bottom, white, c.flash);
            const int left = 130 - c.pad;
            const int top = 584 - c.pad;
            if (c.pad == 0) {
                EXPECT_EQ(canvas.pixel(122, 590), skyOfRow(sky, 590)) << "no outline without a flash";
                continue;
            }
            // The line is two pixels thick with sky on both sides. At pad 6 columns 124 and 125
            // are pen, while 123 and 126 are sky.
            EXPECT_EQ(canvas.pixel(left - 1, 597), skyOfRow(sky, 597));
            EXPECT_EQ(canvas.pixel(left, 597), pen);
            EXPECT_EQ(canvas.pixel(left + 1, 597), pen);
            EXPECT_EQ(canvas.pixel(left + 2, 597), skyOfRow(sky, 597));
            EXPECT_EQ(canvas.pixel(240, top - 1), skyOfRow(sky, top - 1));
            EXPECT_EQ(canvas.pixel(240, top), pen);
            EXPECT_EQ(canvas.pixel(240, top + 1), pen);
            EXPECT_EQ(canvas.pixel(350 + c.pad - 1, 597), pen);
            EXPECT_EQ(canvas.pixel(350 + c.pad, 597), skyOfRow(sky, 597));
        }
    }
}

TEST_F(TalvoroDrawing, TheSliderShowsOnlyDuringAGameAndFallingPiecesAlways)
{
    struct Case {
        StackState state;
        bool slider;
    };
    for (const Case c : {Case{StackState::Title, false}, Case{StackState::Playing, true},
                         Case{StackState::Paused, true}, Case{StackState::GameOver, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        game.state = c.state;
        game.tower = {{130, 220, rgb(200, 100, 100)}};
        // The slider's rows 558..583 and the piece's 100..125 are clear of every banner.
        game.slideX = 40;
        game.slideWidth = 100;
        game.slideColor = rgb(10, 200, 30);
        game.pieces = {{300, 100, 50, 0, 0, rgb(30, 10, 200)}};
        frame();
        // Column 60 falls between two windows of the slider, which take columns 48 to 53 and 64 to
        // 69 on this row, so the pixel shows the plain block colour. Column 320 does the same for
        // the falling piece.
        EXPECT_EQ(canvas.pixel(60, 570) == rgb(10, 200, 30), c.slider);
        EXPECT_EQ(canvas.pixel(320, 110), rgb(30, 10, 200));
    }
}

// The top of the window, rows 0 to 120, at p = 0 with nothing but the sky behind the texts.
Canvas expectedTopRows(const std::vector<std::pair<std::string, int>>& texts, Canvas sky)
{
    // The number picks box, font and colour. The texts go onto a copy of the sky, so that the
    // comparison covers the pixels around the letters too.
    for (const auto& [text, which] : texts) {
        using namespace platform;
        switch (which) {
        case 0:  // the score and its shadow
            // The shadow is the same box moved by 2 px both ways, and it has to come first so that
            // the white score lies over it.
            gamecore::drawTextBox(sky, text, 2, 26, 482, 92, *gamecore::fontTitle, rgb(0, 0, 0),
                                  textCenter | textVCenter);
            gamecore::drawTextBox(sky, text, 0, 24, 480, 90, *gamecore::fontTitle, rgb(255, 255, 255),
                                  textCenter | textVCenter);
            break;
        case 1:
            gamecore::drawTextBox(sky, text, 0, 8, 468, 30, *gamecore::fontSmall, rgb(255, 255, 255),
                                  textRight | textTop);
            break;
        case 2:
            gamecore::drawTextBox(sky, text, 0, 92, 480, 116, *gamecore::fontSmall, rgb(255, 245, 170),
                                  textCenter | textTop);
            break;
        }
    }
    return testsupport::crop(sky, {0, 0, 480, 120});
}

TEST_F(TalvoroDrawing, TheDisplayShowsScoreBestAndStreakByState)
{
    struct Case {
        const char* name;
        StackState state;
        int score, best, streak;
        std::vector<std::pair<std::string, int>> texts;
    };
    // The streak line needs both a running game and more than a single PERFECT: a streak of 1
    // shows none, and neither do longer ones when paused or over. A negative best is printed as it
    // is.
    const Case cases[] = {
        {"title", StackState::Title, 0, 31, 0, {{"BEST 31", 1}}},
        {"a game", StackState::Playing, 12, 31, 1, {{"12", 0}, {"BEST 31", 1}}},
        {"a game on a streak", StackState::Playing, 27, 31, 3, {{"27", 0}, {"BEST 31", 1}, {"PERFECT ×3", 2}}},
        {"paused on a streak", StackState::Paused, 27, 31, 3, {{"27", 0}, {"BEST 31", 1}}},
        {"game over", StackState::GameOver, 40, -2, 4, {{"40", 0}, {"BEST -2", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.state = c.state;
        game.score = c.score;
        game.best = c.best;
        game.streak = c.streak;
        frame();
        const Canvas expected = expectedTopRows(c.texts, skyPicture());
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, {0, 0, 480, 120}), expected, c.name));
    }
}

TEST_F(TalvoroDrawing, FloatTextsRiseWithTheWorldAndMeltIntoTheSky)
{
    // The start, middle and end of the fade. At 1.2 the text has fully taken the sky's top colour.
    for (const double age : {0.0, 0.6, 1.2}) {
        SCOPED_TRACE(age);
        game.cameraY = 20;
        game.floatTexts = {{"PERFECT ×2", 240.4, 130, age, rgb(255, 250, 200)}};
        frame();
        Canvas expected = skyPicture();
        const SkyColors sky = expectedSky(20);
        // The expected box is centred on x 240, from 240.4, and on y 150, which is the text's 130
        // plus the camera's 20. It is 300 px wide and 40 high.
        gamecore::drawTextBox(expected, "PERFECT ×2", 90, 130, 390, 170, *gamecore::fontMedium,
                              gamecore::blendColor(rgb(255, 250, 200), sky.top, age / 1.2),
                              platform::textCenter | platform::textVCenter);
        const platform::Rect box{80, 125, 400, 175};
        EXPECT_TRUE(
            testsupport::pixelsMatch(testsupport::crop(canvas, box), testsupport::crop(expected, box), "float text"));
    }
}

TEST_F(TalvoroDrawing, EachScreenHasItsBanner)
{
    struct Case {
        const char* name;
        StackState state;
        bool newBest;
        const char *title, *detail, *extra;
        int top, bottom;
    };
    // The banner without a third line is 140 rows high, the others 170; all are centred on row
    // 350.
    const Case cases[] = {
        {"title", StackState::Title, false, "TALVORO", "Space / クリックでブロックを落とす",
         "はみ出した部分は切り落とされる。ぴったり重ねて高く積もう！", 265, 435},
        {"pause", StackState::Paused, false, "PAUSE", "P キーで再開", "", 280, 420},
        {"game over", StackState::GameOver, false, "GAME OVER", "高さ 12 段   スコア 345", "Space / クリックでもう一度", 265, 435},
        {"game over with a new best", StackState::GameOver, true, "GAME OVER", "高さ 12 段   スコア 345   NEW BEST!",
         "Space / クリックでもう一度", 265, 435},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.state = c.state;
        // Thirteen blocks make a height of 12, because the base is not counted. They reach up to
        // row 272, so the tower also runs behind the banner.
        game.tower.assign(13, Block{130, 220, rgb(200, 100, 100)});
        game.score = 345;
        game.newBest = c.newBest;
        frame();
        Canvas expected(480, 700);
        // The panel is drawn on an empty canvas and must still match the whole banner of the
        // frame, so nothing of the sky or tower may show through it.
        gamecore::drawOverlayPanel(expected, c.title, c.detail, c.extra,
                                   {panelColor, edgeColor, rgb(235, 238, 250), rgb(160, 166, 195)});
        const platform::Rect banner{0, c.top, 480, c.bottom};
        EXPECT_TRUE(
            testsupport::pixelsMatch(testsupport::crop(canvas, banner), testsupport::crop(expected, banner), c.name));
        EXPECT_NE(canvas.pixel(5, c.top - 1), edgeColor);
        EXPECT_NE(canvas.pixel(5, c.bottom), edgeColor);
        // The level that reaches out below the banner is drawn there.
        EXPECT_NE(canvas.pixel(131, c.bottom + 1), skyOfRow(expectedSky(0), c.bottom + 1));
        EXPECT_EQ(canvas.pixel(129, c.bottom + 1), skyOfRow(expectedSky(0), c.bottom + 1));
    }
    // The rows searched take in both banner heights, at the column where the loop above finds the
    // edge colour.
    game.state = StackState::Playing;
    frame();
    for (int y = 250; y < 450; ++y) ASSERT_NE(canvas.pixel(5, y), edgeColor) << "a banner during a game, row " << y;
}

TEST_F(TalvoroDrawing, DrawingChangesNoState)
{
    newGame();
    for (int i = 0; i < 5; ++i) {
        // Two pixels off still overlaps the block below, so the drop lands and the game goes on.
        game.slideX = game.tower.back().x + 2;
        dropBlock();
    }
    // Moves the clock, the camera and the flash on, so that the frame is drawn from values in
    // mid-change.
    game.update(0.1);
    // A full copy, taken before the frame is drawn, to compare with afterwards.
    const Talvoro before = game;
    frame();
    // A draw that took numbers from the generator would change the hue of the next game, and the
    // same seed would no longer replay the same pictures.
    EXPECT_EQ(game.rng, before.rng);
    EXPECT_EQ(game.clock, before.clock);
    EXPECT_EQ(game.cameraY, before.cameraY);
    EXPECT_EQ(game.tower.size(), before.tower.size());
    EXPECT_EQ(game.floatTexts.size(), before.floatTexts.size());
    EXPECT_EQ(game.perfectFlash, before.perfectFlash);
}

}  // namespace
