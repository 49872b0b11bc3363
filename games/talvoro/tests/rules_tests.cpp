// Talvoro's rules driven by scripted calls with a fixed seed, like a replayed recording.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "games/talvoro/tests/talvoro_fixture.h"

namespace {

using platform::rgb;
namespace keys = platform::keys;

using TalvoroStart = TalvoroTest;

// The fixture's game is checked exactly as its constructor left it, before any key, click or
// update. The values are compared exactly.
TEST_F(TalvoroStart, BeginsOnTheTitleWithAnEmptyTowerAndTheStoredBest)
{
    EXPECT_EQ(game.state, StackState::Title);
    EXPECT_TRUE(game.tower.empty());
    EXPECT_EQ(game.slideX, 0);
    EXPECT_EQ(game.slideWidth, 220);
    EXPECT_EQ(game.slideDir, 1);
    EXPECT_EQ(game.slideSpeed, 190);
    EXPECT_EQ(game.slideColor, rgb(255, 255, 255));
    EXPECT_EQ(game.rng, gamecore::Random(testSeed)) << "nothing is drawn before the first game";
    EXPECT_EQ(game.best, 0);

    // The file changes after the fixture's game was built, so a newly constructed Talvoro is
    // needed to show the stored score being read. The "\r\n" must not disturb the number.
    dataHome.writeScoreFile("57\r\n");
    EXPECT_EQ(Talvoro(testSeed).best, 57);
}

TEST_F(TalvoroStart, TitleStartsOnlyOnSpaceEnterAndClicks)
{
    struct Case {
        const char* name;
        int key;  // 0: a click
        bool starts;
    };
    const Case cases[] = {
        {"Space", keys::space, true}, {"Enter", keys::enter, true}, {"click", 0, true},
        {"R", 'R', false},            {"Esc", keys::escape, false}, {"P", 'P', false},
        {"Up", keys::up, false},      {"A", 'A', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case keeps a start in one case from carrying over into the next.
        Talvoro title(testSeed);
        if (c.key == 0) {
            title.onClick(400, 650);
        } else {
            title.onKeyDown(c.key, false);
        }
        EXPECT_EQ(title.state, c.starts ? StackState::Playing : StackState::Title);
        // An auto-repeated key-down does nothing at all, whatever the key.
        Talvoro repeated(testSeed);
        // A click has no auto-repeat, so its row uses Space instead. Space and Enter are the
        // telling rows: they do start a game when the repeat flag is false.
        repeated.onKeyDown(c.key == 0 ? keys::space : c.key, true);
        EXPECT_EQ(repeated.state, StackState::Title);
    }
}

// The test draws the hue from its own generator with the same seed, then compares whole generator
// states. One draw too many or too few in the game fails here even if the hue itself matches.
TEST_F(TalvoroStart, ANewGameStandsOnACentredBaseWithTheFirstSliderComingFromTheRight)
{
    gamecore::Random expected(testSeed);
    const double hue = gamecore::randomReal(expected, 0, 360);
    // Values other than the starting ones, so that a reset by the new game would show.
    game.clock = 3;
    game.perfectFlash = 0.5;
    game.onKeyDown(keys::space, false);
    EXPECT_EQ(game.rng, expected) << "two outputs per game";
    EXPECT_EQ(game.hueBase, hue);
    ASSERT_EQ(game.tower.size(), 1u);
    // Centred on the 480 px wide canvas: (480 - 220) / 2 = 130.
    EXPECT_EQ(game.tower[0].x, 130);
    EXPECT_EQ(game.tower[0].width, 220);
    EXPECT_EQ(game.tower[0].color, gamecore::hsvColor(hue, 0.55, 0.95));
    EXPECT_EQ(game.slideDir, -1);
    // 480 - 154 = 326, so 70% of the slider lies inside the canvas and the other 66 px hang beyond
    // the right edge. This is also the point where a slider going right turns.
    EXPECT_EQ(game.slideX, 480 - 0.7 * 220);
    EXPECT_EQ(game.slideWidth, 220);
    EXPECT_EQ(game.slideColor, gamecore::hsvColor(hue + 9, 0.55, 0.95));
    EXPECT_EQ(game.cameraTarget, 0);
    EXPECT_EQ(game.clock, 3) << "the clock and the flash carry over";
    EXPECT_EQ(game.perfectFlash, 0.5);
}

TEST_F(TalvoroStart, LevelsStepNineDegreesRoundTheHueCircle)
{
    // At saturation 0.55 and value 0.95 the channels run from lround(0.4275 x 255) = 109 to
    // lround(0.95 x 255) = 242.
    struct Case {
        double hueBase;
        int index;
        Color expected;
    };
    // Hue 350 at level 2 gives 350 + 2 x 9 = 368, which wraps to 8. Green then lies 8/60 of the
    // way from 109 to 242, which rounds to 127. Level 40 is a full 360 degrees on and repeats
    // level 0.
    const Case cases[] = {
        {0, 0, rgb(242, 109, 109)},    {0, 40, rgb(242, 109, 109)}, {0, 20, rgb(109, 242, 242)},
        {350, 2, rgb(242, 127, 109)},  {120, 0, rgb(109, 242, 109)}, {0, 30, rgb(176, 109, 242)},
        {359.5, 1, rgb(242, 128, 109)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hue " << c.hueBase << ", level " << c.index);
        game.hueBase = c.hueBase;
        EXPECT_EQ(blockColor(c.index), c.expected);
    }
}

using TalvoroDrop = TalvoroTest;

// The top block is {130, 100} at level 1, so the slider's top edge is at world y 532.
constexpr double topX = 130;
constexpr double topWidth = 100;
// Level i has its top edge at 610 - (i + 1) x 26. With two blocks standing the slider is at level
// 2, and in general n blocks put it at 610 - (n + 1) x 26.
constexpr double sliderY = 610 - 3 * 26;

// An offset of up to 5 px either way places the block at the top block's own x and width. Beyond
// that only the overlap stays, and the overhang becomes a piece thrown outward at 50 px/s. At
// -99.5 the slider spans 30.5 to 130.5, so 0.5 px stays at x 130 and a 99.5 px piece starts at
// 30.5.
TEST_F(TalvoroDrop, WithinFivePixelsSnapsOnAndBeyondIsTrimmed)
{
    struct Case {
        const char* name;
        double offset;  // slider x - top x
        bool perfect;
        double width;
        double pieceX, pieceWidth, pieceVx;
    };
    const Case cases[] = {
        {"exactly on", 0, true, 100, 0, 0, 0},
        {"5 px right", 5, true, 100, 0, 0, 0},
        {"5 px left", -5, true, 100, 0, 0, 0},
        {"5.01 px right", 5.01, false, 100 - 5.01, 230, 5.01, 50},
        {"5.01 px left", -5.01, false, 100 - 5.01, 130 - 5.01, 5.01, -50},
        {"half off to the right", 50, false, 50, 230, 50, 50},
        {"all but a hair off to the left", -99.5, false, 0.5, 30.5, 99.5, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpDrop(topX, topWidth, topX + c.offset);
        // Kept before the drop, because a drop that lands also spawns the next slider, which has
        // its own colour.
        const Color color = game.slideColor;
        game.onKeyDown(keys::space, false);
        ASSERT_EQ(game.state, StackState::Playing);
        ASSERT_EQ(game.tower.size(), 3u);
        const Block& placed = game.tower.back();
        EXPECT_DOUBLE_EQ(placed.width, c.width);
        // The overlap begins at whichever left edge is further right: the top block's when the
        // slider hangs off to the left, the slider's own when it hangs off to the right.
        EXPECT_EQ(placed.x, c.perfect ? topX : std::max(topX, topX + c.offset));
        EXPECT_EQ(placed.color, color);
        EXPECT_EQ(game.streak, c.perfect ? 1 : 0);
        EXPECT_EQ(game.score, c.perfect ? 2 : 1);
        EXPECT_EQ(game.perfectFlash, c.perfect ? 1 : 0);
        EXPECT_EQ(game.floatTexts.size(), c.perfect ? 1u : 0u);
        ASSERT_EQ(game.pieces.size(), c.perfect ? 0u : 1u);
        if (!c.perfect) {
            const FallingPiece& piece = game.pieces[0];
            // The cut is computed by adding and subtracting fractions such as 5.01, so position
            // and width may differ in the last bits.
            EXPECT_NEAR(piece.x, c.pieceX, 1e-9);
            EXPECT_NEAR(piece.width, c.pieceWidth, 1e-9);
            EXPECT_EQ(piece.y, sliderY);
            EXPECT_EQ(piece.vx, c.pieceVx);
            EXPECT_EQ(piece.vy, 0);
            EXPECT_EQ(piece.color, color);
        }
        // The next slider has the new block's width.
        EXPECT_EQ(game.slideWidth, placed.width);
    }
}

// The overlap must be greater than zero to count, so a slider at x 230 against a top block ending
// at 230 is a miss.
TEST_F(TalvoroDrop, NoOverlapMissesAndTheWholeBlockTumblesOn)
{
    struct Case {
        const char* name;
        double sliderX;
        double dir;
    };
    // The last row separates direction from side: the slider is right of the tower but moving
    // left, so its piece flies left at -60. A missed block follows the slider's direction, while a
    // trimmed piece flies off to the side it hung over.
    const Case cases[] = {
        {"edge to edge on the right", topX + topWidth, +1},
        {"edge to edge on the left", topX - topWidth, -1},
        {"far off on the right", 380, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpDrop(topX, topWidth, c.sliderX);
        game.slideDir = c.dir;
        // A score other than zero tells "left alone" from "reset", both here and after the restart
        // below.
        game.score = 7;
        game.streak = 2;
        const Color color = game.slideColor;
        game.onKeyDown(keys::enter, false);
        EXPECT_EQ(game.state, StackState::GameOver);
        EXPECT_EQ(game.tower.size(), 2u) << "no block is placed and none spawned";
        ASSERT_EQ(game.pieces.size(), 1u);
        const FallingPiece& piece = game.pieces[0];
        EXPECT_EQ(piece.x, c.sliderX);
        EXPECT_EQ(piece.y, sliderY);
        EXPECT_EQ(piece.width, topWidth);
        EXPECT_EQ(piece.vx, 60 * c.dir);
        EXPECT_EQ(piece.color, color);
        EXPECT_EQ(game.score, 7);
        // The slider is gone; a press starts the next game.
        game.onKeyDown(keys::space, false);
        EXPECT_EQ(game.state, StackState::Playing);
        EXPECT_EQ(game.score, 0);
        EXPECT_TRUE(game.pieces.empty());
    }
}

// Widening adds 10 px, 5 on each side, so the block stays centred on the one below. Near the limit
// it adds only what is missing: from 215 the width becomes 220 and x moves by 2.5, from 130 to
// 127.5.
TEST_F(TalvoroDrop, FromTheThirdPerfectInARowBlocksWidenUpToTheFullWidth)
{
    struct Case {
        const char* name;
        int streakBefore;
        double width;
        double placedX, placedWidth;
    };
    const Case cases[] = {
        {"first PERFECT", 0, 100, 130, 100},
        {"second PERFECT", 1, 100, 130, 100},
        {"third PERFECT", 2, 100, 125, 110},
        {"tenth PERFECT", 9, 100, 125, 110},
        {"third PERFECT 5 px short of full", 2, 215, 127.5, 220},
        {"third PERFECT at full width", 2, 220, 130, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slider is 3 px off, so the expected positions also show that widening starts from
        // the snapped position and not from where the slider was.
        setUpDrop(topX, c.width, topX + 3);
        game.streak = c.streakBefore;
        game.score = 10;
        dropBlock();
        const Block& placed = game.tower.back();
        EXPECT_EQ(placed.x, c.placedX);
        EXPECT_EQ(placed.width, c.placedWidth);
        EXPECT_EQ(game.streak, c.streakBefore + 1);
        // With streakBefore 2 this drop is the third in a row and scores 4, giving 14.
        EXPECT_EQ(game.score, 10 + c.streakBefore + 2) << "the k-th PERFECT in a row scores k + 1";
        EXPECT_EQ(game.slideWidth, c.placedWidth);
    }
}

TEST_F(TalvoroDrop, ATrimmedDropEndsTheStreakAndTheNextPerfectStartsAgain)
{
    struct Step {
        double offset;
        int streak;
        int score;
        const char* text;  // the float text the drop adds, if any
    };
    // The scores add up as 2, then +3, +4 and +5 for the growing streak, to 14. The 12 px miss of
    // the mark adds 1 and clears the streak, so the last PERFECT is worth 2 again: 17.
    const Step steps[] = {
        {0, 1, 2, "PERFECT!"},   {-2, 2, 5, "PERFECT ×2"}, {4, 3, 9, "PERFECT ×3"},
        {1, 4, 14, "PERFECT ×4"}, {12, 0, 15, nullptr},     {0, 1, 17, "PERFECT!"},
    };
    newGame();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.offset);
        // No update runs in this loop, so no text ages away and the count can only change through
        // the drop.
        const std::size_t textsBefore = game.floatTexts.size();
        game.slideX = game.tower.back().x + step.offset;
        // Worked out before the drop, since a placed block makes the tower one taller and the
        // formula would then give the next slider's level.
        const double y = 610 - static_cast<double>(game.tower.size() + 1) * 26;
        dropBlock();
        EXPECT_EQ(game.streak, step.streak);
        EXPECT_EQ(game.score, step.score);
        if (step.text) {
            ASSERT_EQ(game.floatTexts.size(), textsBefore + 1);
            const FloatText& text = game.floatTexts.back();
            const Block& placed = game.tower.back();
            EXPECT_EQ(text.text, step.text);
            EXPECT_EQ(text.x, placed.x + placed.width / 2);
            EXPECT_EQ(text.y, y - 10);
            EXPECT_EQ(text.age, 0);
            EXPECT_EQ(text.color, rgb(255, 250, 200));
        } else {
            EXPECT_EQ(game.floatTexts.size(), textsBefore);
        }
    }
}

// Overlap is decided before closeness. At 200.4 the slider is only 0.4 px off, well within the 5
// px, yet it merely touches the edge of the 0.4 px block and so misses. The two drops before it
// overlap by a hair and count as PERFECT.
TEST_F(TalvoroDrop, AHairNarrowBlockPlaysOnAndAnyOverlapOfIt5PxOrLessIsPerfect)
{
    setUpDrop(200, 0.4, 200.3);
    dropBlock();
    EXPECT_EQ(game.state, StackState::Playing);
    EXPECT_EQ(game.streak, 1);
    EXPECT_EQ(game.tower.back().width, 0.4);
    game.slideX = 200.39;
    dropBlock();
    EXPECT_EQ(game.streak, 2);
    game.slideX = 200.4;  // edge to edge
    dropBlock();
    EXPECT_EQ(game.state, StackState::GameOver);
}

TEST_F(TalvoroDrop, SpeedRisesBy7PerPlacedBlockUpTo560)
{
    // Each slider is put exactly on the top block, so no drop can miss. The 52nd block gives 190 +
    // 364 = 554 and the 53rd would give 561, so the cap holds from there to the end of the loop.
    newGame();
    for (int placed = 1; placed <= 60; ++placed) {
        game.slideX = game.tower.back().x;
        dropBlock();
        ASSERT_EQ(game.slideSpeed, std::min(190.0 + 7 * placed, 560.0)) << "after " << placed;
    }
    EXPECT_EQ(game.slideSpeed, 560);
}

using TalvoroScore = TalvoroTest;

TEST_F(TalvoroScore, OnlyAScoreAboveTheBestIsStored)
{
    struct Case {
        int best;
        bool newBest;
    };
    // The middle case is the boundary: equalling the best is not a new best.
    for (const Case c : {Case{11, true}, Case{12, false}, Case{13, false}}) {
        SCOPED_TRACE(c.best);
        // A data folder of its own for each case, so the file written in the first case cannot be
        // taken for one written later.
        ScopedDataHome freshHome;
        // At x 400 the slider is far beyond the top block's right edge at 230, so the drop is a
        // sure miss and ends the game.
        setUpDrop(topX, topWidth, 400);
        game.best = c.best;
        game.score = 12;
        dropBlock();
        ASSERT_EQ(game.state, StackState::GameOver);
        EXPECT_EQ(game.newBest, c.newBest);
        EXPECT_EQ(game.best, std::max(c.best, 12));
        if (c.newBest) {
            EXPECT_EQ(freshHome.scoreFileContent(), "12\r\n");
            EXPECT_EQ(Talvoro(testSeed).best, 12);
        } else {
            // The best was only set in memory, so no file exists unless this game over writes one.
            EXPECT_EQ(freshHome.scoreFileContent(), std::nullopt);
        }
    }
}

TEST_F(TalvoroScore, AFailedSaveStillRaisesTheBestInMemory)
{
    // A plain file where the data folder's Quorbel folder should be: nothing can be written.
    testsupport::writeFile(dataHome.scoreFile().substr(0, dataHome.scoreFile().rfind('/')), "in the way");
    setUpDrop(topX, topWidth, 400);
    game.score = 3;
    dropBlock();
    EXPECT_EQ(game.best, 3);
    EXPECT_TRUE(game.newBest);
    // A new object has only the disk to go by, so 0 shows that the 3 was never stored.
    EXPECT_EQ(Talvoro(testSeed).best, 0);
}

using TalvoroStates = TalvoroTest;

TEST_F(TalvoroStates, RRestartsAtOnceAndLeavesTheBestFileAlone)
{
    for (StackState from : {StackState::Playing, StackState::Paused, StackState::GameOver}) {
        SCOPED_TRACE(static_cast<int>(from));
        dataHome.writeScoreFile("5\r\n");
        game.best = 5;
        setUpDrop(topX, topWidth, topX);
        dropBlock();
        // Well above the stored 5, so if a restart treated the abandoned game as finished, the
        // file and the best would change to 50.
        game.score = 50;
        game.state = from;
        game.onKeyDown('R', false);
        EXPECT_EQ(game.state, StackState::Playing);
        EXPECT_EQ(game.score, 0);
        EXPECT_EQ(game.tower.size(), 1u);
        EXPECT_EQ(game.best, 5);
        EXPECT_FALSE(game.newBest);
        EXPECT_EQ(dataHome.scoreFileContent(), "5\r\n");
    }
    Talvoro title(testSeed);
    title.onKeyDown('R', false);
    EXPECT_EQ(title.state, StackState::Title);
}

// Esc and P share one expectation: they switch between Playing and Paused and do nothing
// elsewhere. Losing activation only ever pauses; it does not resume a paused game. A press leaves
// a paused game paused.
TEST_F(TalvoroStates, PauseKeysPressesAndDeactivationByState)
{
    struct Case {
        StackState from;
        StackState afterEsc;
        StackState afterDeactivate;
        StackState afterSpace;
    };
    const Case cases[] = {
        {StackState::Title, StackState::Title, StackState::Title, StackState::Playing},
        {StackState::Playing, StackState::Paused, StackState::Paused, StackState::Playing},
        {StackState::Paused, StackState::Playing, StackState::Paused, StackState::Paused},
        {StackState::GameOver, StackState::GameOver, StackState::GameOver, StackState::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        for (int key : {int(keys::escape), int('P')}) {
            // Every action gets a new game and a state set by hand, because the action before it
            // may have changed both.
            newGame();
            game.state = c.from;
            game.onKeyDown(key, false);
            EXPECT_EQ(game.state, c.afterEsc);
        }
        newGame();
        game.state = c.from;
        game.onDeactivate();
        EXPECT_EQ(game.state, c.afterDeactivate);
        newGame();
        // Right over the base at x 130, so the click in the Playing case lands a block and the
        // game goes on, giving two blocks. From the title and game over it starts a new game with
        // just the base.
        game.slideX = 130;
        game.state = c.from;
        game.onClick(10, 10);
        EXPECT_EQ(game.state, c.afterSpace);
        EXPECT_EQ(game.tower.size(), c.from == StackState::Playing ? 2u : 1u) << "a click drops only in a game";
    }
}

TEST_F(TalvoroStates, WhilePausedOnlyTheClockRuns)
{
    newGame();
    // 0.8 s of play takes the slider from 326 to about 174, away from its starting point and from
    // both turning points.
    for (int i = 0; i < 40; ++i) game.update(0.02);
    // Everything that could move is given something to do: a piece with speed in both directions,
    // a text part-way through its life, a fading flash and a camera far from its target.
    game.pieces.push_back({100, 300, 50, 20, 30, 0});
    game.floatTexts.push_back({"PERFECT!", 240, 300, 0.2, 0});
    game.perfectFlash = 0.7;
    game.cameraTarget = 100;
    game.onKeyDown('P', false);
    const Talvoro before = game;
    game.update(0.05);
    EXPECT_EQ(game.clock, before.clock + 0.05);
    EXPECT_EQ(game.slideX, before.slideX);
    EXPECT_EQ(game.pieces[0].y, before.pieces[0].y);
    EXPECT_EQ(game.pieces[0].vy, before.pieces[0].vy);
    EXPECT_EQ(game.floatTexts[0].age, before.floatTexts[0].age);
    EXPECT_EQ(game.perfectFlash, before.perfectFlash);
    EXPECT_EQ(game.cameraY, before.cameraY);
}

TEST_F(TalvoroStates, PiecesTextsFlashAndCameraMoveOnTheTitleAndGameOverScreensToo)
{
    for (StackState state : {StackState::Title, StackState::Playing, StackState::GameOver}) {
        SCOPED_TRACE(static_cast<int>(state));
        Talvoro g(testSeed);
        g.state = state;
        // Far from both turning points, so in the Playing case the slider simply moves on by 190 x
        // 0.02 = 3.8 px.
        g.slideX = 50;
        g.pieces = {{100, 200, 40, 50, 100, 0}};
        g.floatTexts = {{"PERFECT!", 240, 300, 0.5, 0}};
        g.perfectFlash = 1;
        g.cameraTarget = 100;
        g.update(0.02);
        // Gravity is added before the move: the speed goes from 100 to 128, and the piece falls
        // 128 x 0.02 = 2.56 px, not 2.
        EXPECT_DOUBLE_EQ(g.pieces[0].vy, 100 + 1400 * 0.02);
        EXPECT_DOUBLE_EQ(g.pieces[0].x, 100 + 50 * 0.02);
        EXPECT_DOUBLE_EQ(g.pieces[0].y, 200 + (100 + 1400 * 0.02) * 0.02) << "moved with the new speed";
        EXPECT_DOUBLE_EQ(g.floatTexts[0].y, 300 - 40 * 0.02);
        EXPECT_DOUBLE_EQ(g.floatTexts[0].age, 0.52);
        EXPECT_DOUBLE_EQ(g.perfectFlash, 1 - 2.5 * 0.02);
        // The camera covers 6 x dt of the remaining distance each frame, here 12% of 100 px.
        EXPECT_DOUBLE_EQ(g.cameraY, 100 * 6 * 0.02);
        EXPECT_EQ(g.slideX == 50, state != StackState::Playing) << "the slider moves only in a game";
    }
}

TEST_F(TalvoroStates, PiecesGo50PxBelowTheWindowAndTextsAfter1Point2Seconds)
{
    // The removal uses the camera before this frame's easing: 100, not the 94 it eases down to.
    constexpr double dt = 1.0 / 128;
    // How far a piece at rest falls in one frame, since the speed gained is used at once. The
    // first two pieces thus end 0.01 px above and below world y 650, which is 750 on screen with
    // the camera at 100. The colours 1 to 3 serve only to tell the pieces apart.
    const double fall = 1400 * dt * dt;
    game.cameraY = 100;
    game.pieces = {{0, 650 - fall - 0.01, 10, 0, 0, 1}, {0, 650 - fall + 0.01, 10, 0, 0, 2}, {0, 640, 10, 0, 0, 3}};
    game.floatTexts = {{"a", 0, 0, 1.2 - dt, 0}, {"b", 0, 0, 1.2 - dt + 1e-9, 0}, {"c", 0, 0, 1.1, 0}};
    game.update(dt);
    ASSERT_EQ(game.pieces.size(), 2u);
    EXPECT_EQ(game.pieces[0].color, 1u);
    EXPECT_EQ(game.pieces[1].color, 3u) << "the others keep their order";
    ASSERT_EQ(game.floatTexts.size(), 2u);
    EXPECT_EQ(game.floatTexts[0].text, "a") << "a text lives its whole 1.2 s";
    EXPECT_EQ(game.floatTexts[1].text, "c");
}

using TalvoroCamera = TalvoroTest;

TEST_F(TalvoroCamera, FollowsOnlyFromTheFourteenthBlockAndEasesThere)
{
    struct Case {
        std::size_t blocks;
        double target;
    };
    // The target keeps the slider's top edge no higher than 230 on screen. With 13 blocks that
    // edge is at 610 - 14 x 26 = 246 and no scrolling is needed; with 14 it is at 220, so the
    // target is 10, and each further block adds 26.
    for (const Case c : {Case{1, 0}, Case{13, 0}, Case{14, 10}, Case{15, 36}, Case{100, 2246}}) {
        SCOPED_TRACE(c.blocks);
        newGame();
        // Copies of the base are enough, because the target depends on the number of blocks alone.
        game.tower.resize(c.blocks, game.tower[0]);
        spawnSlider(220);
        EXPECT_EQ(game.cameraTarget, c.target);
    }
    // Relies on the loop's last case having left the target at 2246. One frame of 0.05 s covers 6
    // x 0.05 = 0.3 of the missing 246 px.
    game.cameraY = 2000;
    game.update(0.05);
    EXPECT_DOUBLE_EQ(game.cameraY, 2000 + 246 * 0.3);
    game.update(0.2);  // the easing factor is capped at 1
    EXPECT_EQ(game.cameraY, 2246);
    newGame();
    EXPECT_EQ(game.cameraY, 0) << "a new game jumps back down";
}

using TalvoroSlider = TalvoroTest;

TEST_F(TalvoroSlider, TurnsWhenThirtyPercentHangsBeyondAnEdgeAndAlternatesItsSide)
{
    newGame();
    game.slideWidth = 100;
    game.slideSpeed = 100;
    // Going left from x -27: past the turning point at -30 within the frame.
    game.slideX = -27;
    game.slideDir = -1;
    game.update(0.05);
    // The step of 5 px would reach -32. The slider is held at the turning point, not bounced back
    // by the excess, and only the next frame moves it to the right.
    EXPECT_EQ(game.slideX, -30);
    EXPECT_EQ(game.slideDir, 1);
    game.update(0.05);
    EXPECT_DOUBLE_EQ(game.slideX, -25);
    // Going right from x 408: the turning point is 480 - 70 = 410.
    game.slideX = 408;
    game.update(0.05);
    EXPECT_EQ(game.slideX, 410);
    EXPECT_EQ(game.slideDir, -1);

    struct Case {
        std::size_t blocks;
        double dir, x;
    };
    // An odd number of blocks brings the next slider in from the right, an even number from the
    // left. For a width of 80 the starting points are 480 - 56 = 424 and -24.
    for (const Case c : {Case{1, -1, 480 - 56}, Case{2, +1, -24}, Case{3, -1, 480 - 56}}) {
        SCOPED_TRACE(c.blocks);
        game.tower.resize(c.blocks, game.tower[0]);
        spawnSlider(80);
        EXPECT_EQ(game.slideDir, c.dir);
        EXPECT_DOUBLE_EQ(game.slideX, c.x);
        // Levels count from 0, so the slider's level equals the number of blocks already standing.
        EXPECT_EQ(game.slideColor, blockColor(static_cast<int>(c.blocks)));
    }
}

// A long scripted session: drops at random moments with random frame lengths, a restart after
// every miss. Checks what must hold on every frame, and that the same seed and script replay
// exactly.
struct SessionSummary {
    int games = 0;
    int drops = 0;
    int perfects = 0;
    std::vector<int> scores;
    // Counted at each miss with the base included; the tower still standing when the session ends
    // is not recorded.
    std::vector<std::size_t> heights;
    double endClock = 0;
};

// Expects a game waiting on the title, because the first key must start play and not drop a block.
// The script has its own generator, but how often it is drawn from depends on where the slider is,
// so any difference in the game soon sends a replay down another path.
SessionSummary playSession(Talvoro& g, std::uint32_t scriptSeed)
{
    SessionSummary summary;
    std::mt19937 script(scriptSeed);
    std::uniform_real_distribution<double> frame(0.004, 0.05);
    std::uniform_int_distribution<int> press(0, 99);
    // Remembers failures from before this session, so that the early exit at the end of the loop
    // reacts only to new ones.
    const bool failedBefore = ::testing::Test::HasFailure();
    g.onKeyDown(keys::space, false);
    // The drop count is the intended end; the step limit only stops a session in which drops come
    // too rarely.
    for (int step = 0; step < 50000 && summary.drops < 600; ++step) {
        // Mostly well-timed drops, to build tall towers, and now and then one at random.
        const bool aimed = std::abs(g.slideX - g.tower.back().x) < 4 && press(script) < 80;
        if (aimed || press(script) == 0) {
            const int scoreBefore = g.score;
            const int streakBefore = g.streak;
            g.onKeyDown(keys::space, false);
            ++summary.drops;
            if (g.state == StackState::GameOver) {
                EXPECT_EQ(g.score, scoreBefore) << "a miss scores nothing";
                summary.scores.push_back(g.score);
                summary.heights.push_back(g.tower.size());
                ++summary.games;
                // Restarting before the update means that the checks below see a running game even
                // after a miss.
                g.onKeyDown('R', false);
            } else if (g.streak > 0) {
                ++summary.perfects;
                EXPECT_EQ(g.streak, streakBefore + 1);
                EXPECT_EQ(g.score, scoreBefore + g.streak + 1);
            } else {
                EXPECT_EQ(g.score, scoreBefore + 1);
            }
        }
        // Needed for the check on falling pieces, as removal goes by the camera before it eases.
        const double cameraBefore = g.cameraY;
        g.update(frame(script));

        const std::size_t n = g.tower.size();
        EXPECT_GE(n, 1u);
        // The checks below, and the next step's aim, read the top block, so an empty tower must
        // end the loop.
        if (n == 0) break;
        EXPECT_EQ(g.slideWidth, g.tower.back().width) << "step " << step;
        EXPECT_GT(g.tower.back().width, 0);
        EXPECT_LE(g.tower.back().width, 220);
        EXPECT_GE(g.slideX, -0.3 * g.slideWidth);
        EXPECT_LE(g.slideX, 480 - 0.7 * g.slideWidth);
        // The base is not a placed block, hence n - 1.
        EXPECT_EQ(g.slideSpeed, std::min(190.0 + 7 * static_cast<double>(n - 1), 560.0));
        EXPECT_EQ(g.cameraTarget, std::max(0.0, 230 - (610 - static_cast<double>(n + 1) * 26)));
        EXPECT_GE(g.cameraY, 0);
        // The camera closes in from below and does not overshoot: the target only grows during a
        // game, and a new game sets both back to 0. The margin is for rounding.
        EXPECT_LE(g.cameraY, g.cameraTarget + 1e-9);
        if (n >= 2) {
            // Every level rests on the one below, reaching at most 5 px beyond it on each side.
            const Block& below = g.tower[n - 2];
            const Block& top = g.tower[n - 1];
            EXPECT_GT(std::min(top.x + top.width, below.x + below.width) - std::max(top.x, below.x), 0);
            EXPECT_GE(top.x, below.x - 5);
            EXPECT_LE(top.x + top.width, below.x + below.width + 5);
        }
        for (const FallingPiece& piece : g.pieces) EXPECT_LE(piece.y + cameraBefore, 750);
        for (const FloatText& text : g.floatTexts) EXPECT_LE(text.age, 1.2);
        // Stops at the first broken frame, so one fault does not repeat its message for thousands
        // of steps.
        if (::testing::Test::HasFailure() && !failedBefore) break;
    }
    summary.endClock = g.clock;
    return summary;
}

TEST_F(TalvoroTest, ALongScriptedSessionKeepsItsInvariantsAndReplays)
{
    const SessionSummary first = playSession(game, 7);
    // The loop ends at 600 drops, so fewer would mean that the step limit cut the session short.
    // The next three checks make sure that the script really reached misses, streaks and tall
    // towers.
    EXPECT_GE(first.drops, 600);
    EXPECT_GT(first.games, 3);
    EXPECT_GT(first.perfects, 100);
    EXPECT_GT(*std::max_element(first.heights.begin(), first.heights.end()), 14u) << "the camera never moved";

    Talvoro replay(testSeed);
    const SessionSummary second = playSession(replay, 7);
    EXPECT_EQ(second.scores, first.scores);
    EXPECT_EQ(second.heights, first.heights);
    // Exact equality is right here: the same frame lengths are added in the same order.
    EXPECT_EQ(second.endClock, first.endClock);
    // Each new game draws from the generator, so equal states also mean that both runs began the
    // same number of games.
    EXPECT_EQ(replay.rng, game.rng);
    EXPECT_EQ(replay.hueBase, game.hueBase);
}

}  // namespace
