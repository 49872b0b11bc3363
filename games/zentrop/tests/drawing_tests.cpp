// Zentrop's picture, read back pixel by pixel at the coordinates its layout fixes.
#include <cmath>
#include <string>
#include <vector>

#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/zentrop/tests/zentrop_fixture.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;
using platform::Color;
using platform::rgb;

// The expected colours are written out here instead of being taken from the game, so a changed
// colour in the drawing shows up as a failed comparison.
constexpr Color band = rgb(16, 14, 36);
constexpr Color panelColor = rgb(24, 14, 46);
constexpr Color spikeEdge = rgb(235, 60, 110);
constexpr Color spikeBlock = rgb(129, 33, 60);

// A column with nothing on it but the background: between two track marks (with scrollPhase 0),
// clear of the display's texts, the square and the hint line.
constexpr int clearColumn = 625;

// A game with no stars, so that the background is the plain sky and bands, and the fonts that
// drawing needs.
class ZentropDrawing : public ZentropTest {
protected:
    // A new Zentrop scatters ninety stars at random places. One of them could land on a sampled
    // pixel and upset an exact colour comparison.
    ZentropDrawing() { game.stars.clear(); }

    // Redraws the game's present state into the one shared canvas. The returned reference shows
    // the next frame after another call, so a test that needs to keep a picture must copy it, as
    // EachScreenHasItsPanel does.
    const Canvas& frame()
    {
        game.draw(canvas);
        return canvas;
    }
    // Reads the middle row of the ceiling's surface line, rows 77 to 79. The result belongs to the
    // last drawn frame, so frame() must run first, after the clock and distance are set.
    Color accentOnScreen() const { return canvas.pixel(clearColumn, 78); }

    gamecore::SharedFonts fonts;
    Canvas canvas{780, 440};
};

// Finds the first of 32 bands whose end lies below row y. The integer division makes the bands
// uneven: band 5 ends at 6 * 440 / 32 = 82 and band 6 at 7 * 440 / 32 = 96, so row 81 is in band 5
// and rows 82 to 95 are in band 6.
Color skyOfRow(int y)
{
    for (int n = 0; n < 32; ++n) {
        // Dividing by 31.0, not 32, gives band 0 exactly the first colour and band 31 exactly the
        // second. For band 6 the red part is 10 + 18 * 6 / 31 = 13.48, which the spot checks below
        // expect as 13.
        if (y < (n + 1) * 440 / 32) return gamecore::blendColor(rgb(10, 8, 28), rgb(28, 12, 44), n / 31.0);
    }
    // Reached only for y of 440 or more, because the last band ends at 32 * 440 / 32 = 440.
    return 0;
}

TEST_F(ZentropDrawing, SkyBandsAndSurfaceLinesDownAClearColumn)
{
    startQuietRun();
    frame();
    const Color accent = accentOnScreen();
    // The loop stops at row 414, where the hint line's text box begins. ASSERT ends the test at
    // the first wrong row, so a shifted band gives one message and not hundreds.
    for (int y = 0; y < 414; ++y) {
        Color expected = skyOfRow(y);
        if (y < 77 || y >= 403) expected = band;
        // The corridor is rows 80 to 399, and each surface line takes the three rows just outside
        // it. This fits the square's limits: 26 px high, it rests at y 80 on the ceiling and at y
        // 374 on the floor, where 374 + 26 = 400.
        if ((y >= 77 && y < 80) || (y >= 400 && y < 403)) expected = accent;
        ASSERT_EQ(canvas.pixel(clearColumn, y), expected) << "row " << y;
    }
    // Spot checks of the bands themselves: 13 or 14 rows each, darkest at the top.
    EXPECT_EQ(canvas.pixel(clearColumn, 81), rgb(12, 8, 30));
    EXPECT_EQ(canvas.pixel(clearColumn, 82), rgb(13, 8, 31));
    EXPECT_EQ(canvas.pixel(clearColumn, 95), rgb(13, 8, 31));
    EXPECT_EQ(canvas.pixel(clearColumn, 96), rgb(14, 8, 31));
}

