// The menu's keyboard and mouse control: moving the selection, launching, quitting.
#include <gtest/gtest.h>

#include "launcher/launcher.h"
#include "launcher/tests/launcher_fixture.h"

namespace {

namespace keys = platform::keys;

using MenuInputTest = LauncherFixture;

// Calls the launcher's key and mouse handlers directly, with no display or shell, and reads the
// outcome from its public state. The selection shows where a key or pointer led. A launch shows in
// one of two ways: a game that is installed adds a start to the fixture's log and leaves
// statusTimer at 0, while a missing one sets it to 3 seconds.
TEST_F(MenuInputTest, ArrowsMoveAroundTheGridAndWrap)
{
    struct Case {
        int from;
        int key;
        int expected;
    };
    // Ten cards in two columns, numbered row by row. Up and down step by 2 modulo 10, so 0 up
    // gives 8 and 9 down gives 1; left and right swap the two cards of a row, so 9 left gives 8.
    // Other keys leave the selection alone.
    const Case cases[] = {
        {0, keys::up, 8},    {0, keys::down, 2},   {9, keys::down, 1},  {9, keys::left, 8},
        {9, keys::up, 7},    {4, keys::up, 2},     {4, keys::down, 6},  {0, keys::right, 1},
        {1, keys::right, 0}, {0, keys::left, 1},   {6, keys::left, 7},  {7, keys::right, 6},
        {3, 'A', 3},         {3, 0, 3},            {3, 0x70 /* F1 */, 3},
    };
    Launcher launcher(folder());
    for (const Case& c : cases) {
        launcher.selected = c.from;
        launcher.onKeyDown(c.key, false);
        EXPECT_EQ(launcher.selected, c.expected) << "key " << c.key << " from " << c.from;
    }
}

TEST_F(MenuInputTest, HeldKeysKeepActing)
{
    Launcher launcher(folder());
    launcher.onKeyDown(keys::down, false);
    launcher.onKeyDown(keys::down, true);
    launcher.onKeyDown(keys::down, true);
    // Three steps of 2 from card 0, the repeats counting like the first press.
    EXPECT_EQ(launcher.selected, 6);

    launcher.onKeyDown(keys::space, true);
    EXPECT_DOUBLE_EQ(launcher.statusTimer, 3.0) << "an auto-repeated Space still launches";
}

TEST_F(MenuInputTest, EnterAndSpaceLaunchTheSelectedCard)
{
    install("Talvoro");
    Launcher launcher(folder());

    launcher.selected = 2;
    launcher.onKeyDown(keys::enter, false);
    launcher.onKeyDown(keys::space, false);
    // The games run as processes of their own, so their log lines have to be waited for.
    EXPECT_EQ(waitForStarts(2).size(), 2u);
    EXPECT_DOUBLE_EQ(launcher.statusTimer, 0.0);

    launcher.selected = 3;
    launcher.onKeyDown(keys::enter, false);
    EXPECT_DOUBLE_EQ(launcher.statusTimer, 3.0);
    EXPECT_EQ(launcher.selected, 3);
}

TEST_F(MenuInputTest, ThePointerSelectsTheCardUnderIt)
{
    // Cards are 24..374 and 386..736 wide, rows start at 112 + 88 * row and are 80 high; the
    // right and bottom edges belong to the gaps.
    struct Case {
        int x;
        int y;
        int expected;  // -1: the selection stays where it was
    };
    // The points sit on both sides of each edge: x 373 is the last column of card 0 and 374 is
    // already gap. For (500, 420), row (420 - 112) / 88 = 3 and the right column give card 3 * 2 +
    // 1 = 7.
    const Case cases[] = {
        {24, 112, 0},   {373, 191, 0},  {374, 150, -1}, {380, 150, -1}, {385, 150, -1},
        {386, 150, 1},  {735, 150, 1},  {736, 150, -1}, {100, 192, -1}, {100, 199, -1},
        {100, 200, 2},  {700, 543, 9},  {700, 544, -1}, {23, 150, -1},  {100, 111, -1},
        {-5, -5, -1},   {5000, 300, -1}, {500, 420, 7},
    };
    Launcher launcher(folder());
    for (const Case& c : cases) {
        // No case expects card 5, so a hit cannot be mistaken for an unchanged selection.
        launcher.selected = 5;
        launcher.onMouseMove(c.x, c.y);
        const int expected = c.expected < 0 ? 5 : c.expected;
        EXPECT_EQ(launcher.selected, expected) << "at " << c.x << ", " << c.y;
    }
}

TEST_F(MenuInputTest, AClickSelectsAndLaunchesTheCardUnderIt)
{
    install("Zentrop");
    Launcher launcher(folder());

    launcher.onClick(380, 150);
    EXPECT_EQ(launcher.selected, 0);
    EXPECT_DOUBLE_EQ(launcher.statusTimer, 0.0) << "a click beside the cards does nothing";

    // Row 1 spans y 200 to 279, and x 500 is in the right column: card 3, Zentrop.
    launcher.onClick(500, 220);
    EXPECT_EQ(launcher.selected, 3);
    EXPECT_EQ(waitForStarts(1).size(), 1u);
    EXPECT_DOUBLE_EQ(launcher.statusTimer, 0.0);

    launcher.onClick(100, 400);
    EXPECT_EQ(launcher.selected, 6) << "an unavailable card is selected all the same";
    EXPECT_DOUBLE_EQ(launcher.statusTimer, 3.0);
    EXPECT_EQ(starts().size(), 1u);
}

}  // namespace
