// Brimbo's screens, read back pixel by pixel: a cell, the well with its walls, cells, landing
// outline and piece, a piece still in the hidden rows, a flashing row, the HOLD and NEXT boxes,
// the numbers, the help line, and the banners of the title, pause and game-over screens.
#include <string>

#include "framework/decimal.h"
#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/brimbo/brimbo_drawing.h"
#include "games/brimbo/tests/brimbo_fixture.h"
#include "testing/image_check.h"

namespace brimbo {
namespace {

using platform::Canvas;
using platform::Rect;
using testsupport::PixelSet;
using testsupport::pixelsIn;

// The two colours that bevels are blended towards; white is also what a cleared row flashes in.
constexpr Color white = rgb(255, 255, 255);
constexpr Color black = rgb(0, 0, 0);

// A cell of size px at (x, y) as it should look: three bands over all but its rightmost column.
std::vector<std::pair<PixelSet, Color>> cellLayers(int x, int y, int size, int bevelWidth, Color color)
{
    // Right and bottom edges are exclusive. A 30 px cell at (5, 6) with a 3 px bevel is lit in
    // rows 6 to 8, plain in 9 to 32 and shaded in 33 to 35, over columns 5 to 33; column 34 keeps
    // whatever was beneath it.
    return {{pixelsIn({x, y, x + size - 1, y + bevelWidth}), gamecore::blendColor(color, white, 0.45)},
            {pixelsIn({x, y + bevelWidth, x + size - 1, y + size - bevelWidth}), color},
            {pixelsIn({x, y + size - bevelWidth, x + size - 1, y + size}), gamecore::blendColor(color, black, 0.35)}};
}

// A canvas of background with the layers painted in turn.
Canvas picture(int width, int height, Color background, const std::vector<std::pair<PixelSet, Color>>& layers)
{
    Canvas canvas = testsupport::expectedCanvas(width, height, background);
    // A later layer overwrites an earlier one, so the list must be in the order in which things
    // cover each other.
    for (const auto& [pixels, color] : layers) {
        for (const platform::Point p : pixels) canvas.setPixel(p.x, p.y, color);
    }
    return canvas;
}

// Starts from the fixture's game in play. The tests write the state they need straight into it and
// draw without calling update(), so no piece falls and no flash fades between setting up and
// comparing.
class BrimboDrawing : public BrimboTest {
protected:
    // Hands out the one shared canvas, which the next call draws over. After a change of state,
    // call it again before comparing.
    const Canvas& frame()
    {
        game.draw(canvas);
        return canvas;
    }

    gamecore::SharedFonts fonts;
    Canvas canvas{canvasWidth, canvasHeight};
};

TEST_F(BrimboDrawing, ACellIsLitAboveShadedBelowAndLeavesItsSeam)
{
    // A colour found nowhere in the cell, so a seam painted by mistake, or a pixel outside the
    // cell, shows up as a difference.
    const Color grey = rgb(1, 2, 3);
    Canvas actual = testsupport::expectedCanvas(40, 40, grey);
    drawCell(actual, 5, 6, 30, 3, rgb(200, 100, 50));
    EXPECT_TRUE(testsupport::pixelsMatch(actual, picture(40, 40, grey, cellLayers(5, 6, 30, 3, rgb(200, 100, 50))),
                                         "cell"));
}

// Everything the well shows in play, down to its walls: no text reaches there.
TEST_F(BrimboDrawing, TheWellShowsItsCellsTheLandingOutlineAndThePiece)
{
    game.well.set({0, 21}, 1 + static_cast<int>(PieceKind::I));
    game.well.set({1, 21}, 1 + static_cast<int>(PieceKind::O));
    putPiece({PieceKind::T, 0, {3, 10}});
    // Listed from back to front: walls and floor, the well's inside, locked cells, landing
    // outline, piece. The inside is 300 by 600 px, which is 10 columns by 20 visible rows of 30
    // px.
    std::vector<std::pair<PixelSet, Color>> layers = {
        {pixelsIn({18, 40, 20, 640}), accentColor},
        {pixelsIn({320, 40, 322, 640}), accentColor},
        {pixelsIn({18, 640, 322, 642}), accentColor},
        {pixelsIn({20, 40, 320, 640}), wellColor},
    };
    // Rows count from the top of the two hidden ones, hence the 2 taken off: row 2 starts at y 40,
    // and row 21 at 40 + 30 * 19 = 610, ending on the floor at 640.
    const auto addCell = [&layers](int column, int row, Color color) {
        for (auto& layer : cellLayers(20 + 30 * column, 40 + 30 * (row - 2), 30, 3, color)) layers.push_back(layer);
    };
    addCell(0, 21, pieceColors[0]);
    addCell(1, 21, pieceColors[1]);
    // The T lands flat on the floor: cells (4, 20) and (3..5, 21), a 2 px grey frame inside each.
    for (const Cell c : {Cell{4, 20}, Cell{3, 21}, Cell{4, 21}, Cell{5, 21}}) {
        const int x = 20 + 30 * c.x, y = 40 + 30 * (c.y - 2);
        // A 28 px square less the 24 px square in its middle leaves the 2 px frame, one pixel in
        // from the cell's edge.
        PixelSet ring = pixelsIn({x + 1, y + 1, x + 29, y + 29});
        for (const platform::Point p : pixelsIn({x + 3, y + 3, x + 27, y + 27})) ring.erase(p);
        layers.push_back({ring, landingColor});
    }
    for (const Cell c : {Cell{4, 10}, Cell{3, 11}, Cell{4, 11}, Cell{5, 11}}) addCell(c.x, c.y, pieceColors[2]);
    // Takes in 2 px of background on either side of the walls, and stops at 642, where the strip
    // of the help line begins.
    const Rect area{16, 40, 324, 642};
    EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(frame(), area),
                                         testsupport::crop(picture(520, 660, backgroundColor, layers), area), "well"));
}

