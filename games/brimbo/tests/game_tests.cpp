// Brimbo's game object driven as a player drives it: the screens and their keys, gravity, the
// held keys on the game's own time, the drops and their points, the lock wait, hold, clears and
// the end of the game with its best score.
#include <string>

#include "games/brimbo/tests/brimbo_fixture.h"

namespace brimbo {
namespace {

using namespace platform::keys;

// ---- screens and keys ----

TEST(BrimboScreens, EnterOrSpaceStartsAndAutoRepeatsAreIgnored)
{
    for (const int key : {enter, space}) {
        testsupport::ScopedDataHome dataHome("Brimbo");
        Brimbo game(testSeed);
        game.onKeyDown(key, true);
        EXPECT_EQ(game.state, BrimboState::Title) << "an auto-repeat starts nothing";
        game.onKeyDown('R', false);
        EXPECT_EQ(game.state, BrimboState::Title) << "R has no game to restart";
        game.onKeyDown(key, false);
        EXPECT_EQ(game.state, BrimboState::Playing);
        ASSERT_TRUE(game.piece);
        EXPECT_EQ(game.upcoming.size(), static_cast<std::size_t>(nextShown + 1));
    }
}

TEST_F(BrimboTest, PauseStopsTimeAndOnlyPOrEscResumes)
{
    for (const int pauseKey : {int{'P'}, escape}) {
        const Piece before = *game.piece;
        press(pauseKey);
        ASSERT_EQ(game.state, BrimboState::Paused);
        run(3);
        press(enter);
        press(left);
        release(left);
        press('X');
        EXPECT_EQ(*game.piece, before) << "nothing moves while paused";
        EXPECT_EQ(game.state, BrimboState::Paused);
        press(pauseKey);
        EXPECT_EQ(game.state, BrimboState::Playing);
    }
}

TEST_F(BrimboTest, LosingActivationPausesAndEnterDoesNotResume)
{
    game.onDeactivate();
    EXPECT_EQ(game.state, BrimboState::Paused);
    press(space);
    EXPECT_EQ(game.state, BrimboState::Paused);
    press('P');
    EXPECT_EQ(game.state, BrimboState::Playing);
}

TEST_F(BrimboTest, RStartsAFreshGameWhoseAbandonedScoreIsNotSaved)
{
    game.hardDrop();
    ASSERT_GT(game.score, 0);
    game.well.set({0, 21}, 1);
    press('R');
    EXPECT_EQ(game.state, BrimboState::Playing);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.well, Well{});
    EXPECT_EQ(dataHome.scoreFileContent(), std::nullopt);
}

// ---- gravity ----

// Rows fallen from the top of an empty well in a time that is not close to a whole number of
// rows, at several frame rates: the same every time.
TEST_F(BrimboTest, ThePieceFallsARowPerGravityStepAtEveryFrameRate)
{
    struct Case {
        int level;
        double seconds;
        int rows;
    };
    const Case cases[] = {{1, 0.99, 0}, {1, 1.01, 1}, {2, 1.0, 1}, {10, 0.5, 7}, {15, 0.1, 14}, {20, 0.02, 20}};
    for (const Case& c : cases) {
        for (const double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
            SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(1 / frame) + " frames a second");
            game.level = c.level;
            putPiece(spawned(PieceKind::T));
            run(c.seconds, frame);
            ASSERT_TRUE(game.piece);
            EXPECT_EQ(game.piece->box.y, c.rows);
        }
    }
}

// ---- held keys ----

TEST_F(BrimboTest, AHeldShiftRepeatsAfterItsDelayOnTheGamesTimeAtEveryFrameRate)
{
    // Columns moved by the given times after the press.
    const std::pair<double, int> moments[] = {{0.0, 1}, {0.165, 1}, {0.175, 2}, {0.215, 2}, {0.225, 3}, {0.275, 4}};
    for (const double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(std::to_string(1 / frame) + " frames a second");
        putPiece({PieceKind::O, 0, {3, 2}});
        press(right);
        double elapsed = 0;
        for (const auto& [at, columns] : moments) {
            // Whole frames, stopping short of a moment where a frame would overshoot it.
            while (elapsed + frame <= at + 1e-9) {
                game.update(frame);
                elapsed += frame;
            }
            game.update(at - elapsed);
            elapsed = at;
            EXPECT_EQ(game.piece->box.x, 3 + columns) << "at " << at << " s";
            // The desktop's own repeats change nothing.
            game.onKeyDown(right, true);
        }
        release(right);
        run(0.5, frame);
        EXPECT_EQ(game.piece->box.x, 7) << "the release stops it";
    }
}

TEST_F(BrimboTest, AHeldLeftTakesThePieceToTheWallAndStopsThere)
{
    putPiece({PieceKind::T, 0, {3, 2}});
    press(left);
    run(0.4);
    EXPECT_EQ(game.piece->box.x, 0);
    release(left);
    press(right);
    release(right);
    EXPECT_EQ(game.piece->box.x, 1);
}