TEST_F(ZentropDrawing, AccentFollowsTheClockAndTheDistance)
{
    struct Case {
        double clock, distance;
        Color accent;
    };
    // Read as hues, the expected colours start at 190 degrees and gain one degree per 250 px: 250
    // at 15000, 310 at 30000, and 400 - 360 = 40 at 52500. The clock alone takes the hue from 190
    // to 230 by pi / 0.6 seconds. Together the cases touch all six sectors of the colour wheel, so
    // each branch of a hue conversion is used.
    const Case cases[] = {
        {0, 0, rgb(64, 223, 255)},         {pi / 0.6, 0, rgb(64, 96, 255)}, {0, 15000, rgb(96, 64, 255)},
        {0, 30000, rgb(255, 64, 223)},     {0, 52500, rgb(255, 191, 64)},   {0, 60000, rgb(223, 255, 64)},
        {0, 75000, rgb(64, 255, 96)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "clock " << c.clock << ", distance " << c.distance);
        // Both values are set directly with no update between, so the accent must come from draw()
        // alone.
        game.clock = c.clock;
        game.distance = c.distance;
        frame();
        EXPECT_EQ(canvas.pixel(clearColumn, 78), c.accent);
        EXPECT_EQ(canvas.pixel(clearColumn, 401), c.accent);
    }
}

TEST_F(ZentropDrawing, TrackMarksRoundTheirLeftEdgesHalfAwayFromZero)
{
    // With the phase at 12.5 the first mark starts at L(-12.5) = -13, the others at
    // L(40k - 12.5) = 40k - 12; each is 18 px wide, in rows 70..75 and 404..409.
    startQuietRun();
    game.scrollPhase = 12.5;
    frame();
    const Color mark = gamecore::blendColor(accentOnScreen(), band, 0.6);
    struct Case {
        int x;
        bool marked;
    };
    // The first mark covers -13 to 4 and the second 28 to 45. Pixel 5 would be marked if -12.5
    // went to -12, and pixel 27 if 27.5 went down to 27, so the two together pin the rounding of
    // negative and positive halves.
    for (const Case c : {Case{0, true}, Case{4, true}, Case{5, false}, Case{27, false}, Case{28, true},
                         Case{45, true}, Case{46, false}, Case{748, true}, Case{765, true}, Case{766, false}}) {
        SCOPED_TRACE(c.x);
        // These are the first and last rows of the upper and the lower marks; the checks after
        // them look one row outside.
        for (int y : {70, 75, 404, 409}) EXPECT_EQ(canvas.pixel(c.x, y) == mark, c.marked) << "row " << y;
        EXPECT_NE(canvas.pixel(c.x, 69), mark);
        EXPECT_NE(canvas.pixel(c.x, 76), mark);
        EXPECT_NE(canvas.pixel(c.x, 410), mark);
    }
}

// Runs of spike colour along row y between x0 and x1: one per tooth near the tips.
int runsOf(const Canvas& canvas, Color color, int y, int x0, int x1)
{
    int runs = 0;
    for (int x = x0; x < x1; ++x) {
        // A run is counted at its first pixel. Testing x == x0 first counts a run already under
        // way at the left limit and keeps the loop from reading the pixel before the range.
        if (canvas.pixel(x, y) == color && (x == x0 || canvas.pixel(x - 1, y) != color)) ++runs;
    }
    return runs;
}