TEST_F(BrimboDrawing, APieceInTheHiddenRowsShowsAboveTheWell)
{
    putPiece(spawned(PieceKind::T));
    std::vector<std::pair<PixelSet, Color>> layers;
    // Row 0 is 20 px above the canvas, row 1 the 30 px just above the well.
    for (const Cell c : {Cell{4, 0}, Cell{3, 1}, Cell{4, 1}, Cell{5, 1}}) {
        // Row 0 spans y -20 to 9, so just 10 px of it can be seen: 7 of the plain band and the 3
        // px of shade.
        for (auto& layer : cellLayers(20 + 30 * c.x, 40 + 30 * (c.y - 2), 30, 3, pieceColors[2])) layers.push_back(layer);
    }
    const Rect area{0, 0, 330, 40};
    EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(frame(), area),
                                         testsupport::crop(picture(520, 660, backgroundColor, layers), area), "top"));
}

TEST_F(BrimboDrawing, AFullRowFlashesWhiteAndFadesIntoTheWell)
{
    // No column is -1, so no gap is left and row 21 counts as full.
    fillRows(game.well, 21, 22, -1);
    // Matches real play, where no piece is in play while rows flash.
    game.piece.reset();
    game.clearing = fullRows(game.well);
    for (const double share : {1.0, 0.5, 0.2}) {
        SCOPED_TRACE(share);
        // Set by hand in place of running the game: the share of the flash time still left is the
        // share of white in the blend, from pure white at 1 down towards the well's colour.
        game.clearing.timeLeft = share * flashSeconds;
        const Rect row{20, 610, 320, 640};
        const Color expected = gamecore::blendColor(wellColor, white, share);
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(frame(), row),
                                             testsupport::expectedCanvas(300, 30, expected), "flash"));
    }
}

// Each next piece in its 50 px slot, centred; the held one in its box, grey once it was used.
// Inside the boxes' 1 px frames, at x 340 and 499.
TEST_F(BrimboDrawing, HoldAndNextShowTheirPiecesCentredInTheirBoxes)
{
    // Centres the cells the shape really takes up, not its box. A T is 3 by 2 cells of 16 px, so
    // round (420, 187) it starts at x 420 - 24 = 396 and y 187 - 16 = 171.
    const auto expectedMini = [](PieceKind kind, int centreX, int centreY, Color color) {
        std::array<Cell, 4> cells = shapeCells(kind, 0);
        int minX = 9, maxX = 0, minY = 9, maxY = 0;
        for (const Cell c : cells) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        std::vector<std::pair<PixelSet, Color>> layers;
        for (const Cell c : cells) {
            const int x = centreX - (maxX - minX + 1) * 8 + (c.x - minX) * 16;
            const int y = centreY - (maxY - minY + 1) * 8 + (c.y - minY) * 16;
            for (auto& layer : cellLayers(x, y, 16, 2, color)) layers.push_back(layer);
        }
        return layers;
    };
    // Replaces the seeded queue, so that the piece expected in each slot is known. The held L is
    // not among them, so a mix-up of the two boxes would show.
    game.upcoming = {PieceKind::I, PieceKind::O, PieceKind::T, PieceKind::S, PieceKind::Z, PieceKind::J};
    game.held = PieceKind::L;
    for (const bool used : {false, true}) {
        SCOPED_TRACE(used ? "hold used" : "hold free");
        game.holdUsed = used;
        frame();
        for (int i = 0; i < nextShown; ++i) {
            const PieceKind kind = game.upcoming[static_cast<std::size_t>(i)];
            // Slots follow each other every 50 px, with the centre 25 px down: slot 1 runs from
            // 212 to 262 round y 237. They are compared in both passes, as a used hold must leave
            // their colours alone.
            const Rect slot{341, 162 + 50 * i, 498, 212 + 50 * i};
            const Canvas expected = picture(520, 660, backgroundColor,
                                            expectedMini(kind, 420, 187 + 50 * i, pieceColors[static_cast<int>(kind)]));
            EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, slot), testsupport::crop(expected, slot),
                                                 "next " + std::to_string(i)));
        }
        const Rect inside{341, 61, 498, 127};
        const Canvas expected =
            picture(520, 660, backgroundColor, expectedMini(PieceKind::L, 420, 94, used ? spentHoldColor : pieceColors[6]));
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, inside), testsupport::crop(expected, inside), "hold"));
    }
}

