// Serpolin's window procedure on the headless display: the window, the fonts, the keys, the
// timer's steps and repaints, the pause on deactivation and the exit codes.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/product_icon.h"
#include "framework/score_store.h"
#include "games/serpolin/tests/serpolin_fixture.h"
#include "platform/headless/headless_display.h"
#include "platform/window.h"
#include "testing/lock_holder.h"

namespace {

using platform::HeadlessDisplay;
namespace keys = platform::keys;

// Each test hands run a script that plays the user: it presses keys, moves time and sends timer
// ticks while the program runs on a HeadlessDisplay. The outcome is read from the global game and
// from the display's paint count, and several scripts write to game directly to reach a state
// without playing up to it. Inside a run the steps follow the display's manual clock, not the
// fixture's. Moving manualClock() alone sends no timer message, so d.tick() has to follow before
// the snake can step, whereas d.advance lets the timer fire on the way.
class SerpolinShell : public SerpolinTest {
protected:
    // Runs the program on a headless display whose tick count starts where the other tests'
    // does; the script plays the user.
    std::optional<int> run(const std::function<void(HeadlessDisplay&)>& script)
    {
        // The display is built anew for each run, and its clock stands at startTick before the
        // script begins, so expected ticks can be written as startTick plus the time passed.
        display.emplace([&script](HeadlessDisplay& d) {
            d.manualClock().advanceMilliseconds(startTick);
            script(d);
        });
        // The refusal has to be in place before runSerpolin asks for its window, so a test sets
        // refuse before it calls run.
        if (refuse) display->refuseWindows();
        return runSerpolin(*display);
    }

    // Presses key once and says whether a repaint followed.
    static bool repaintsAfter(HeadlessDisplay& d, int key, bool repeat = false)
    {
        // The count is compared as soon as keyDown returns, with no timer tick in between, so a
        // rise comes from the key itself.
        const int before = d.paintCount();
        d.keyDown(key, repeat);
        return d.paintCount() > before;
    }