TEST_F(ZentropDrawing, SpikesAreABlockWithAnOutlineAndTeeth)
{
    struct Case {
        double width;
        bool onCeiling;
        int teeth;
    };
    // The tooth counts go with width / 14: 28 gives exactly 2, while 2.5, 8.6 and 15.6 for the
    // other widths go up to 3, 9 and 16.
    for (const Case c : {Case{28, false, 2}, Case{35, true, 3}, Case{120, false, 9}, Case{218, true, 16}}) {
        SCOPED_TRACE(c.width);
        startQuietRun();
        // The fields are x, width, height and side. The height of 100 includes the teeth: 88 rows
        // of block and 12 rows of tips, so a floor spike fills rows 300 to 399 and a ceiling spike
        // rows 80 to 179.
        game.spikes = {{300, c.width, 100, c.onCeiling}};
        frame();
        const int right = 300 + static_cast<int>(c.width);
        // The block: 88 rows on the spike's surface, a 2 px outline just inside it.
        const int blockTop = c.onCeiling ? 80 : 312;
        const int blockBottom = c.onCeiling ? 168 : 400;
        const int middle = (blockTop + blockBottom) / 2;
        EXPECT_EQ(canvas.pixel(299, middle), skyOfRow(middle));
        EXPECT_EQ(canvas.pixel(300, middle), spikeEdge);
        EXPECT_EQ(canvas.pixel(301, middle), spikeEdge);
        EXPECT_EQ(canvas.pixel(302, middle), spikeBlock);
        EXPECT_EQ(canvas.pixel(right - 3, middle), spikeBlock);
        EXPECT_EQ(canvas.pixel(right - 1, middle), spikeEdge);
        EXPECT_EQ(canvas.pixel(right, middle), skyOfRow(middle));
        EXPECT_EQ(canvas.pixel(310, blockTop), spikeEdge);
        EXPECT_EQ(canvas.pixel(310, blockTop + 1), spikeEdge);
        EXPECT_EQ(canvas.pixel(310, blockTop + 2), spikeBlock);
        EXPECT_EQ(canvas.pixel(310, blockBottom - 3), spikeBlock);
        EXPECT_EQ(canvas.pixel(310, blockBottom - 2), spikeEdge);
        EXPECT_EQ(canvas.pixel(310, blockBottom - 1), spikeEdge);
        // The teeth: tips 12 px beyond the block, pointing into the corridor.
        const int nearTips = c.onCeiling ? 177 : 302;
        // The range reaches 10 px past the block on both sides, so a tooth drawn outside the block
        // would be counted too.
        EXPECT_EQ(runsOf(canvas, spikeEdge, nearTips, 290, right + 10), c.teeth);
        const int beyondTips = c.onCeiling ? 180 : 299;
        EXPECT_EQ(runsOf(canvas, spikeEdge, beyondTips, 290, right + 10), 0);
    }
}

TEST_F(ZentropDrawing, CoinsSpinWithTheirPositionAndTheClock)
{
    // At x = 400 the half-width is |cos(8 + 5 clock)| x 7 + 3: 10 at 5 clock = 4 pi - 8, and 3
    // at 5 clock = 4.5 pi - 8.
    struct Case {
        double clock;
        int rimLeft, faceLeft;
    };
    // The clocks use 4 pi and 4.5 pi because smaller turns such as 2 pi - 8 would give a negative
    // clock. The first shows the coin at its widest, |cos| = 1, and the second edge-on, |cos| = 0.
    for (const Case c : {Case{(4 * pi - 8) / 5, 390, 392}, Case{(4.5 * pi - 8) / 5, 397, 399}}) {
        SCOPED_TRACE(c.clock);
        startQuietRun();
        game.clock = c.clock;
        game.coins = {{400, 250, false}};
        frame();
        // The coin is symmetrical about x = 400, so a left edge at 390 has its partner at 800 -
        // 390 = 410.
        const int rimRight = 800 - c.rimLeft;
        const int faceRight = 800 - c.faceLeft;
        EXPECT_EQ(canvas.pixel(c.rimLeft - 1, 250), skyOfRow(250));
        EXPECT_EQ(canvas.pixel(c.rimLeft, 250), rgb(200, 150, 30));
        EXPECT_EQ(canvas.pixel(c.faceLeft, 250), rgb(255, 215, 70));
        EXPECT_EQ(canvas.pixel(400, 250), rgb(255, 215, 70));
        EXPECT_EQ(canvas.pixel(faceRight, 250), rgb(255, 215, 70));
        EXPECT_EQ(canvas.pixel(rimRight, 250), rgb(200, 150, 30));
        EXPECT_EQ(canvas.pixel(rimRight + 1, 250), skyOfRow(250));
        // The height does not change with the spin: at both clocks the rim spans rows 240 to 260
        // and the face begins two rows inside it.
        EXPECT_EQ(canvas.pixel(400, 240), rgb(200, 150, 30));
        EXPECT_EQ(canvas.pixel(400, 242), rgb(255, 215, 70));
        EXPECT_EQ(canvas.pixel(400, 239), skyOfRow(239));
        EXPECT_EQ(canvas.pixel(400, 260), rgb(200, 150, 30));
    }
}