TEST_F(BrimboTest, TheLastShiftPressedWinsAndTheOtherTakesOverWhenItIsLetGo)
{
    putPiece({PieceKind::O, 0, {3, 2}});
    press(left);
    run(0.1);
    press(right);  // one column back at once, and Right's own delay from here
    EXPECT_EQ(game.piece->box.x, 3);
    run(0.1);
    EXPECT_EQ(game.piece->box.x, 3);
    release(right);  // Left is still down: it moves again after a whole delay
    run(0.16);
    EXPECT_EQ(game.piece->box.x, 3);
    run(0.02);
    EXPECT_EQ(game.piece->box.x, 2);
    release(left);
    run(0.3);
    EXPECT_EQ(game.piece->box.x, 2);
}

TEST_F(BrimboTest, DownHeldFallsTwentyRowsASecondForAPointARow)
{
    putPiece(spawned(PieceKind::T));
    press(down);
    EXPECT_EQ(game.piece->box.y, 1) << "a row at once";
    EXPECT_EQ(game.score, 1);
    run(0.51);
    EXPECT_EQ(game.piece->box.y, 11);
    EXPECT_EQ(game.score, 11);
    release(down);
    run(0.9);  // level 1 gravity: not a whole second since the last row
    EXPECT_EQ(game.piece->box.y, 11);
    EXPECT_EQ(game.score, 11);
}

TEST_F(BrimboTest, DownHeldWhereGravityIsFasterFallsAtGravitysPace)
{
    game.level = 15;
    putPiece(spawned(PieceKind::T));
    press(down);
    run(0.1);
    // The press's row, then 14 of gravity's 0.00706 s rows.
    EXPECT_EQ(game.piece->box.y, 15);
    EXPECT_EQ(game.score, 15);
}

TEST_F(BrimboTest, AHardDropPaysTwoPointsARowAndLocksAtOnce)
{
    putPiece(spawned(PieceKind::T));
    press(space);
    EXPECT_EQ(game.score, 40);
    EXPECT_EQ(game.well.at({4, 20}), 1 + static_cast<int>(PieceKind::T));
    EXPECT_EQ(game.well.at({3, 21}), 1 + static_cast<int>(PieceKind::T));
    ASSERT_TRUE(game.piece);
    EXPECT_EQ(game.piece->box, (Cell{3, 0})) << "the next piece is in";
}

// ---- turning ----

TEST_F(BrimboTest, UpAndXTurnClockwiseAndZCounterClockwise)
{
    putPiece({PieceKind::T, 0, {3, 5}});
    press(up);
    EXPECT_EQ(game.piece->rotation, 1);
    press('X');
    EXPECT_EQ(game.piece->rotation, 2);
    press('Z');
    press('Z');
    press('Z');
    EXPECT_EQ(game.piece->rotation, 3);
    game.onKeyDown('Z', true);
    EXPECT_EQ(game.piece->rotation, 3);
}

// ---- the lock wait ----

TEST_F(BrimboTest, ARestingPieceLocksAfterHalfASecond)
{
    putPiece({PieceKind::O, 0, {3, 20}});
    run(0.45);
    EXPECT_EQ(game.piece->box.y, 20) << "still the resting piece";
    run(0.06);
    EXPECT_EQ(game.well.at({4, 21}), 1 + static_cast<int>(PieceKind::O));
    EXPECT_EQ(game.piece->box, (Cell{3, 0}));
}

TEST_F(BrimboTest, AMoveRestartsTheLockWaitFifteenTimesAndNoMore)
{
    putPiece({PieceKind::O, 0, {3, 20}});
    for (int i = 0; i < maxLockResets; ++i) {
        run(0.4);
        press(i % 2 == 0 ? left : right);
        release(i % 2 == 0 ? left : right);
        ASSERT_EQ(game.piece->box.y, 20) << "not locked after " << i << " restarts";
    }
    EXPECT_EQ(game.lockResets, maxLockResets);
    run(0.4);
    press(left);  // a sixteenth move: it moves, but the wait goes on
    release(left);
    EXPECT_EQ(game.lockResets, maxLockResets);
    run(0.11);
    EXPECT_EQ(game.piece->box, (Cell{3, 0})) << "locked half a second after the last restart";
    EXPECT_NE(game.well, Well{});
}

TEST_F(BrimboTest, ReachingANewLowestRowRestartsTheWaitWithoutUsingARestart)
{
    // An O resting on a one-cell step, pushed off it into the hole beside it.
    game.well = wellFromPicture({"##........", "#########."});
    putPiece({PieceKind::O, 0, {0, 18}});
    ASSERT_TRUE(game.resting());
    run(0.4);
    press(right);  // the move off the step counts as a restart
    release(right);
    EXPECT_EQ(game.lockResets, 1);
    run(1.2);      // a whole second of gravity for the row down to a new low: none saved up on the step
    EXPECT_EQ(game.piece->box.y, 19);
    EXPECT_EQ(game.lockResets, 1);
    EXPECT_NEAR(game.lockTime, 0.2, 0.01) << "waiting since it landed there";
    run(0.29);
    EXPECT_EQ(game.piece->box.y, 19);
    run(0.02);
    EXPECT_EQ(game.piece->box, (Cell{3, 0}));
}

// ---- hold ----