    // Kept as a member so that the title, the size and the icons can still be read after run has
    // returned.
    std::optional<HeadlessDisplay> display;
    bool refuse = false;
};

TEST_F(SerpolinShell, OpensItsWindowWithItsFontsAndEndsWithZeroWhenClosed)
{
    bool fontsWhileOpen = false;
    // The fonts have to be looked at from inside the script, because they are gone once the window
    // has closed and run returns.
    const auto exitCode = run([&](HeadlessDisplay&) { fontsWhileOpen = bannerFont && numberFont && textFont; });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(fontsWhileOpen);
    EXPECT_FALSE(bannerFont || numberFont || textFont) << "the fonts go with the window";
    EXPECT_EQ(display->description().title, "Serpolin");
    EXPECT_EQ(display->description().clientWidth, 664);
    EXPECT_EQ(display->description().clientHeight, 628);
    const std::vector<platform::IconImage> icons = gamecore::productIcons();
    ASSERT_EQ(display->icons().size(), icons.size());
    EXPECT_EQ(display->icons().back().size(), icons.back().size());
    EXPECT_FALSE(display->windowOpen());
}

TEST_F(SerpolinShell, WithoutAWindowThereIsNoExitCodeAndNothingIsMade)
{
    refuse = true;
    bool scriptRan = false;
    // The missing window is reported as nullopt, which a caller can tell from the 0 of a normal
    // end.
    EXPECT_EQ(run([&](HeadlessDisplay&) { scriptRan = true; }), std::nullopt);
    EXPECT_FALSE(scriptRan);
    EXPECT_FALSE(bannerFont);
    EXPECT_EQ(game.state, SnakeState::Title);
}

TEST_F(SerpolinShell, EveryTimerTickRepaintsInEveryState)
{
    run([](HeadlessDisplay& d) {
        d.tick();
        EXPECT_EQ(d.paintCount(), 1) << "title";
        d.keyDown(keys::enter);
        d.tick();
        // Enter repaints once and the tick once more, so the count goes from 1 to 3; P and its
        // tick then make it 5.
        EXPECT_EQ(d.paintCount(), 3) << "playing";
        d.keyDown('P');
        d.tick();
        EXPECT_EQ(d.paintCount(), 5) << "paused";
        // Set directly, without a key press, so the tick alone adds a repaint and 5 becomes 6.
        game.state = SnakeState::GameOver;
        d.tick();
        EXPECT_EQ(d.paintCount(), 6) << "game over";
    });
}

TEST_F(SerpolinShell, TheTimerStepsOnTheTickCountOneStepPerMessage)
{
    run([](HeadlessDisplay& d) {
        d.keyDown(keys::enter);
        // Off the board, so that no fruit can be eaten on the way and alter the game under test.
        game.food = noCell;
        d.manualClock().advanceMilliseconds(149);
        d.tick();
        EXPECT_EQ(game.snakeBody.front(), (Cell{12, 10})) << "not before 150 ms";
        d.manualClock().advanceMilliseconds(1);
        d.tick();
        EXPECT_EQ(game.snakeBody.front(), (Cell{13, 10}));
        // 1000 ms spans six whole steps of 150 ms, yet this one message moves the head by a single
        // cell, from 13 to 14.
        d.manualClock().advanceMilliseconds(1000);
        d.tick();
        EXPECT_EQ(game.snakeBody.front(), (Cell{14, 10})) << "a late tick is one step";
    });
}

// Serpolin runs on its own window procedure, not on the shell, so its timer tries the kept
// score again itself.
TEST_F(SerpolinShell, ABestThatABusyLockKeptAtTheGameOverLandsFromALaterTimerTick)
{
    // The lock file lies beside the score file, so the folder must exist before the holder can
    // create it.
    std::filesystem::create_directories(std::filesystem::path(dataHome.scoreFile()).parent_path());
    testsupport::LockHolder holder(std::filesystem::path(dataHome.scoreFile()).replace_filename(".Serpolin.score.lock"));
    ASSERT_TRUE(holder.holding());
    run([&](HeadlessDisplay& d) {
        d.keyDown(keys::enter);
        game.food = noCell;
        // Below the 0 the game ends with, so that its end is a new best.
        game.bestScore = -1;
        // Room for twenty steps of 150 ms, which takes the snake from x = 12 straight on into the
        // wall.
        d.advance(3000);
        ASSERT_EQ(game.state, SnakeState::GameOver) << "the snake never reached the wall";
        EXPECT_EQ(dataHome.scoreFileContent(), std::nullopt) << "written under another's lock";
        holder.letGo();
        // Retries are timed on the steady clock, which the test cannot move.
        std::this_thread::sleep_for(gamecore::keptRetryInterval);
        // Two periods of the 10 ms timer, so a tick arrives after the retry interval has passed
        // and writes the kept best, the 0 that beat -1.
        d.advance(20);
        EXPECT_EQ(dataHome.scoreFileContent(), "0\r\n");
    });
}

TEST_F(SerpolinShell, PaintsAtTheDisplaysPaceWhileItsStepsKeepTheirRhythm)
{
    // A second and a half on a 60 Hz display: the 10 ms timer still makes a step every 150 ms,
    // while the repaints it asks for come once per refresh.
    run([](HeadlessDisplay& d) {
        d.setRefreshRate(60);
        d.keyDown(keys::enter);
        game.food = noCell;
        const int paintsBefore = d.paintCount();
        d.advance(1500);
        EXPECT_EQ(game.snakeBody.front(), (Cell{22, 10})) << "ten steps";
        // The steps must not drift: if each one were stamped a timer period late, the tenth would
        // not fall on startTick + 1500.
        EXPECT_EQ(game.lastStepTick, startTick + 1500);
        // 1.5 s at 60 Hz is 90 refreshes; the tolerance of one allows for where the first and last
        // of them fall.
        EXPECT_NEAR(d.paintCount() - paintsBefore, 90, 1);
    });
}

// ---- keys ----

const int listedKeys[] = {keys::enter, keys::escape, 'P', keys::left, 'A', keys::up, 'W',
                          keys::right, 'D',          keys::down, 'S', 'R'};
const int otherKeys[] = {keys::space, 'Q', 'E', 'X', 'Z', 'F', 'T', '1', 8, 9, 46, 112};

TEST_F(SerpolinShell, EveryListedKeyRepaintsWhateverItChangesAndNoOtherKeyDoes)
{
    run([](HeadlessDisplay& d) {
        for (const SnakeState state : {SnakeState::Title, SnakeState::Playing, SnakeState::Paused,
                                       SnakeState::GameOver}) {
            for (const int key : listedKeys) {
                // Set again before each key, because the one before may have changed it: P in
                // Playing leaves the game Paused.
                game.state = state;
                EXPECT_TRUE(repaintsAfter(d, key)) << "key " << key << " in state " << static_cast<int>(state);
                // The repeat meets whatever state the first press left, so for P in Playing it is
                // the press that resumes.
                EXPECT_TRUE(repaintsAfter(d, key, true)) << "repeated key " << key;
            }
            for (const int key : otherKeys) {
                game.state = state;
                EXPECT_FALSE(repaintsAfter(d, key)) << "key " << key << " in state " << static_cast<int>(state);
                EXPECT_EQ(game.state, state);
            }
        }
    });
}

TEST_F(SerpolinShell, OnTheTitleOnlyEnterStarts)
{
    run([](HeadlessDisplay& d) {
        for (const int key : listedKeys) {
            if (key == keys::enter) continue;
            d.keyDown(key);
            d.keyDown(key, true);
            EXPECT_EQ(game.state, SnakeState::Title) << "key " << key;
        }
        // A started game would have laid out a snake, so an empty body shows that none began
        // behind the title.
        EXPECT_TRUE(game.snakeBody.empty());
        d.keyDown(keys::enter);
        EXPECT_EQ(game.state, SnakeState::Playing);
        EXPECT_EQ(game.lastStepTick, startTick);
    });
}

TEST_F(SerpolinShell, EnterDuringAGameOnlyRepaints)
{
    run([](HeadlessDisplay& d) {
        d.keyDown(keys::enter);
        game.food = noCell;
        // One step is taken first, so that lastStepTick differs from the tick at which the game
        // started.
        d.manualClock().advanceMilliseconds(150);
        d.tick();
        for (const SnakeState state : {SnakeState::Playing, SnakeState::Paused}) {
            game.state = state;
            const std::deque<Cell> body = game.snakeBody;
            // Time moves on before Enter, so a press that restarted the step timing would show:
            // lastStepTick would be startTick + 170 in the first round, not startTick + 150.
            d.manualClock().advanceMilliseconds(20);
            EXPECT_TRUE(repaintsAfter(d, keys::enter));
            EXPECT_EQ(game.state, state);
            EXPECT_EQ(game.snakeBody, body);
            EXPECT_EQ(game.lastStepTick, startTick + 150);
        }
    });
}

TEST_F(SerpolinShell, HeldRRestartsOnEveryRepeatFromAnyStateButTheTitle)
{
    run([](HeadlessDisplay& d) {
        d.keyDown(keys::enter);
        for (const SnakeState state : {SnakeState::Playing, SnakeState::Paused, SnakeState::GameOver,
                                       SnakeState::Playing}) {
            // Each round begins in Playing, so this tick moves the head off its starting cell;
            // finding it at (12, 10) again then shows that R laid out a new snake.
            d.manualClock().advanceMilliseconds(150);
            d.tick();
            game.score = 40;
            game.state = state;
            d.keyDown('R', true);
            EXPECT_EQ(game.state, SnakeState::Playing);
            EXPECT_EQ(game.snakeBody.front(), (Cell{12, 10}));
            EXPECT_EQ(game.score, 0);
            EXPECT_EQ(game.lastStepTick, d.manualClock().tickCount());
        }
    });
}

TEST_F(SerpolinShell, HeldPOrEscTogglesThePauseOnEveryRepeat)
{
    run([](HeadlessDisplay& d) {
        d.keyDown(keys::enter);
        // Each key pauses, resumes, pauses and resumes, and so hands a game in play to the next
        // one.
        for (const int key : {int{'P'}, keys::escape}) {
            d.keyDown(key);
            EXPECT_EQ(game.state, SnakeState::Paused);
            d.keyDown(key, true);
            EXPECT_EQ(game.state, SnakeState::Playing);
            d.keyDown(key, true);
            EXPECT_EQ(game.state, SnakeState::Paused);
            d.keyDown(key, true);
            EXPECT_EQ(game.state, SnakeState::Playing);
        }
    });
}

TEST_F(SerpolinShell, ArrowsAndWasdTurnTheSnake)
{
    struct Case {
        int key;
        Cell turn;
    };
    const Case cases[] = {{keys::up, {0, -1}},    {'W', {0, -1}}, {keys::down, {0, 1}}, {'S', {0, 1}},
                          {keys::left, {-1, 0}}, {'A', {-1, 0}}, {keys::right, {1, 0}}, {'D', {1, 0}}};
    run([&](HeadlessDisplay& d) {
        for (const Case& c : cases) {
            // A fresh game drops the turns queued by the case before and has the snake heading
            // right, so up and down can be queued at once.
            newGame();
            // Sideways turns need the snake going up or down first.
            if (c.turn.x != 0) queueTurn(0, 1);
            d.keyDown(c.key, true);
            // Calling back() on an empty deque is undefined, so the test has to stop here if the
            // key queued nothing.
            ASSERT_FALSE(game.turnQueue.empty()) << "key " << c.key;
            // The last entry is compared, not the first, because for left and right the downward
            // turn queued above may still stand in front.
            EXPECT_EQ(game.turnQueue.back(), c.turn) << "key " << c.key;
        }
    });
}

// ---- activation ----

TEST_F(SerpolinShell, LosingTheWindowPausesOnlyAGameInPlayAndGettingItBackNeverResumes)
{
    struct Case {
        SnakeState before;
        SnakeState after;
        bool repaints;
    };
    const Case cases[] = {{SnakeState::Title, SnakeState::Title, false},
                          {SnakeState::Playing, SnakeState::Paused, true},
                          {SnakeState::Paused, SnakeState::Paused, false},
                          {SnakeState::GameOver, SnakeState::GameOver, false}};
    run([&](HeadlessDisplay& d) {
        for (const Case& c : cases) {
            for (const bool minimise : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(c.before)
                                                  << (minimise ? ", minimised" : ", focus lost"));
                game.state = c.before;
                const int paints = d.paintCount();
                if (minimise) {
                    d.minimize();
                } else {
                    d.deactivate();
                }
                EXPECT_EQ(game.state, c.after);
                // Repaints are compared for lost focus alone; the state and the pause's tick are
                // checked for minimising too.
                if (!minimise) {
                    EXPECT_EQ(d.paintCount() > paints, c.repaints);
                }
                if (c.before == SnakeState::Playing) {
                    // The pause must be stamped with the tick at which the window was lost.
                    EXPECT_EQ(game.pauseStartTick, d.manualClock().tickCount());
                }
                if (minimise) {
                    d.restore();
                } else {
                    d.activate();
                }
                EXPECT_EQ(game.state, c.after);
                // Gives the next pause a tick of its own, so that a pauseStartTick left over from
                // an earlier round cannot pass.
                d.manualClock().advanceMilliseconds(10);
            }
        }
    });
}

}  // namespace
