// The application shell on the headless display: the frame clock, the routing of input and
// activation to the game, painting, the exit codes, the fonts' lifetime and the window icon.
#include "framework/shell.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/product_icon.h"
#include "framework/score_store.h"
#include "framework/shared_fonts.h"
#include "platform/headless/headless_display.h"
#include "testing/environment_override.h"
#include "testing/lock_holder.h"
#include "testing/temporary_folder.h"

namespace {

using platform::Canvas;
using platform::HeadlessDisplay;
using platform::Point;
using platform::rgb;

constexpr int canvasWidth = 780;
constexpr int canvasHeight = 440;
constexpr platform::Color background = rgb(10, 20, 30);

// True only when all four shared handles are set, so a partly made set counts as missing. The
// tests call it inside the loop and outside it.
bool fontsExist()
{
    return gamecore::fontTitle && gamecore::fontLarge && gamecore::fontMedium && gamecore::fontSmall;
}

// Remembers every call the shell makes; paints the whole canvas unless told otherwise.
class RecordingGame final : public gamecore::Game {
public:
    void update(double dt) override
    {
        updates.push_back(dt);
        // The flag latches: one call without fonts keeps it true, and later good frames cannot
        // hide it.
        fontsMissing = fontsMissing || !fontsExist();
        // Runs after the push, so a hook that looks at updates.size() sees 1 during the first
        // frame.
        whenUpdated();
    }
    void draw(Canvas& dc) override
    {
        ++draws;
        canvasSizes.push_back({dc.width(), dc.height()});
        fontsMissing = fontsMissing || !fontsExist();
        painter(dc);
    }
    void onKeyDown(std::uint64_t key, bool repeat) override
    {
        keys.emplace_back(key, repeat);
        // Without a value the key is only recorded. With one, the quit is posted from inside the
        // shell's own key routing, which is where a real game would post it.
        if (quitCodeOnKey) {
            gamecore::postQuit(*quitCodeOnKey);
        }
    }
    void onClick(int x, int y) override { clicks.push_back({x, y}); }
    void onMouseMove(int x, int y) override { moves.push_back({x, y}); }
    void onDeactivate() override { ++deactivations; }

    // Replaceable per test, but it must be set before run(), since frames are drawn only while
    // run() is going on.
    std::function<void(Canvas&)> painter = [](Canvas& dc) {
        dc.fillRect(0, 0, dc.width(), dc.height(), background);
    };
    std::optional<int> quitCodeOnKey;
    std::function<void()> whenUpdated = [] {};