TEST_F(ZentropDrawing, TheSquareTurnsWithItsTilt)
{
    // Centre (173, 213): outer square 160..185 x 200..225, inner 164..181 x 204..221, and the eye
    // about (5, -3) of the square's own frame.
    struct Case {
        double tilt;
        platform::Point eye, oppositeOfEye;
    };
    // A half turn takes the eye's offset from (5, -3) to (-5, 3), so the eye and the point
    // opposite swap places. A drawing that ignored the tilt would pass the first case and fail the
    // second.
    for (const Case c : {Case{0, {178, 210}, {168, 216}}, Case{pi, {168, 216}, {178, 210}}}) {
        SCOPED_TRACE(c.tilt);
        startQuietRun();
        game.playerY = 200;
        game.tilt = c.tilt;
        frame();
        const Color accent = accentOnScreen();
        const Color inner = gamecore::blendColor(accent, rgb(255, 255, 255), 0.5);
        // A half turn maps the square onto itself, so the same outline points serve for both
        // tilts. The last point is in the rim's innermost column, just left of the inner square.
        for (const platform::Point p : {platform::Point{160, 200}, {185, 200}, {160, 225}, {185, 225}, {163, 212}}) {
            EXPECT_EQ(canvas.pixel(p.x, p.y), accent) << p.x << "," << p.y;
        }
        for (const platform::Point p : {platform::Point{164, 204}, {181, 204}, {164, 221}, {181, 221}}) {
            EXPECT_EQ(canvas.pixel(p.x, p.y), inner) << p.x << "," << p.y;
        }
        EXPECT_EQ(canvas.pixel(186, 213), skyOfRow(213));
        EXPECT_EQ(canvas.pixel(173, 226), skyOfRow(226));
        EXPECT_EQ(canvas.pixel(c.eye.x, c.eye.y), rgb(20, 20, 40));
        EXPECT_EQ(canvas.pixel(c.oppositeOfEye.x, c.oppositeOfEye.y), inner);
    }
}

