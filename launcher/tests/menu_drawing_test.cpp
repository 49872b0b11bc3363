// The menu screen's pixels: background, title, cards in their four looks, labels, status line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "launcher/launcher.h"
#include "launcher/tests/launcher_fixture.h"
#include "platform/canvas.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;
using platform::Color;
using platform::Rect;
using platform::rgb;

// Written out as numbers instead of taken from menuColors, so that a changed menu colour fails the
// tests instead of changing the expectation along with it.
constexpr Color selectedFill = rgb(48, 54, 92);
constexpr Color otherFill = rgb(30, 34, 60);
constexpr Color greyBar = rgb(90, 94, 115);

// The background colour of row y, found as the first band whose lower end lies below y. The ends
// are rounded down, so band heights vary: band 0 ends at 600 / 32 = 18 and covers rows 0 to 17,
// band 1 ends at 37 and covers the 19 rows 18 to 36.
Color bandColor(int y)
{
    for (int band = 0; band < 32; ++band) {
        if (y < 600 * (band + 1) / 32) {
            // Dividing by 31, not 32, makes band 0 exactly the top colour and band 31 exactly the
            // bottom one.
            return gamecore::blendColor(rgb(26, 30, 56), rgb(10, 11, 22), band / 31.0);
        }
    }
    // Not reached for a row of the frame: band 31 ends at 600, so rows up to 599 return from the
    // loop.
    return rgb(10, 11, 22);
}

// region of canvas as a canvas of its own, so that a picture check covers just that part.
Canvas crop(const Canvas& canvas, const Rect& region)
{
    // The region's right and bottom are exclusive, so the differences are its exact width and
    // height.
    Canvas part(region.right - region.left, region.bottom - region.top);
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            part.setPixel(x - region.left, y - region.top, canvas.pixel(x, y));
        }
    }
    return part;
}

// One line of text the menu should show: drawn alone over its plain background, it must give
// exactly the pixels the menu has in region.
struct TextCheck {
    std::string name;
    Rect region;
    // Asked row by row, so the same check serves the banded background (bandColor) and a card's
    // flat fill (plain).
    std::function<Color(int y)> background;
    // Gets a canvas as large as the frame, so it draws at the menu's own coordinates and not
    // relative to region.
    std::function<void(Canvas&)> drawText;
};

::testing::AssertionResult showsText(const Canvas& frame, const TextCheck& check)
{
    // Full frame size, cropped after drawing: text that reaches beyond the region is then cut at
    // the same place in both pictures.
    Canvas expected(frame.width(), frame.height());
    for (int y = check.region.top; y < check.region.bottom; ++y) {
        expected.fillRect(check.region.left, y, check.region.right, y + 1, check.background(y));
    }
    check.drawText(expected);
    return testsupport::pixelsMatch(crop(frame, check.region), crop(expected, check.region),
                                    check.name);
}

// Returns a drawing step to be run later. All arguments are copied into it except font, which is
// held by reference and dereferenced when the step runs. The pointer variable passed in must
// therefore outlive the returned function; a temporary pointer would dangle.
std::function<void(Canvas&)> text(std::string value, Rect box, const platform::Font* const& font,
                                  Color color, platform::TextFormat format)
{
    return [=, &font](Canvas& dc) {
        gamecore::drawTextBox(dc, value, box.left, box.top, box.right, box.bottom, *font, color,
                              format);
    };
}

std::function<Color(int)> plain(Color color)
{
    return [color](int) { return color; };
}

// Programs for Talvoro, Zentrop and Trundik only; Zentrop has a best of 1250, Talvoro none, and
// Trundik a score file that must be ignored.
class MenuDrawingTest : public LauncherFixture {
protected:
    // Runs before the test body creates its Launcher, as it must: a Launcher decides which games
    // are available once, when it is constructed.
    MenuDrawingTest()
    {
        install("Talvoro");
        install("Zentrop");
        install("Trundik");
        writeScore("Zentrop", "1250\r\n");
        writeScore("Trundik", "500\r\n");
    }

    Canvas render(Launcher& launcher) const
    {
        Canvas frame(canvasWidth, canvasHeight);
        launcher.draw(frame);
        return frame;
    }

    // Constructed before the test body and kept until the test ends, since the bodies use the
    // gamecore font pointers both for the menu and for the expected text.
    gamecore::SharedFonts fonts;
};