    std::vector<double> updates;
    int draws = 0;
    std::vector<Point> canvasSizes;
    std::vector<std::pair<std::uint64_t, bool>> keys;
    std::vector<Point> clicks;
    std::vector<Point> moves;
    int deactivations = 0;
    bool fontsMissing = false;
};

// Returns only when the loop has ended, so the tests read the game's records and the display's
// last frame afterwards. Records pile up if one game is run twice; nothing here clears them.
int run(HeadlessDisplay& display, RecordingGame& game)
{
    return gamecore::runGame(display, "Zentrop", canvasWidth, canvasHeight, game);
}

// ---- The frame clock ----

struct ClockCase {
    const char* name;
    std::vector<double> pauses;  // seconds before each tick
    // One entry per pause, in the same order; the test checks the two lengths through the number
    // of updates.
    std::vector<double> expectedDts;
};

// Each pause moves the manual clock and is followed by one tick, so update i must receive pause i,
// cut to 0.05 at most. In the case 0.016, 2.0, 0.016 the middle update gets 0.05 and the last one
// 0.016 again: the 1.95 seconds cut off are dropped, not handed to later frames.
TEST(ShellFrameClock, MeasuresEachTickAndClampsStalls)
{
    const ClockCase cases[] = {
        {"one normal frame", {0.016}, {0.016}},
        {"a two-second stall is one clamped update", {2.0}, {0.05}},
        {"exactly the limit", {0.05}, {0.05}},
        {"a stall does not carry over", {0.016, 2.0, 0.016}, {0.016, 0.05, 0.016}},
        {"two ticks with no time between", {0.01, 0.0}, {0.01, 0.0}},
    };
    for (const ClockCase& c : cases) {
        // A fresh display for each case gives it a clock and a window of its own, so no time is
        // left over from the case before.
        HeadlessDisplay display([&](HeadlessDisplay& d) {
            for (double pause : c.pauses) {
                d.manualClock().advanceSeconds(pause);
                d.tick();
            }
        });
        // The clock starts long before the window, so a first frame measured from anything
        // but the window's creation would be clamped.
        display.manualClock().advanceSeconds(5.0);
        RecordingGame game;
        run(display, game);
        // Stops the test on a wrong count, because the loop below indexes both vectors by the
        // expected length.
        ASSERT_EQ(game.updates.size(), c.expectedDts.size()) << c.name;
        for (std::size_t i = 0; i < c.expectedDts.size(); ++i) {
            EXPECT_DOUBLE_EQ(game.updates[i], c.expectedDts[i]) << c.name << ", tick " << i;
        }
    }
}

TEST(ShellFrameClock, UpdatesOncePerDisplayedFrameAndPaintsEachUpdate)
{
    // A second of a 75 Hz display: one update and one paint per refresh, each measuring one
    // refresh interval (the first one measures the moment since the window was made).
    HeadlessDisplay display([](HeadlessDisplay& d) {
        d.setRefreshRate(75);
        d.advance(1000);
    });
    RecordingGame game;
    run(display, game);
    // One frame either way is allowed, as the count depends on where the first refresh falls
    // within the second.
    ASSERT_NEAR(static_cast<int>(game.updates.size()), 75, 1);
    EXPECT_EQ(game.draws, static_cast<int>(game.updates.size()));
    // Starts at 1 because the first update measures from the window's creation, not from a
    // refresh. The others must be 1/75, about 0.01333 seconds.
    for (std::size_t i = 1; i < game.updates.size(); ++i) EXPECT_NEAR(game.updates[i], 1.0 / 75, 1e-5) << "update " << i;
}

// ---- A best score kept back by another copy's lock ----

TEST(ShellKeptBest, ABestThatABusyLockKeptLandsFromALaterFrame)
{
    // The same id names the score file and its lock file, so the lock held below is the one that
    // storeBest has to wait for.
    const std::string id = "ShellKeptBest";
    testsupport::TemporaryFolder data;
    testsupport::EnvironmentOverride environment;
    environment.set(testsupport::dataHomeVariable, data.path());
    environment.set("HOME", std::nullopt);
    // The folder is made by hand because the lock file is placed in it before the store has had
    // any reason to create it.
    std::filesystem::create_directory(data.file("Quorbel"));
    const std::string scoreFile = data.file("Quorbel/" + id + ".score");
    testsupport::LockHolder holder(data.file("Quorbel/." + id + ".score.lock"));
    // Without the lock in hand the score would be written at once, and the rest of the test would
    // show nothing about retries.
    ASSERT_TRUE(holder.holding());

    RecordingGame game;
    // The run ends, with a new best, on the first frame.
    game.whenUpdated = [&] {
        // Stores on the first update only. Whatever is written later therefore comes from the
        // shell trying the kept score again, not from a second call by the game.
        if (game.updates.size() == 1) gamecore::storeBest(id, 42);
    };
    HeadlessDisplay display([&](HeadlessDisplay& d) {
        // Long enough for the first frame, and its storeBest, to run while the lock is still held
        // by the other side.
        d.advance(100);
        EXPECT_FALSE(std::filesystem::exists(scoreFile)) << "written under another's lock";
        holder.letGo();
        // Retries are timed on the steady clock, which the test cannot move.
        std::this_thread::sleep_for(gamecore::keptRetryInterval);
        // The wait alone writes nothing: a further frame has to come round for the shell to try
        // again, so the display is moved on once more.
        d.advance(20);
        EXPECT_EQ(testsupport::fileContent(scoreFile), "42\r\n");
    });
    run(display, game);
}

// ---- Input and activation ----

TEST(ShellInput, KeysReachTheGameWithTheirRepeatFlag)
{
    HeadlessDisplay display([](HeadlessDisplay& d) {
        d.keyDown(platform::keys::space);
        d.keyDown(platform::keys::space, true);
        d.keyDown('P');
    });
    RecordingGame game;
    run(display, game);
    // Space arrives as 32 and the letter as its capital's character code. The repeat flag belongs
    // to each event, so the second Space is passed on and marked, not swallowed.
    const std::vector<std::pair<std::uint64_t, bool>> expected{{32, false}, {32, true}, {'P', false}};
    EXPECT_EQ(game.keys, expected);
}

TEST(ShellInput, PointerAndClicksArriveInClientCoordinates)
{
    HeadlessDisplay display([](HeadlessDisplay& d) {
        d.mouseMove(12, 34);
        // This point lies outside the 780 x 440 canvas. It must arrive as it is, neither clamped
        // to the edge nor dropped.
        d.mouseMove(-5, 500);
        d.click(100, 200);
        d.click(100, 200);  // a quick double click is two clicks
    });
    RecordingGame game;
    run(display, game);
    EXPECT_EQ(game.moves, (std::vector<Point>{{12, 34}, {-5, 500}}));
    EXPECT_EQ(game.clicks, (std::vector<Point>{{100, 200}, {100, 200}}));
}

// The actions are pointers to the display's member functions, so a case can spell out a sequence
// of window events as plain data.
struct ActivationCase {
    const char* name;
    std::vector<void (HeadlessDisplay::*)()> actions;
    int expectedDeactivations;
};

TEST(ShellActivation, OneDeactivationPerLossOfActivation)
{
    using D = HeadlessDisplay;
    // What counts is the change from active to inactive, not the number of events. Minimising an
    // active window is a loss, but minimising one that has already lost focus adds nothing, so
    // that case stays at 1. Activating or restoring arms the next loss, which gives the 2 in the
    // last two cases.
    const ActivationCase cases[] = {
        {"focus lost", {&D::deactivate}, 1},
        {"focus lost, then minimised", {&D::deactivate, &D::minimize}, 1},
        {"minimised", {&D::minimize}, 1},
        {"activation alone", {&D::activate}, 0},
        {"lost, regained, lost", {&D::deactivate, &D::activate, &D::deactivate}, 2},
        {"minimised, restored, lost", {&D::minimize, &D::restore, &D::deactivate}, 2},
    };
    for (const ActivationCase& c : cases) {
        HeadlessDisplay display([&](HeadlessDisplay& d) {
            for (auto action : c.actions) {
                (d.*action)();
            }
        });
        RecordingGame game;
        run(display, game);
        EXPECT_EQ(game.deactivations, c.expectedDeactivations) << c.name;
    }
}

// ---- Painting ----

TEST(ShellPainting, EveryTickPaintsTheWholeCanvasOnce)
{
    // The clock is not moved between these ticks, so a frame that measures no time must still be
    // painted.
    HeadlessDisplay display([](HeadlessDisplay& d) {
        d.tick();
        d.tick();
    });
    RecordingGame game;
    run(display, game);
    EXPECT_EQ(game.draws, 2);
    EXPECT_EQ(game.canvasSizes, (std::vector<Point>{{canvasWidth, canvasHeight}, {canvasWidth, canvasHeight}}));
    // Opposite corners are sampled, so a canvas that reached the frame shifted or cut short would
    // show at one of them.
    EXPECT_EQ(display.frame().pixel(0, 0), background);
    EXPECT_EQ(display.frame().pixel(canvasWidth - 1, canvasHeight - 1), background);
}

TEST(ShellPainting, WhileMinimisedTheGameRunsButIsNotDrawn)
{
    // Starts at -1, a count draws can never have, so the check for 0 also fails if the script
    // never got as far as setting it.
    int drawsWhileMinimised = -1;
    // Declared ahead of the display because the script captures the game by reference to read its
    // draw count midway.
    RecordingGame game;
    HeadlessDisplay display([&](HeadlessDisplay& d) {
        d.minimize();
        for (int i = 0; i < 3; ++i) {
            d.manualClock().advanceSeconds(0.016);
            d.tick();
        }
        // Copied before restore(), which brings on a paint of its own; read after the run, the
        // count would be 1 and say nothing about the minimised time.
        drawsWhileMinimised = game.draws;
        d.restore();
    });
    run(display, game);
    EXPECT_EQ(game.updates.size(), 3u);
    EXPECT_EQ(drawsWhileMinimised, 0);
    EXPECT_EQ(game.draws, 1) << "the frame asked for while minimised is shown on restore";
}

TEST(ShellPainting, WhatDrawLeavesUnpaintedShowsAsUnpainted)
{
    HeadlessDisplay display([](HeadlessDisplay& d) { d.tick(); });
    RecordingGame game;
    // Fills x from 0 to 389 only. The right half must keep the display's marker colour, which
    // shows that the shell neither clears the canvas nor fills gaps for the game.
    game.painter = [](Canvas& dc) { dc.fillRect(0, 0, dc.width() / 2, dc.height(), background); };
    run(display, game);
    EXPECT_EQ(display.frame().pixel(0, 0), background);
    EXPECT_EQ(display.frame().pixel(canvasWidth - 1, 0), HeadlessDisplay::unpaintedColor);
}

// ---- Ending ----

TEST(ShellExit, ClosingReturnsZero)
{
    RecordingGame game;
    HeadlessDisplay closedByUser([](HeadlessDisplay& d) { d.close(); });
    EXPECT_EQ(run(closedByUser, game), 0);
    // With no script at all the run still has to end by itself, return 0 and leave the window
    // closed.
    HeadlessDisplay scriptEnds;
    EXPECT_EQ(run(scriptEnds, game), 0);
    EXPECT_FALSE(scriptEnds.windowOpen());
}

TEST(ShellExit, TheCodeTheGamePostsEndsTheLoopAtOnce)
{
    RecordingGame game;
    // Differs from 0 for a normal close and 1 for a missing window, so the result can only be the
    // code that was posted.
    game.quitCodeOnKey = 7;
    HeadlessDisplay display([](HeadlessDisplay& d) {
        d.keyDown(platform::keys::escape);
        // The tick and the close come after the quit and must have no effect: no update, no draw,
        // and a window that is still open.
        d.tick();
        d.close();
    });
    EXPECT_EQ(run(display, game), 7);
    EXPECT_TRUE(game.updates.empty());
    EXPECT_EQ(game.draws, 0);
    EXPECT_TRUE(display.windowOpen()) << "a posted quit ends the loop while the window still exists";
}

TEST(ShellExit, NoWindowMeansExitCodeOneAndNoCallsIntoTheGame)
{
    HeadlessDisplay display([](HeadlessDisplay& d) { d.tick(); });
    // Has to precede run(), since the window is asked for inside it. The scripted tick would show
    // up as an update if the shell carried on without a window.
    display.refuseWindows();
    RecordingGame game;
    EXPECT_EQ(run(display, game), 1);
    EXPECT_TRUE(game.updates.empty());
    // The early way out must not leave fonts behind either.
    EXPECT_FALSE(fontsExist());
}

TEST(ShellExit, AQuitPostedAfterTheLoopEndedReachesNothing)
{
    RecordingGame game;
    {
        // The inner scope destroys the display before postQuit is called, so a pointer to it kept
        // by the shell would be dangling by then.
        HeadlessDisplay display;
        run(display, game);
    }
    gamecore::postQuit(3);  // the display is gone; this must not touch it
}

// ---- Fonts and the window ----

TEST(ShellFonts, ExistWhileTheLoopRunsAndAreGoneAfter)
{
    // Checks the starting point: fonts left over from an earlier run in this process would make
    // the later checks meaningless.
    EXPECT_FALSE(fontsExist());
    bool fontsDuringScript = false;
    HeadlessDisplay display([&](HeadlessDisplay& d) {
        // Read before the first tick, so the fonts must be there before any frame is asked for,
        // not made on the first draw.
        fontsDuringScript = fontsExist();
        d.tick();
    });
    RecordingGame game;
    run(display, game);
    EXPECT_TRUE(fontsDuringScript);
    EXPECT_EQ(game.draws, 1);
    EXPECT_FALSE(game.fontsMissing);
    EXPECT_FALSE(fontsExist());
}

TEST(ShellWindow, HasTheTitleTheCanvasSizeAndTheProductIcons)
{
    HeadlessDisplay display;
    RecordingGame game;
    run(display, game);
    // The description can still be read after the run, when the window itself has closed.
    const platform::WindowDescription& window = display.description();
    EXPECT_EQ(window.title, "Zentrop");
    EXPECT_EQ(window.clientWidth, canvasWidth);
    EXPECT_EQ(window.clientHeight, canvasHeight);
    std::vector<int> iconSizes;
    for (const platform::IconImage& icon : window.icons) iconSizes.push_back(icon.size());
    // Vectors compare in order, so the icons must also be handed over from the smallest to the
    // largest.
    EXPECT_EQ(iconSizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}

}  // namespace