TEST_F(ZentropDrawing, TheSquareAndItsTrailShowOnlyDuringARun)
{
    struct Case {
        RunState state;
        bool shown;
    };
    for (const Case c : {Case{RunState::Title, false}, Case{RunState::Playing, true}, Case{RunState::Paused, true},
                         Case{RunState::Crashed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        game.state = c.state;
        game.playerY = 374;
        // The newest point is skipped and the second is hidden under the square, so the third
        // alone shows the trail: it is drawn 12 px to the left, at (161, 330). Rows 330 and 376
        // are below every panel, so a panel cannot decide the result.
        game.trail = {{173, 387}, {173, 387}, {173, 330}};
        frame();
        EXPECT_EQ(canvas.pixel(161, 376) == accentOnScreen(), c.shown);
        EXPECT_EQ(canvas.pixel(173 - 12, 330) == skyOfRow(330), !c.shown);
    }
}

TEST_F(ZentropDrawing, TheTrailSkipsItsNewestPointAndFadesTheOthers)
{
    // Points 25 px apart in y, so that every disc stands alone: 6 px further left per point,
    // radius 9 (1 - i / N), colour from the accent towards the dark by 0.3 + 0.6 i / N.
    for (int count : {0, 1, 2, 12}) {
        SCOPED_TRACE(count);
        startQuietRun();
        game.trail.clear();
        // The front of the trail is the newest point, so a higher index means an older one. Twelve
        // points end at y 90 + 25 * 11 = 365, still inside the corridor.
        for (int i = 0; i < count; ++i) game.trail.push_back({173, 90.0 + 25 * i});
        frame();
        const Color accent = accentOnScreen();
        EXPECT_EQ(canvas.pixel(173, 90), skyOfRow(90)) << "the newest point is drawn";
        int discs = 0;
        for (int i = 1; i < count; ++i) {
            const double t = static_cast<double>(i) / count;
            const Color expected = gamecore::blendColor(accent, rgb(20, 10, 40), 0.3 + 0.6 * t);
            const int x = 173 - 6 * i;
            const int y = 90 + 25 * i;
            EXPECT_EQ(canvas.pixel(x, y), expected) << "point " << i;
            discs += canvas.pixel(x, y) == expected;
            // One pixel beyond the rounded-up radius must be sky again. For point 1 of 2 the
            // radius is 4.5 and the reach 6; the oldest of 12 has radius 0.75 and reach 2.
            const int reach = static_cast<int>(std::ceil(9 * (1 - t))) + 1;
            EXPECT_EQ(canvas.pixel(x + reach, y), skyOfRow(y)) << "point " << i;
        }
        // Without points count - 1 would be -1, so the expected number is held at 0.
        EXPECT_EQ(discs, std::max(0, count - 1));
    }
}

TEST_F(ZentropDrawing, SparksAndStarsFadeAndShrink)
{
    startQuietRun();
    // The fields are x, y, the two velocities, remaining life and colour. The radii fit 2 + 6 *
    // life: 6.8 for a life of 0.8 and 3.5 for 0.25, which is why the probes below sit at 6 and 8
    // px, then at 3 and 5 px.
    game.particles = {{600, 200, 0, 0, 0.8, rgb(255, 90, 140)}, {600, 300, 0, 0, 0.25, rgb(255, 90, 140)}};
    game.stars = {{500, 250, 0.5}};
    frame();
    // Full colour with more than half a second left (radius 6.8), halfway to the dark at a
    // quarter of a second (radius 3.5).
    EXPECT_EQ(canvas.pixel(600, 200), rgb(255, 90, 140));
    EXPECT_EQ(canvas.pixel(606, 200), rgb(255, 90, 140));
    EXPECT_EQ(canvas.pixel(608, 200), skyOfRow(200));
    // Halfway from (255, 90, 140) to the dark (20, 10, 40): the red part is 137.5 and loses its
    // fraction.
    EXPECT_EQ(canvas.pixel(600, 300), rgb(137, 50, 90));
    EXPECT_EQ(canvas.pixel(603, 300), rgb(137, 50, 90));
    EXPECT_EQ(canvas.pixel(605, 300), skyOfRow(300));
    EXPECT_EQ(canvas.pixel(500, 250), rgb(110, 107, 147));
    EXPECT_EQ(canvas.pixel(503, 250), skyOfRow(250));
}

// The display's texts as the layout gives them, drawn independently onto the band.
Canvas expectedDisplay(const std::string& score, const std::string& coins, const std::string& best)
{
    // Only the 70 rows above the track marks are built. The glyphs come from the same drawTextBox
    // as the game's, so the comparison pins wording, place, font and colour, not the shape of the
    // letters.
    Canvas expected(780, 70);
    expected.fillRect(0, 0, 780, 70, band);
    using namespace platform;
    gamecore::drawTextBox(expected, "SCORE", 20, 10, 220, 28, *gamecore::fontSmall, rgb(170, 160, 210), textLeft);
    gamecore::drawTextBox(expected, score, 20, 26, 220, 56, *gamecore::fontMedium, rgb(240, 240, 255), textLeft);
    gamecore::drawTextBox(expected, coins, 240, 30, 400, 56, *gamecore::fontSmall, rgb(255, 215, 90), textLeft);
    gamecore::drawTextBox(expected, best, 0, 30, 760, 56, *gamecore::fontSmall, rgb(170, 160, 210), textRight);
    return expected;
}

TEST_F(ZentropDrawing, TheDisplayShowsScoreCoinsAndBest)
{
    struct Case {
        const char* name;
        RunState state;
        double distance;
        int coins, best;
        const char *score, *coinText, *bestText;
    };
    // A coin is worth 25 points and ten pixels make a metre: 1234 px are 123 m, and 123 + 3 * 25 =
    // 198. In the last case 9.5 m round to 10.
    const Case cases[] = {
        {"title", RunState::Title, 0, 0, 0, "0", "COIN  0", "BEST 0"},
        {"run", RunState::Playing, 1234, 3, 4567, "198", "COIN  3", "BEST 4567"},
        {"negative best", RunState::Crashed, 95, 0, -7, "10", "COIN  0", "BEST -7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.state = c.state;
        game.distance = c.distance;
        game.coinCount = c.coins;
        game.best = c.best;
        frame();
        const Canvas expected = expectedDisplay(c.score, c.coinText, c.bestText);
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, {0, 0, 780, 70}), expected, c.name));
        // Two strips without text would also match, so the expected one must contain something
        // other than the band.
        EXPECT_FALSE(testsupport::paintedPixels(expected, band).empty());
    }
}