TEST_F(MenuDrawingTest, BackgroundIsThirtyTwoBandsFromTopToBottomColour)
{
    Launcher launcher(folder());
    const Canvas frame = render(launcher);

    // Left and right margins are free of cards and text from top to bottom.
    for (const int x : {0, 10, 750, 759}) {
        for (int y = 0; y < 600; ++y) {
            // An assertion that stops at the first wrong pixel; otherwise one wrong colour could
            // report up to 2400 failures.
            ASSERT_EQ(frame.pixel(x, y), bandColor(y)) << "at " << x << ", " << y;
        }
    }
    // These three lines check bandColor itself, so that an error in the helper cannot go
    // unnoticed.
    EXPECT_EQ(bandColor(0), rgb(26, 30, 56));
    EXPECT_EQ(bandColor(599), rgb(10, 11, 22));
    EXPECT_NE(bandColor(17), bandColor(18)) << "the first band is 18 rows";
}

TEST_F(MenuDrawingTest, CardsShowFillBarAndWhetherTheirGameIsThere)
{
    Launcher launcher(folder());
    // Card 5's game is missing, so this one frame also shows that selection sets the fill while
    // availability sets the bar.
    launcher.selected = 5;
    const Canvas frame = render(launcher);

    struct Case {
        int index;
        Color fill;
        Color bar;
    };
    const Case cases[] = {
        {0, otherFill, greyBar},                 // missing
        {2, otherFill, rgb(120, 190, 255)},      // present
        {3, otherFill, rgb(160, 130, 255)},      // present
        {5, selectedFill, greyBar},              // missing and selected
        {9, otherFill, rgb(150, 200, 120)},      // present, no score
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Rect card = cardRect(c.index);
        // Undoes the 24 pixel inset of cardRect and gives the column's origin, 0 or 362, from
        // which the offsets below are measured.
        const int x0 = card.left - 24;
        const int mid = card.top + 40;
        // A spot free of text: row top + 40 lies between the label box, which ends at top + 36,
        // and the description box, which starts at top + 46, and column 300 is right of the title
        // box.
        EXPECT_EQ(frame.pixel(x0 + 300, mid), c.fill);
        // Drawing reaches one pixel further than hit-testing: card 0 is filled up to and including
        // column 374, whereas cardAt counts that column as gap.
        EXPECT_EQ(frame.pixel(card.right, mid), c.fill) << "the fill includes its right edge";
        EXPECT_EQ(frame.pixel(card.right + 1, mid), bandColor(mid));
        EXPECT_EQ(frame.pixel(x0 + 200, card.bottom), c.fill) << "and its bottom edge";
        EXPECT_EQ(frame.pixel(x0 + 200, card.bottom + 1), bandColor(card.bottom + 1));
        EXPECT_EQ(frame.pixel(card.right, card.bottom), bandColor(card.bottom)) << "rounded";
        // The bar spans columns x0 + 34 to x0 + 42, both included; for card 3, with x0 = 362, that
        // is 396 to 404. The fill on either side is checked below.
        for (const int x : {x0 + 34, x0 + 38, x0 + 42}) {
            EXPECT_EQ(frame.pixel(x, mid), c.bar) << "bar column " << x;
        }
        EXPECT_EQ(frame.pixel(x0 + 33, mid), c.fill);
        EXPECT_EQ(frame.pixel(x0 + 43, mid), c.fill);
        // The bar's ends are probed in its middle column, because the rounded corners leave fill
        // at the outer ones.
        EXPECT_EQ(frame.pixel(x0 + 38, card.top + 14), c.bar);
        EXPECT_EQ(frame.pixel(x0 + 38, card.bottom - 14), c.bar);
        EXPECT_EQ(frame.pixel(x0 + 38, card.top + 13), c.fill);
        EXPECT_EQ(frame.pixel(x0 + 34, card.top + 14), c.fill) << "the bar's corners are round";
    }
}

