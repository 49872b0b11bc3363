// Zentrop's rules driven by scripted calls with a fixed seed, like a replayed recording.
#include <algorithm>
#include <cmath>
#include <vector>

#include "games/zentrop/tests/zentrop_fixture.h"

namespace {

using platform::rgb;
namespace keys = platform::keys;

using ZentropStart = ZentropTest;

TEST_F(ZentropStart, ScattersNinetyStarsInDrawOrderAndLoadsTheBest)
{
    // A second generator with the same seed repeats the constructor's draws. The loop must ask for
    // x, y and depth in that order, because each draw moves the generator on.
    gamecore::Random expected(testSeed);
    ASSERT_EQ(game.stars.size(), 90u);
    for (const Star& star : game.stars) {
        EXPECT_EQ(star.x, gamecore::randomReal(expected, 0, 780));
        EXPECT_EQ(star.y, gamecore::randomReal(expected, 0, 440));
        EXPECT_EQ(star.depth, gamecore::randomReal(expected, 0.1, 1));
    }
    // Equal generators show that the constructor drew nothing beyond the stars, so the first run's
    // course starts from a known point.
    EXPECT_EQ(game.rng, expected);
    EXPECT_EQ(game.state, RunState::Title);
    EXPECT_EQ(game.best, 0);

    dataHome.writeScoreFile("57\r\n");
    // The best score is read during construction, so the fixture's own game, built before the file
    // was written, still has 0 and a new one is needed.
    EXPECT_EQ(Zentrop(testSeed).best, 57);
}

TEST_F(ZentropStart, TitleStartsOnlyOnTheActionKeysAndClicks)
{
    struct Case {
        const char* name;
        int key;  // 0: a click
        bool starts;
    };
    const Case cases[] = {
        {"Enter", keys::enter, true}, {"Space", keys::space, true}, {"Up", keys::up, true},
        {"Down", keys::down, true},   {"click", 0, true},           {"R", 'R', false},
        {"Esc", keys::escape, false}, {"P", 'P', false},            {"Left", keys::left, false},
        {"A", 'A', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new game, because a case that starts a run would leave the title behind
        // for the next one.
        Zentrop title(testSeed);
        if (c.key == 0) {
            title.onClick(500, 20);
        } else {
            title.onKeyDown(c.key, false);
        }
        EXPECT_EQ(title.state, c.starts ? RunState::Playing : RunState::Title);
        // An auto-repeated key-down does nothing at all, whatever the key.
        Zentrop repeated(testSeed);
        // A click has no auto-repeat, so its case stands in with Space.
        repeated.onKeyDown(c.key == 0 ? keys::space : c.key, true);
        EXPECT_EQ(repeated.state, RunState::Title);
    }
}

TEST_F(ZentropStart, ARunStartsOnTheFloorAndTheFirstSpikeComesAfter150Px)
{
    game.onKeyDown(keys::space, false);
    EXPECT_EQ(game.playerY, 374);
    EXPECT_EQ(game.gravityDir, 1);
    EXPECT_TRUE(game.onGround);
    EXPECT_EQ(game.speed, 300);
    EXPECT_EQ(game.spawnCountdown, 150);

    double before = 0;
    // At about 300 px/s a frame moves 3 px, so the spike is due after some 50 frames. before keeps
    // the distance ahead of the last update; together with the checks below it shows that the
    // spike came in the very frame that reached 150 px.
    while (game.spikes.empty()) {
        before = game.distance;
        game.update(0.01);
        ASSERT_LT(game.distance, 200) << "no spike after 200 px";
    }
    EXPECT_LT(before, 150);
    // The countdown falls by repeated subtraction while the distance grows by repeated addition,
    // so the two may differ by a rounding error.
    EXPECT_GE(game.distance, 150 - 1e-9);
    ASSERT_EQ(game.spikes.size(), 1u);
    // Exactly 800 means that a spike is not scrolled in the frame that creates it.
    EXPECT_EQ(game.spikes[0].x, 800);
}

// The title and the crash screens move the background at their own speed; a pause freezes all.
TEST_F(ZentropStart, BackgroundSpeedFollowsTheState)
{
    struct Case {
        const char* name;
        RunState state;
        double starSpeed;
    };
    const Case cases[] = {{"title", RunState::Title, 120}, {"crashed", RunState::Crashed, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zentrop g(testSeed);
        g.state = c.state;
        const std::vector<Star> before = g.stars;
        g.update(0.02);
        for (std::size_t i = 0; i < before.size(); ++i) {
            // A star moves by speed * depth * 0.3 * dt, so the nearer ones move faster: on the
            // title a depth of 0.5 gives 120 * 0.5 * 0.3 * 0.02 = 0.36 px.
            const double expected = before[i].x - c.starSpeed * before[i].depth * 0.3 * 0.02;
            // A star that left on the left has wrapped and got a new height; the next test covers
            // that.
            if (expected >= 0) {
                EXPECT_DOUBLE_EQ(g.stars[i].x, expected);
            }
        }
        EXPECT_DOUBLE_EQ(g.scrollPhase, c.starSpeed * 0.02);
        // The clock runs on after a crash although the background stands still; the wait before a
        // new run is measured with it.
        EXPECT_DOUBLE_EQ(g.clock, 0.02);
    }
}

TEST_F(ZentropStart, StarsLeavingOnTheLeftComeBackOnTheRightAtANewHeight)
{
    game.stars[0].x = 0.1;
    game.stars[0].depth = 0.5;
    const double oldY = game.stars[0].y;
    // The copy is taken before the update. Star 0 is the first in the list, so its new height is
    // the first number drawn, even if other stars wrap in the same frame.
    gamecore::Random expected = game.rng;
    game.update(0.05);  // 120 * 0.5 * 0.3 * 0.05 = 0.9 px
    // The width is added to the overshoot instead of placing the star at 780: 0.1 - 0.9 + 780 =
    // 779.2. This keeps the distances between stars that wrap.
    EXPECT_DOUBLE_EQ(game.stars[0].x, 0.1 - 0.9 + 780);
    EXPECT_EQ(game.stars[0].y, gamecore::randomReal(expected, 0, 440));
    EXPECT_NE(game.stars[0].y, oldY);
}

using ZentropFlip = ZentropTest;

// Frames of dt until the square next rests on a surface.
int framesToLanding(Zentrop copy, double dt)
{
    // The game is taken by value, so this look ahead leaves the caller's run untouched. The limit
    // ends the search for a square that does not land, and -1 then fails the caller's check.
    for (int frames = 1; frames < 1000; ++frames) {
        copy.update(dt);
        if (copy.onGround) return frames;
    }
    return -1;
}

TEST_F(ZentropFlip, OnTheGroundAPressFlipsAtOnceAndClearsTheRequest)
{
    startQuietRun();
    // A request is planted first, so that the zero expected below shows it being cleared and not
    // merely never set.
    game.flipRequest = 0.1;
    game.onKeyDown(keys::up, false);
    EXPECT_EQ(game.gravityDir, -1);
    EXPECT_FALSE(game.onGround);
    EXPECT_EQ(game.flipRequest, 0);
    EXPECT_EQ(game.velocityY, -120);

    // Holding the key flips once: the auto-repeats do nothing.
    game.update(0.01);
    // The square is in the air here, where a fresh press would store a request of 0.12; the zero
    // that follows shows that the repeat was dropped.
    game.onKeyDown(keys::up, true);
    EXPECT_EQ(game.flipRequest, 0);
    EXPECT_EQ(game.gravityDir, -1);
}

TEST_F(ZentropFlip, APressInTheAirFlipsOnLandingWhileItsRequestLasts)
{
    constexpr double dt = 0.01;
    struct Case {
        const char* name;
        std::vector<int> pressesBeforeLanding;  // frames before the landing frame
        bool flipsOnLanding;
    };
    // A request lasts 0.12 s. Five frames early it has used 0.06 s when the landing frame ends and
    // still counts; twenty frames early it would need 0.21 s and has run out. In the last case the
    // second press renews it.
    const Case cases[] = {
        {"pressed 5 frames early", {5}, true},
        {"pressed 20 frames early", {20}, false},
        {"pressed again 5 frames early", {20, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startQuietRun();
        game.pressAction();  // up towards the ceiling
        const int landing = framesToLanding(game, dt);
        // The flight must be longer than the earliest press, 20 frames ahead, or that press would
        // fall on the ground and flip at once.
        ASSERT_GT(landing, 25);
        for (int frame = 1; frame <= landing; ++frame) {
            for (int early : c.pressesBeforeLanding) {
                if (landing - frame == early) {
                    game.pressAction();
                    EXPECT_EQ(game.flipRequest, 0.12);
                    EXPECT_EQ(game.gravityDir, -1) << "gravity turned in mid-air";
                }
            }
            game.update(dt);
        }
        // The landing and the waiting flip happen in one update: the square is stopped at the
        // ceiling, then sent off at 120 but not yet moved. That is why y is 80 even when onGround
        // is already false.
        EXPECT_EQ(game.playerY, 80);
        EXPECT_EQ(game.gravityDir, c.flipsOnLanding ? 1 : -1);
        EXPECT_EQ(game.onGround, !c.flipsOnLanding);
        // Zero in all three cases: the request was either used by the landing or had run out.
        EXPECT_EQ(game.flipRequest, 0);
        if (c.flipsOnLanding) {
            EXPECT_EQ(game.velocityY, 120);
        }
    }
}

TEST_F(ZentropFlip, APendingRequestSurvivesARestart)
{
    struct Case {
        double request;
        bool flipsOnFirstFrame;
    };
    // The request is counted down before it is tested, so 0.1 s outlasts the 0.01 s frame and
    // flips the square, while 0.005 s is gone by then.
    for (const Case c : {Case{0.1, true}, Case{0.005, false}}) {
        SCOPED_TRACE(c.request);
        startQuietRun();
        game.pressAction();
        game.update(0.01);
        game.flipRequest = c.request;
        // The restart puts the square on the floor but leaves the request alone, so a press made
        // just before R can act in the new run's first frame.
        game.onKeyDown('R', false);
        EXPECT_EQ(game.flipRequest, c.request);
        EXPECT_EQ(game.gravityDir, 1);
        game.spawnCountdown = 1e12;
        game.update(0.01);
        EXPECT_EQ(game.gravityDir, c.flipsOnFirstFrame ? -1 : 1);
    }
}

TEST_F(ZentropFlip, TiltEasesTowardsTheSideOfGravity)
{
    startQuietRun();
    game.pressAction();
    game.update(0.05);
    // The easing factor is 12 * dt, so 0.05 s covers 0.6 of the way from 0 to pi.
    EXPECT_DOUBLE_EQ(game.tilt, pi * 0.6);
    // Here 12 * 0.1 = 1.2; without the cap the tilt would overshoot to 0.6 pi + 1.2 * 0.4 pi =
    // 1.08 pi.
    game.update(0.1);  // the easing factor is capped at 1
    EXPECT_DOUBLE_EQ(game.tilt, pi);
}

using ZentropCollision = ZentropTest;


TEST_F(ZentropCollision, SpikesHitOnlyWhenTheyOverlapTheShrunkBox)
{
    // The hit box is x 164..182, y playerY+4..playerY+22: 378..396 on the floor, 84..102 on the
    // ceiling.
    struct Case {
        const char* name;
        double x, width, height;
        bool spikeOnCeiling, squareOnCeiling, hits;
    };
    // Touching edges do not count as a hit. A spike from 100 with width 64 ends at 164, the box's
    // left edge, and misses; half a pixel more hits. On the floor a height of 4 puts the top at
    // 400 - 4 = 396, the box's bottom, and misses as well.
    const Case cases[] = {
        {"ends at the box's left edge", 100, 64, 100, false, false, false},
        {"ends just inside the left edge", 100, 64.5, 100, false, false, true},
        {"starts at the box's right edge", 182, 40, 100, false, false, false},
        {"starts just inside the right edge", 181.5, 40, 100, false, false, true},
        {"floor spike reaching the box's bottom", 150, 40, 4, false, false, false},
        {"floor spike reaching into the box", 150, 40, 4.5, false, false, true},
        {"ceiling spike above a square on the floor", 150, 40, 130, true, false, false},
        {"ceiling spike reaching the box's top", 150, 40, 4, true, true, false},
        {"ceiling spike reaching into the box", 150, 40, 4.5, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startExactRun();
        if (c.squareOnCeiling) {
            // Gravity and position are set together, so the square is already resting on the
            // ceiling and the frame does not start a flight.
            game.gravityDir = -1;
            game.playerY = 80;
        }
        // placeSpike takes the position the spike is to have after the next update, so the table
        // can state its edges as the collision test sees them.
        placeSpike(game, c.x, c.width, c.height, c.spikeOnCeiling);
        game.update(exactDt);
        // The table's numbers hold only while the square rests on its surface, so this is checked
        // before the outcome.
        ASSERT_EQ(game.playerY, c.squareOnCeiling ? 80 : 374);
        EXPECT_EQ(game.state, c.hits ? RunState::Crashed : RunState::Playing);
    }
}

TEST_F(ZentropCollision, ACrashBurstsFortyRandomSparksFromTheSquare)
{
    startExactRun();
    // A clock other than zero shows that the crash time is taken from the running clock, after it
    // has moved on by this frame.
    game.clock = 3;
    placeSpike(game, 150, 40, 100, false);
    // No star may wrap in this frame, so the sparks make the frame's only draws.
    for (Star& star : game.stars) star.x = std::max(star.x, 10.0);
    gamecore::Random expected = game.rng;
    game.update(exactDt);
    ASSERT_EQ(game.state, RunState::Crashed);
    EXPECT_EQ(game.crashTime, 3 + exactDt);
    ASSERT_EQ(game.particles.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        // The order angle, launch speed, life must match the game's own draws; swapping two would
        // shift every number that follows.
        const double angle = gamecore::randomReal(expected, 0, 6.283185307179586);
        const double launch = gamecore::randomReal(expected, 80, 420);
        const double life = gamecore::randomReal(expected, 0.4, 1);
        const Particle& p = game.particles[i];
        // The sparks start at the square's centre, 160 + 13 and 374 + 13. The exact match also
        // shows that they are not moved in the frame that creates them.
        EXPECT_EQ(p.x, 173);
        EXPECT_EQ(p.y, 387);
        EXPECT_EQ(p.vx, std::cos(angle) * launch);
        EXPECT_EQ(p.vy, std::sin(angle) * launch);
        EXPECT_EQ(p.life, life);
        EXPECT_EQ(p.color, i % 2 ? rgb(120, 230, 255) : rgb(255, 90, 140));
    }
}

TEST_F(ZentropCollision, ACrashWinsOverACoinInTheSameFrame)
{
    startExactRun();
    placeSpike(game, 150, 40, 100, false);
    // The frame scrolls the coin left by exactScroll, which puts it right on the square's centre,
    // well within reach.
    game.coins.push_back({173 + exactScroll, 387, false});
    game.update(exactDt);
    EXPECT_EQ(game.state, RunState::Crashed);
    EXPECT_EQ(game.coinCount, 0);
    EXPECT_FALSE(game.coins[0].taken);
    // A taken coin would have added 8 sparks, so exactly 40 means the coin was not handled at all.
    EXPECT_EQ(game.particles.size(), 40u);
}

TEST_F(ZentropCollision, CoinsCloserThan22PxAreTakenAndRemovedTheNextFrame)
{
    struct Case {
        double dy;
        bool taken;
    };
    // The limit is strict: a distance of 22 misses and 21.99 takes the coin, from above and from
    // below alike.
    for (const Case c : {Case{22, false}, Case{21.99, true}, Case{-21.99, true}}) {
        SCOPED_TRACE(c.dy);
        startExactRun();
        game.coins.push_back({173 + exactScroll, 387 - c.dy, false});
        game.update(exactDt);
        ASSERT_EQ(game.coins.size(), 1u);
        EXPECT_EQ(game.coins[0].taken, c.taken);
        EXPECT_EQ(game.coinCount, c.taken ? 1 : 0);
        ASSERT_EQ(game.particles.size(), c.taken ? 8u : 0u);
        for (std::size_t i = 0; i < game.particles.size(); ++i) {
            const Particle& p = game.particles[i];
            // Eight sparks, 45 degrees apart, with no random numbers involved.
            const double angle = static_cast<double>(i) * pi * 0.25;
            EXPECT_EQ(p.x, 173);
            EXPECT_EQ(p.y, 387 - c.dy);
            EXPECT_EQ(p.vx, std::cos(angle) * 120);
            EXPECT_EQ(p.vy, std::sin(angle) * 120);
            EXPECT_EQ(p.life, 0.35);
            EXPECT_EQ(p.color, rgb(255, 220, 80));
        }
        // A taken coin is still there while paused and goes with the next frame of play.
        game.state = RunState::Paused;
        // The paused frame must not clear the list; removal belongs to the frames of play.
        game.update(exactDt);
        EXPECT_EQ(game.coins.size(), 1u);
        game.state = RunState::Playing;
        game.update(exactDt);
        EXPECT_EQ(game.coins.size(), c.taken ? 0u : 1u);
        // The count stays at 1, so a coin that was taken is not counted again while it waits to be
        // removed.
        EXPECT_EQ(game.coinCount, c.taken ? 1 : 0);
    }
}

TEST_F(ZentropCollision, SpikesAndCoinsGoOnce20PxPastTheLeftEdge)
{
    startExactRun();
    // A spike is judged by its right edge: -60 + 40 = -20 is kept, and anything further left goes.
    // A coin is judged by its centre.
    placeSpike(game, -60, 40, 50, true);    // right edge at -20 after the frame: stays
    placeSpike(game, -60.5, 40, 50, true);  // -20.5: goes
    game.coins.push_back({-20 + exactScroll, 93, false});
    game.coins.push_back({-20.5 + exactScroll, 93, false});
    game.update(exactDt);
    ASSERT_EQ(game.spikes.size(), 1u);
    // Checking x as well as the count shows that the right one of the two was kept.
    EXPECT_EQ(game.spikes[0].x, -60);
    ASSERT_EQ(game.coins.size(), 1u);
    EXPECT_EQ(game.coins[0].x, -20);
}

using ZentropScore = ZentropTest;

TEST_F(ZentropScore, OnlyAScoreAboveTheBestIsStored)
{
    // 365 px before the crash frame plus its 5.08 px make 37 m; two coins add 50.
    struct Case {
        int best;
        bool newBest;
    };
    // The run is worth 87, so the three cases lie just below, at and just above it. An equal score
    // is not a new best.
    for (const Case c : {Case{86, true}, Case{87, false}, Case{88, false}}) {
        SCOPED_TRACE(c.best);
        // A data folder of its own for each case; otherwise the file stored by the first case
        // would still be there when the others expect none.
        ScopedDataHome freshHome;
        startExactRun();
        game.best = c.best;
        game.distance = 365;
        game.coinCount = 2;
        placeSpike(game, 150, 40, 100, false);
        game.update(exactDt);
        ASSERT_EQ(game.state, RunState::Crashed);
        EXPECT_EQ(game.metres(), 37);
        EXPECT_EQ(game.runScore(), 87);
        EXPECT_EQ(game.newBest, c.newBest);
        EXPECT_EQ(game.best, std::max(c.best, 87));
        if (c.newBest) {
            EXPECT_EQ(freshHome.scoreFileContent(), "87\r\n");
            // A newly built game reads the file back, so the stored format and the loading code
            // are checked against each other.
            EXPECT_EQ(Zentrop(testSeed).best, 87);
        } else {
            // No value means that no file was written at all, which is different from a file with
            // the old best.
            EXPECT_EQ(freshHome.scoreFileContent(), std::nullopt);
        }
    }
}

TEST_F(ZentropScore, MetresRoundHalvesAwayFromZero)
{
    struct Case {
        double distance;
        int metres;
    };
    // 25 px is 2.5 m and must give 3. Rounding halves to the even number would give 2, while 15 px
    // gives 2 under both rules and could not tell them apart.
    for (const Case c : {Case{14.9, 1}, Case{15, 2}, Case{24.9, 2}, Case{25, 3}, Case{0, 0}}) {
        game.distance = c.distance;
        EXPECT_EQ(game.metres(), c.metres) << c.distance;
    }
}

using ZentropStates = ZentropTest;

// Crashes the run in progress on a spike in front of the square.
void crashNow(Zentrop& g)
{
    // At its maximum the speed no longer rises within the frame, so the scroll that placeSpike
    // allows for is exact.
    g.speed = maxSpeed;
    // The spike goes on the side gravity points to. It is 100 px high, so the square must be on or
    // near that surface; in the middle of the corridor it would not be hit.
    placeSpike(g, 150, 40, 100, g.gravityDir < 0);
    g.update(exactDt);
}

TEST_F(ZentropStates, PressesWithin0Point4SecondsOfACrashAreIgnoredAndNotQueued)
{
    startQuietRun();
    crashNow(game);
    ASSERT_EQ(game.state, RunState::Crashed);
    // Three updates of 0.1 s leave the clock 0.3 s after the crash, inside the 0.4 s during which
    // presses are dropped.
    for (int i = 0; i < 3; ++i) game.update(0.1);
    game.onKeyDown(keys::space, false);
    game.onClick(1, 1);
    EXPECT_EQ(game.state, RunState::Crashed);
    game.update(0.15);  // 0.45 s after the crash, and nothing remembered the presses
    EXPECT_EQ(game.state, RunState::Crashed);
    game.onKeyDown(keys::enter, false);
    EXPECT_EQ(game.state, RunState::Playing);
    // The new run starts without the sparks of the crash.
    EXPECT_TRUE(game.particles.empty());
    EXPECT_EQ(game.distance, 0);
}

TEST_F(ZentropStates, RRestartsAtOnceFromEveryStateButTheTitle)
{
    for (RunState from : {RunState::Playing, RunState::Paused, RunState::Crashed}) {
        SCOPED_TRACE(static_cast<int>(from));
        startQuietRun();
        // One frame of play gives the run a distance and a trail, so the checks after the restart
        // have something to see emptied.
        game.update(0.05);
        game.coins.push_back({300, 93, false});
        game.state = from;
        game.onKeyDown('R', false);
        EXPECT_EQ(game.state, RunState::Playing);
        EXPECT_TRUE(game.coins.empty());
        EXPECT_TRUE(game.trail.empty());
        EXPECT_EQ(game.distance, 0);
    }
}

TEST_F(ZentropStates, PauseKeysAndDeactivationByState)
{
    struct Case {
        RunState from;
        RunState afterEsc;
        RunState afterDeactivate;
    };
    // Esc and P toggle between playing and paused, but deactivation only pauses: a paused run
    // stays paused, so losing the focus twice does not resume it. The title and the crash screen
    // ignore all three.
    const Case cases[] = {
        {RunState::Title, RunState::Title, RunState::Title},
        {RunState::Playing, RunState::Paused, RunState::Paused},
        {RunState::Paused, RunState::Playing, RunState::Paused},
        {RunState::Crashed, RunState::Crashed, RunState::Crashed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        for (int key : {int(keys::escape), int('P')}) {
            game.state = c.from;
            game.onKeyDown(key, false);
            EXPECT_EQ(game.state, c.afterEsc);
        }
        game.state = c.from;
        game.onDeactivate();
        EXPECT_EQ(game.state, c.afterDeactivate);
    }
}

TEST_F(ZentropStates, NothingMovesWhilePaused)
{
    startQuietRun();
    // Some play comes first, so that distance, clock and trail differ from their starting values.
    for (int i = 0; i < 10; ++i) game.update(0.02);
    game.coins.push_back({400, 93, false});
    game.particles.push_back({300, 200, 10, 10, 1, 0});
    game.onDeactivate();
    // A full copy of the game serves as the record to compare with.
    const Zentrop before = game;
    game.update(0.05);
    game.pressAction();  // only Esc or P resumes
    EXPECT_EQ(game.state, RunState::Paused);
    EXPECT_EQ(game.clock, before.clock);
    EXPECT_EQ(game.distance, before.distance);
    EXPECT_EQ(game.playerY, before.playerY);
    EXPECT_EQ(game.coins[0].x, before.coins[0].x);
    EXPECT_EQ(game.particles[0].life, before.particles[0].life);
    EXPECT_EQ(game.stars[0].x, before.stars[0].x);
    // An unchanged generator means that the length of a pause has no influence on the course that
    // follows.
    EXPECT_EQ(game.rng, before.rng);
}

TEST_F(ZentropStates, SpeedRisesBy7PerSecondAndStopsAt650)
{
    startQuietRun();
    for (int i = 0; i < 500; ++i) game.update(0.05);
    // 500 frames of 0.05 s are 25 s. The tolerance covers the rounding of 500 additions.
    EXPECT_NEAR(game.speed, 300 + 7 * 25, 1e-6);
    for (int i = 0; i < 700; ++i) game.update(0.05);
    // After 60 s the speed would be 300 + 7 * 60 = 720, so the cap has been at work since second
    // 50. It makes the value exact.
    EXPECT_EQ(game.speed, 650);
}

TEST_F(ZentropStates, TheTrailKeepsTheTwelveNewestPointsAndANewRunEmptiesIt)
{
    startQuietRun();
    game.pressAction();
    // Twenty frames are more than the twelve points kept, so old points must have been dropped at
    // the back while the newest stands at the front.
    for (int i = 0; i < 20; ++i) {
        game.update(0.01);
        ASSERT_LE(game.trail.size(), 12u);
        EXPECT_EQ(game.trail.front().x, 173);
        EXPECT_EQ(game.trail.front().y, game.playerY + 13);
    }
    EXPECT_EQ(game.trail.size(), 12u);
    const std::vector<Star> stars = game.stars;
    game.onKeyDown('R', false);
    EXPECT_TRUE(game.trail.empty());
    // A restart leaves the stars where they are, so the background does not jump.
    for (std::size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(game.stars[i].x, stars[i].x);
}

using ZentropCourse = ZentropTest;

TEST_F(ZentropCourse, SpawningDrawsItsNumbersInOrder)
{
    game.startRun();
    // The gap to the next spike depends on the speed: at 420 it is 0.55 * 420 = 231 px plus 60 to
    // 280 px.
    game.speed = 420;
    int coinRows = 0;
    int wide = 0;
    for (int n = 0; n < 200; ++n) {
        SCOPED_TRACE(n);
        gamecore::Random expected = game.rng;
        bool side = game.lastSpikeOnCeiling;
        // Seven times out of ten the spike changes sides. The choice builds on the side of the
        // last spike, so that has to be read before the spawn.
        if (gamecore::randomReal(expected, 0, 1) < 0.7) side = !side;
        const bool isWide = gamecore::randomReal(expected, 0, 1) < 0.2;
        // One number is drawn for the width in both cases, only from another range, so the count
        // of draws does not depend on the choice.
        const double width = isWide ? gamecore::randomReal(expected, 120, 220) : gamecore::randomReal(expected, 28, 80);
        const double height = gamecore::randomReal(expected, 50, 130);
        const bool withCoins = gamecore::randomReal(expected, 0, 1) < 0.45;
        // The width is added because the countdown starts when the spike's left edge appears; the
        // random gap is therefore measured from its right edge.
        const double countdown = gamecore::randomReal(expected, 0.55 * 420 + 60, 0.55 * 420 + 280) + width;

        // The lists are emptied for each round, so what they hold afterwards comes from this one
        // spawn.
        game.spikes.clear();
        game.coins.clear();
        game.spawnSpike();
        ASSERT_EQ(game.spikes.size(), 1u);
        const Spike& spike = game.spikes[0];
        EXPECT_EQ(spike.x, 800);
        EXPECT_EQ(spike.width, width);
        EXPECT_EQ(spike.height, height);
        EXPECT_EQ(spike.onCeiling, side);
        EXPECT_EQ(game.lastSpikeOnCeiling, side);
        EXPECT_EQ(game.spawnCountdown, countdown);
        ASSERT_EQ(game.coins.size(), withCoins ? 3u : 0u);
        for (int i = 0; i < static_cast<int>(game.coins.size()); ++i) {
            // Three coins, 32 px apart, centred on the spike: for a width of 100 they are at 818,
            // 850 and 882.
            EXPECT_EQ(game.coins[i].x, 800 + width * 0.5 + (i - 1) * 32);
            // The coins lie on the side without the spike, at the height of the centre of a square
            // resting there: 374 + 13 = 387 or 80 + 13 = 93.
            EXPECT_EQ(game.coins[i].y, side ? 387 : 93);
            EXPECT_FALSE(game.coins[i].taken);
        }
        EXPECT_EQ(game.rng, expected);
        coinRows += withCoins;
        wide += isWide;
    }
    // The seed must have exercised both branches of both choices.
    EXPECT_GT(coinRows, 0);
    EXPECT_LT(coinRows, 200);
    EXPECT_GT(wide, 0);
    EXPECT_LT(wide, 200);
}

// A long scripted session: random presses and frame lengths, restarting after every crash.
// Checks what must hold on every frame, and that the same seed and script replay exactly.
struct SessionSummary {
    // Counts the crashes that were followed by a restart; a run still going at the end is not
    // included.
    int runs = 0;
    int spikesSeen = 0;
    // The highest count reached within one run, not the sum over the session.
    int coinsTaken = 0;
    double endClock = 0;
    std::vector<int> scores;
};

SessionSummary playSession(Zentrop& g, std::uint32_t scriptSeed)
{
    SessionSummary summary;
    // The script has its own generator, so its choices take nothing from the game's random numbers
    // and the course depends on the game's seed and the frames alone.
    std::mt19937 script(scriptSeed);
    std::uniform_real_distribution<double> frame(0.004, 0.05);
    // Twelve equally likely values, one of which presses Space: on average one press in twelve
    // steps.
    std::uniform_int_distribution<int> press(0, 11);
    g.onKeyDown(keys::space, false);
    int lastScore = 0;
    for (int step = 0; step < 6000; ++step) {
        if (press(script) == 0) g.onKeyDown(keys::space, false);
        // A crash is handled at the start of the step after it, when no game time has passed. A
        // Space press just before this line falls within the 0.4 s of ignored presses, so it
        // cannot start a new run before the score is noted.
        if (g.state == RunState::Crashed) {
            summary.scores.push_back(g.runScore());
            g.onKeyDown('R', false);
            ++summary.runs;
            lastScore = 0;
        }
        const std::size_t spikesBefore = g.spikes.size();
        g.update(frame(script));
        // This sees the list grow. A frame that removes one spike and adds another leaves the size
        // unchanged, so the figure is a lower limit.
        if (g.spikes.size() > spikesBefore) ++summary.spikesSeen;
        summary.coinsTaken = std::max(summary.coinsTaken, g.coinCount);

        EXPECT_GE(g.playerY, 80) << "step " << step;
        EXPECT_LE(g.playerY, 374) << "step " << step;
        EXPECT_GE(g.speed, 300);
        EXPECT_LE(g.speed, 650);
        EXPECT_LE(g.trail.size(), 12u);
        // New spikes enter at the right and all move at one speed, so the list stays ordered by x
        // without being sorted.
        EXPECT_TRUE(std::is_sorted(g.spikes.begin(), g.spikes.end(),
                                   [](const Spike& a, const Spike& b) { return a.x < b.x; }))
            << "step " << step;
        // Distance and coins only grow during a run, so the score must not fall; lastScore goes
        // back to 0 with each restart.
        EXPECT_GE(g.runScore(), lastScore) << "step " << step;
        lastScore = g.runScore();
        // Stops at the first broken rule, which would otherwise be reported again in thousands of
        // steps.
        if (::testing::Test::HasFailure()) break;
    }
    summary.endClock = g.clock;
    return summary;
}

TEST_F(ZentropCourse, ALongScriptedSessionKeepsItsInvariantsAndReplays)
{
    const SessionSummary first = playSession(game, 7);
    // These limits make sure that the session really had crashes, spikes and coins, so that the
    // rules above were put to use.
    EXPECT_GT(first.runs, 3);
    EXPECT_GT(first.spikesSeen, 20);
    EXPECT_GT(first.coinsTaken, 0);

    Zentrop replay(testSeed);
    const SessionSummary second = playSession(replay, 7);
    EXPECT_EQ(second.scores, first.scores);
    // Exact equality is right for these floating-point clocks, because both sessions add the same
    // frame lengths in the same order.
    EXPECT_EQ(second.endClock, first.endClock);
    // Equal generators at the end mean that both games drew the same number of random values,
    // including those that leave no trace in the scores.
    EXPECT_EQ(replay.rng, game.rng);
}

}  // namespace