TEST_F(ZentropDrawing, TheHintLineIsCentredInTheFloorBand)
{
    frame();
    Canvas expected(780, 30);
    expected.fillRect(0, 0, 780, 30, band);
    // The box starts 4 rows into a strip cut from row 410, which is row 414 of the whole frame.
    gamecore::drawTextBox(expected, "Space / クリック：重力反転    P 一時停止    R リスタート", 0, 4, 780, 30,
                          *gamecore::fontSmall, rgb(120, 110, 160), platform::textCenter);
    EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, {0, 410, 780, 440}), expected, "hint"));
    EXPECT_FALSE(testsupport::paintedPixels(expected, band).empty());
}

TEST_F(ZentropDrawing, EachScreenHasItsPanel)
{
    // The square at y 200 lies under every panel, so a screen's frame must be the frame of a run
    // with the panel drawn over it.
    struct Case {
        const char* name;
        RunState state;
        bool newBest;
        const char *title, *detail, *extra;
        int top, bottom;
    };
    // The panels are centred in the 440 rows: 170 rows with a third line, 135 to 304, and 140 rows
    // without one, 150 to 289. The crash texts follow from the values set below: 36.5 m round to
    // 37, and 37 + 2 * 25 = 87.
    const Case cases[] = {
        {"title", RunState::Title, false, "ZENTROP", "Space / クリックでスタート",
         "重力を反転させて、床と天井のトゲを避けよう", 135, 305},
        {"pause", RunState::Paused, false, "PAUSE", "P キーで再開", "", 150, 290},
        {"crash", RunState::Crashed, false, "CRASH!", "スコア 87  （距離 37m / コイン 2）",
         "Space / クリックでもう一度", 135, 305},
        {"crash with a new best", RunState::Crashed, true, "CRASH!",
         "スコア 87  （距離 37m / コイン 2）   NEW BEST!", "Space / クリックでもう一度", 135, 305},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startQuietRun();
        game.playerY = 200;
        game.distance = 365;
        game.coinCount = 2;
        game.newBest = c.newBest;
        // This has to be a copy. frame() returns the shared canvas, which the second call
        // overwrites, and the panel is painted onto the copy.
        Canvas expected = frame();
        const Color accent = accentOnScreen();
        gamecore::drawOverlayPanel(expected, c.title, c.detail, c.extra,
                                   {panelColor, accent, rgb(235, 238, 250), rgb(160, 166, 195)});
        // Only the state differs between the two frames; the clock and distance stay, so the
        // accent read from the first also fits the second.
        game.state = c.state;
        frame();
        EXPECT_TRUE(testsupport::pixelsMatch(canvas, expected, c.name));
        EXPECT_EQ(canvas.pixel(5, c.top - 1), skyOfRow(c.top - 1));
        EXPECT_EQ(canvas.pixel(5, c.top), accent);
        EXPECT_EQ(canvas.pixel(5, c.top + 1), accent);
        EXPECT_EQ(canvas.pixel(5, c.top + 2), panelColor);
        EXPECT_EQ(canvas.pixel(5, c.bottom - 3), panelColor);
        EXPECT_EQ(canvas.pixel(5, c.bottom - 1), accent);
        EXPECT_EQ(canvas.pixel(5, c.bottom), skyOfRow(c.bottom));
    }
}

TEST_F(ZentropDrawing, DrawingChangesNoState)
{
    startQuietRun();
    for (int i = 0; i < 30; ++i) game.update(0.02);
    const Zentrop before = game;
    frame();
    // An equal generator means drawing takes no random numbers, so the number of redraws cannot
    // change the course that follows.
    EXPECT_EQ(game.rng, before.rng);
    EXPECT_EQ(game.clock, before.clock);
    EXPECT_EQ(game.trail.size(), before.trail.size());
}

}  // namespace