TEST_F(MenuDrawingTest, SelectedCardOutlinePulsesInItsAccentColour)
{
    // sin(clock * 5) at 0, 1 and -1 gives 20 %, 40 % and 0 % of white.
    struct Case {
        double clock;
        int selected;
        Color outline;
    };
    const Case cases[] = {
        {0.0, 3, gamecore::blendColor(rgb(160, 130, 255), rgb(255, 255, 255), 0.2)},
        {std::numbers::pi / 10, 3, gamecore::blendColor(rgb(160, 130, 255), rgb(255, 255, 255), 0.4)},
        {3 * std::numbers::pi / 10, 3, rgb(160, 130, 255)},
        // A missing game's card: grey bar, but the outline keeps its accent.
        {std::numbers::pi / 10, 6, gamecore::blendColor(rgb(255, 120, 190), rgb(255, 255, 255), 0.4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        // A new Launcher for each case, because update adds to the clock and would otherwise build
        // on the case before.
        Launcher launcher(folder());
        launcher.selected = c.selected;
        // The clock starts at 0, so a single update by c.clock sets it to that value: pi / 10
        // times the rate of 5 is pi / 2, where the sine is 1.
        launcher.update(c.clock);
        const Canvas frame = render(launcher);
        const Rect card = cardRect(c.selected);
        const int mid = card.top + 40;
        // The outline is two pixels wide and stays inside cardRect, whose right edge is exclusive,
        // so its last column is right - 1.
        for (const int x : {card.left, card.left + 1, card.right - 2, card.right - 1}) {
            EXPECT_EQ(frame.pixel(x, mid), c.outline) << "column " << x;
        }
        for (const int y : {card.top, card.top + 1, card.bottom - 2, card.bottom - 1}) {
            // Column left + 150 is well away from the rounded corners, where the outline leaves
            // the straight edge.
            EXPECT_EQ(frame.pixel(card.left + 150, y), c.outline) << "row " << y;
        }
        EXPECT_EQ(frame.pixel(card.left + 2, mid), selectedFill);
        EXPECT_EQ(frame.pixel(card.left + 150, card.bottom), selectedFill)
            << "the fill's bottom row lies outside the outline";
        // Every other card has no outline.
        const Rect other = cardRect(c.selected ^ 1);
        // Flipping the lowest bit of the index gives the other card in the same row: 3 gives 2,
        // and 6 gives 7.
        EXPECT_EQ(frame.pixel(other.left, other.top + 40), otherFill);
    }
}

TEST_F(MenuDrawingTest, CardTextsAreBrightForPresentGamesAndDimmedForMissingOnes)
{
    Launcher launcher(folder());
    launcher.selected = 5;
    const Canvas frame = render(launcher);

    using namespace platform;
    // References to the shared pointers themselves, since text() keeps a reference to the pointer
    // it is given.
    const auto& medium = gamecore::fontMedium;
    const auto& small = gamecore::fontSmall;
    struct Card {
        int index;
        std::string title;
        std::string description;
        std::string label;
        bool present;
    };
    const Card cards[] = {
        {3, "ZENTROP", "重力反転でトゲをよけて走り続ける", "BEST 1250", true},
        {2, "TALVORO", "タイミングよく積み上げて空を目指す", "BEST 0", true},
        {9, "TRUNDIK", "跳ね返る弾の戦車バトル（2 人対戦可）", "1P / 2P", true},
        {0, "BRIMBO", "ブロックを並べて消す落ちものパズル", "未インストール", false},
        {5, "MIRKOLT", "油が尽きる前に幽霊をかわして出口へ", "未インストール", false},
    };
    for (const Card& card : cards) {
        const Rect r = cardRect(card.index);
        const int x0 = r.left - 24;
        const int top = r.top;
        // The fill follows the selection and the text colours follow availability, so card 5 is
        // expected to have dimmed text on the selected fill.
        const auto fill = plain(card.index == launcher.selected ? selectedFill : otherFill);
        const std::string name = "card" + std::to_string(card.index);
        const Color titleColor = card.present ? rgb(240, 242, 252) : rgb(120, 124, 145);
        const Color descriptionColor = card.present ? rgb(160, 168, 200) : rgb(100, 104, 125);
        const Color labelColor = card.present ? rgb(255, 214, 90) : rgb(120, 124, 145);
        // The widths of these three boxes, 210, 308 and 126 pixels, are the limits that
        // EveryTextHasItsGlyphsAndFitsItsBox measures against.
        const Rect titleBox{x0 + 54, top + 12, x0 + 264, top + 42};
        const Rect descriptionBox{x0 + 54, top + 46, x0 + 362, top + 72};
        const Rect labelBox{x0 + 234, top + 14, x0 + 360, top + 36};
        const TextCheck checks[] = {
            // The title box reaches under the label's; compare only the title's own part.
            {name + ".title", {x0 + 54, top + 12, x0 + 230, top + 42}, fill,
             text(card.title, titleBox, medium, titleColor, textLeft | textTop)},
            {name + ".description", descriptionBox, fill,
             text(card.description, descriptionBox, small, descriptionColor, textLeft | textTop)},
            {name + ".label", labelBox, fill,
             text(card.label, labelBox, small, labelColor, textRight | textTop)},
        };
        for (const TextCheck& check : checks) {
            EXPECT_TRUE(showsText(frame, check));
        }
    }
}

TEST_F(MenuDrawingTest, TitleSubtitleAndStatusLine)
{
    using namespace platform;
    const auto& title = gamecore::fontTitle;
    const auto& small = gamecore::fontSmall;
    const auto shadowAndTitle = [&title](Canvas& dc) {
        // The shadow lies two pixels right of and below the title and must be drawn first, so that
        // the title's colour wins where they overlap.
        text("QUORBEL", {2, 20, 762, 72}, title, rgb(0, 0, 0), textCenter | textVCenter)(dc);
        text("QUORBEL", {0, 18, 760, 70}, title, rgb(255, 214, 90), textCenter | textVCenter)(dc);
    };
    const Rect statusBox{0, 560, 760, 586};
    const std::string help = "↑↓←→ / マウスで選択     Enter / クリックで起動     Esc で終了";
    const std::string message = "このゲームはインストールされていないため起動できません";

    Launcher launcher(folder());
    const Canvas before = render(launcher);
    // The region ends at 72, not at the title box's 70, to take in the shadow's box as well.
    EXPECT_TRUE(showsText(before, {"title", {0, 18, 760, 72}, bandColor, shadowAndTitle}));
    EXPECT_TRUE(showsText(before, {"subtitle", {0, 72, 760, 96}, bandColor,
                                   text("遊びたいゲームを選んでください", {0, 72, 760, 96}, small,
                                        rgb(170, 178, 210), textCenter | textVCenter)}));
    EXPECT_TRUE(showsText(before, {"help", statusBox, bandColor,
                                   text(help, statusBox, small, rgb(130, 138, 170),
                                        textCenter | textVCenter)}));

    // Dorvex is not installed by the fixture, so this starts nothing and sets the status timer to
    // 3 seconds.
    launcher.launch(7);
    // Leaves 0.1 seconds on the timer, so the message must still stand in place of the help line.
    launcher.update(2.9);
    EXPECT_TRUE(showsText(render(launcher), {"status", statusBox, bandColor,
                                             text(message, statusBox, small, rgb(255, 210, 120),
                                                  textCenter | textVCenter)}));
    // Now 3.1 seconds have passed since the launch, and the help line must be back in the same
    // box.
    launcher.update(0.2);
    EXPECT_TRUE(showsText(render(launcher), {"help again", statusBox, bandColor,
                                             text(help, statusBox, small, rgb(130, 138, 170),
                                                  textCenter | textVCenter)}));
}

TEST_F(MenuDrawingTest, EveryTextHasItsGlyphsAndFitsItsBox)
{
    struct Case {
        std::string text;
        const platform::Font* font;
        int boxWidth;
    };
    std::vector<Case> cases = {
        {std::string(menuTexts::title), gamecore::fontTitle, 760},
        {std::string(menuTexts::subtitle), gamecore::fontSmall, 760},
        {std::string(menuTexts::help), gamecore::fontSmall, 760},
        {std::string(menuTexts::cannotStart), gamecore::fontSmall, 760},
        {std::string(menuTexts::notInstalled), gamecore::fontSmall, 126},
        {"BEST -2147483648", gamecore::fontSmall, 126},
        {std::string(menuTexts::playerCount), gamecore::fontSmall, 126},
    };
    // Adding the catalogue's own texts here means a new or reworded entry is checked without a
    // change to this test.
    for (const CatalogEntry& entry : catalog) {
        cases.push_back({std::string(entry.title), gamecore::fontMedium, 210});
        cases.push_back({std::string(entry.description), gamecore::fontSmall, 308});
    }
    for (const Case& c : cases) {
        EXPECT_TRUE(c.font->canRender(c.text)) << c.text;
        // The widest score label is the lowest int with its minus sign, as best scores are ints
        // and may be negative.
        EXPECT_LE(c.font->textWidth(c.text), c.boxWidth) << c.text;
    }
    // On a missing game's card the right-aligned note must not run into the title: both start
    // from their own ends of the 306 pixels between the title's left and the label's right.
    const int noteWidth = gamecore::fontSmall->textWidth(menuTexts::notInstalled);
    for (const CatalogEntry& entry : catalog) {
        // Fitting their own boxes is not enough, because the boxes overlap: 210 + 126 = 336 is
        // more than the 306 pixels from x0 + 54 to x0 + 360. The strict comparison keeps at least
        // one pixel between title and note.
        EXPECT_LT(gamecore::fontMedium->textWidth(entry.title) + noteWidth, 306) << entry.title;
    }
}

}  // namespace