TEST_F(BrimboTest, HoldSwapsOncePerPiece)
{
    const PieceKind first = game.piece->kind;
    const PieceKind second = game.upcoming.front();
    const PieceKind third = game.upcoming[1];
    press('C');
    EXPECT_EQ(game.held, first);
    EXPECT_EQ(game.piece->kind, second) << "the first hold takes the next piece";
    EXPECT_EQ(game.upcoming.front(), third);
    press(left);
    release(left);
    press('C');
    EXPECT_EQ(game.piece->kind, second) << "a second hold of the same piece is refused";
    EXPECT_EQ(game.held, first);
    press(space);
    EXPECT_EQ(game.piece->kind, third);
    press(down);
    press('C');
    EXPECT_EQ(game.piece->kind, first) << "after a lock, hold swaps again";
    EXPECT_EQ(game.piece->box, (Cell{3, 0})) << "and the held piece comes back as it appears";
    EXPECT_EQ(game.piece->rotation, 0);
    EXPECT_EQ(game.held, third);
}

// ---- clears ----

// Rows 21 up to 21 - rows + 1 full but for column 0, and a standing I dropped into the gap.
TEST_F(BrimboTest, ClearedRowsFlashThenGoAndPayByTheLevel)
{
    struct Case {
        int rows, level, points;
    };
    const Case cases[] = {{1, 1, 100}, {2, 1, 300}, {3, 1, 500}, {4, 1, 800},
                          {1, 7, 700}, {2, 7, 2100}, {3, 7, 3500}, {4, 7, 5600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows at level " + std::to_string(c.level));
        game.newGame();
        game.lines = (c.level - 1) * linesPerLevel;
        game.level = c.level;
        fillRows(game.well, wellRows - c.rows, wellRows, 0);
        game.well.set({5, wellRows - c.rows - 1}, 1);  // a cell above, which must come down
        putPiece({PieceKind::I, 1, {-2, wellRows - 4}});
        press(space);
        EXPECT_EQ(game.score, c.points);
        EXPECT_EQ(game.lines, (c.level - 1) * linesPerLevel + c.rows);
        EXPECT_EQ(game.clearing.count, c.rows);
        EXPECT_FALSE(game.piece) << "no piece while the rows flash";
        run(flashSeconds - 0.02);
        EXPECT_EQ(game.clearing.count, c.rows);
        run(0.03);
        EXPECT_EQ(game.clearing.count, 0);
        EXPECT_TRUE(game.piece);
        EXPECT_EQ(game.well.at({5, wellRows - 1}), 1) << "the cell above came down";
        // What is left of the I stands in column 0 above it.
        for (int y = 0; y < wellRows; ++y) {
            EXPECT_EQ(game.well.at({0, y}) != 0, y >= wellRows - (4 - c.rows)) << "row " << y;
        }
    }
}

TEST_F(BrimboTest, TheLevelRisesWithTheTenthLineAndTheClearPaysAtTheOldOne)
{
    game.lines = 9;
    fillRows(game.well, wellRows - 1, wellRows, 0);
    putPiece({PieceKind::I, 1, {-2, wellRows - 4}});
    press(space);
    EXPECT_EQ(game.score, 100);
    EXPECT_EQ(game.level, 2);
}

// ---- the end ----

TEST_F(BrimboTest, AGameEndsWhenTheNextPieceCannotAppearAndSavesANewBest)
{
    game.best = 30;
    game.score = 25;
    // Column 4 of the top hidden rows is taken: no piece can appear there.
    game.well.set({4, 1}, 1);
    putPiece({PieceKind::O, 0, {-1, 10}});
    press(space);  // ten rows for 20 points, and the next piece has no room
    EXPECT_EQ(game.state, BrimboState::GameOver);
    EXPECT_FALSE(game.piece);
    EXPECT_TRUE(game.newBest);
    EXPECT_EQ(game.best, 45);
    EXPECT_EQ(dataHome.scoreFileContent(), "45\r\n");
    // A drop pressed once too often starts nothing; once the end has been seen, Enter does.
    run(restartDelay - 0.05);
    press(space);
    EXPECT_EQ(game.state, BrimboState::GameOver);
    run(0.06);
    press(enter);
    EXPECT_EQ(game.state, BrimboState::Playing);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.best, 45);
}

TEST_F(BrimboTest, AGameThatDoesNotBeatTheBestWritesNothing)
{
    game.best = 1000;
    game.well.set({4, 1}, 1);
    putPiece({PieceKind::O, 0, {-1, 10}});
    press(space);
    EXPECT_EQ(game.state, BrimboState::GameOver);
    EXPECT_FALSE(game.newBest);
    EXPECT_EQ(game.best, 1000);
    EXPECT_EQ(dataHome.scoreFileContent(), std::nullopt);
}

TEST_F(BrimboTest, HoldingIntoATakenPlaceEndsTheGame)
{
    game.well.set({4, 1}, 1);
    putPiece({PieceKind::O, 0, {-1, 10}});
    press('C');
    EXPECT_EQ(game.state, BrimboState::GameOver);
}

}  // namespace
}  // namespace brimbo