// The texts themselves are the shared fonts' own, so each is compared with the same text drawn
// where it belongs on a plain background.
TEST_F(BrimboDrawing, TheNumbersShowScoreLinesLevelAndTheBestOrTheScoreBeyondIt)
{
    struct Case {
        const char* name;
        int score, best, shownBest;
    };
    // BEST shows the larger of the two numbers: 5000 while the score is 1200, but 7300 as soon as
    // the score has passed the stored 5000.
    const Case cases[] = {{"below the best", 1200, 5000, 5000}, {"beyond the best", 7300, 5000, 7300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.score = c.score;
        game.best = c.best;
        game.lines = 34;
        game.level = 4;
        frame();
        const int values[] = {c.score, 34, 4, c.shownBest};
        const char* labels[] = {"SCORE", "LINES", "LEVEL", "BEST"};
        for (int i = 0; i < 4; ++i) {
            // Each number takes 54 px: 20 for its label, 30 for its value and 4 between. The tops
            // are 424, 478, 532 and 586.
            const int top = 424 + 54 * i;
            Canvas expected = testsupport::expectedCanvas(520, 660, backgroundColor);
            gamecore::drawTextBox(expected, labels[i], 340, top, 500, top + 20, *gamecore::fontSmall, accentColor,
                                  platform::textLeft | platform::textVCenter);
            gamecore::drawTextBox(expected, gamecore::decimal(values[i]), 340, top + 20, 500, top + 50,
                                  *gamecore::fontMedium, numberColor, platform::textLeft | platform::textVCenter);
            // Wider than the text boxes, from 10 px before them to the canvas's right edge, so
            // text out of place sideways is noticed.
            const Rect area{330, top, 520, top + 50};
            EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, area), testsupport::crop(expected, area), labels[i]));
        }
    }
}

TEST_F(BrimboDrawing, TheKeyHelpShowsOnlyInPlay)
{
    const Rect help{0, 642, 520, 660};
    Canvas expected = testsupport::expectedCanvas(520, 660, backgroundColor);
    gamecore::drawTextBox(expected, helpText, 0, 642, 520, 660, *gamecore::fontSmall, helpColor,
                          platform::textCenter | platform::textVCenter);
    EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(frame(), help), testsupport::crop(expected, help), "play"));
    // Leaves play by the game's own pause, after which the same strip must be bare background.
    game.togglePause();
    EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(frame(), help), testsupport::expectedCanvas(520, 18, backgroundColor),
                                         "paused"));
}

// The banner covers its rows whole: they must equal the banner alone, and the rows round it
// still show the well.
TEST_F(BrimboDrawing, TheTitlePauseAndGameOverBannersSayWhatTheyShould)
{
    struct Case {
        const char* name;
        BrimboState state;
        bool newBest;
        const char* title;
        std::string detail;
        const char* extra;
    };
    // The pause has no third line, which makes for a different banner height; the last two cases
    // differ in the new-best mark and the score.
    const Case cases[] = {
        {"title", BrimboState::Title, false, "BRIMBO", "Enter / Space でスタート", "横一列をそろえて消そう。積み上がったら終わり！"},
        {"pause", BrimboState::Paused, false, "PAUSE", "P / Esc で再開", ""},
        {"game over", BrimboState::GameOver, false, "GAME OVER", "SCORE 4321   BEST 9000", "Enter / Space でもう一度"},
        {"a new best", BrimboState::GameOver, true, "GAME OVER", "SCORE 9000   BEST 9000   NEW BEST!",
         "Enter / Space でもう一度"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written directly, without playing a game to its end, so each banner is tested on its
        // own.
        game.state = c.state;
        game.newBest = c.newBest;
        game.score = c.newBest ? 9000 : 4321;
        game.best = 9000;
        frame();
        // Needs no background colour, since the rows compared are those the panel covers from edge
        // to edge.
        Canvas expected(520, 660);
        gamecore::drawOverlayPanel(expected, c.title, c.detail, c.extra,
                                   {panelColor, accentColor, panelTitleColor, panelDetailColor});
        const gamecore::PanelRows rows = gamecore::overlayPanelRows(660, *c.extra != '\0');
        const Rect banner{0, rows.top, 520, rows.bottom};
        EXPECT_TRUE(testsupport::pixelsMatch(testsupport::crop(canvas, banner), testsupport::crop(expected, banner), c.name));
        // The last row above the banner and the first below it, as rows.bottom is exclusive. At x
        // 100 lies column 2, left of the box where a piece appears, so neither the piece nor its
        // outline can hide the well's colour.
        EXPECT_EQ(canvas.pixel(100, rows.top - 1), wellColor);
        EXPECT_EQ(canvas.pixel(100, rows.bottom), wellColor);
    }
}

}  // namespace
}  // namespace brimbo
