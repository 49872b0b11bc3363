// Fizzarn's game object: the keys, the crosshair and the click by state, the chain and its
// depths, a try met, missed and the last one, the best, the same game at two frame rates, and a
// long game from a fixed seed checked frame by frame.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "framework/best_score.h"
#include "games/fizzarn/fizzarn_pilot.h"
#include "games/fizzarn/tests/fizzarn_fixture.h"

namespace {

using platform::keys::down;
using platform::keys::enter;
using platform::keys::left;
using platform::keys::right;
using platform::keys::space;
using platform::keys::up;

// Each case gets its own untouched game, so a key that wrongly starts one cannot hide behind an
// earlier case. Only a first press counts: the Space that is an auto-repeat must leave the title
// up.
TEST_F(FizzarnTest, EnterSpaceOrAClickStartsAGameAndNothingElseDoes)
{
    const struct {
        const char* name;
        std::uint64_t key;  // 0: a click
        bool repeat;
        bool starts;
    } cases[] = {
        {"Enter", enter, false, true}, {"Space", space, false, true}, {"a click", 0, false, true},
        {"a repeated Space", space, true, false}, {"P", 'P', false, false}, {"R", 'R', false, false},
        {"an arrow", right, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fizzarn fresh(testSeed);
        if (c.key == 0) {
            // The point (5, 5) lies outside the field, whose left edge is at 20, so the title
            // takes a click anywhere in the window.
            fresh.onClick(5, 5);
        } else {
            fresh.onKeyDown(c.key, c.repeat);
        }
        EXPECT_EQ(fresh.state, c.starts ? FizzarnState::Playing : FizzarnState::Title);
        if (c.starts) {
            EXPECT_EQ(fresh.level, 1);
            EXPECT_EQ(fresh.tries, startTries);
            EXPECT_EQ(static_cast<int>(fresh.bubbles.size()), bubbleCount(1));
            EXPECT_TRUE(fresh.blasts.empty()) << "the press that starts a game sets nothing off";
        }
    }
}

// The bubble drifts at 50 px/s, so an update of 0.05 s that leaked through the pause would move it
// 2.5 px and show up in the exact comparison of positions.
TEST_F(FizzarnTest, PauseHoldsEverythingAndOnlyPOrEscResumes)
{
    playWith({bubbleAt(200, 200, {50, 0})});
    // Each key has to both pause and resume. The second round relies on the first having left the
    // game in play.
    for (const std::uint64_t key : {std::uint64_t{'P'}, std::uint64_t{platform::keys::escape}}) {
        game.onKeyDown(key, false);
        ASSERT_EQ(game.state, FizzarnState::Paused);
        const Vec2 before = game.bubbles[0].position;
        game.update(0.05);
        // In play either of these would set off the try's blast; while paused they must neither do
        // that nor resume the game.
        game.onKeyDown(space, false);
        game.onClick(300, 300);
        EXPECT_EQ(game.bubbles[0].position, before);
        EXPECT_TRUE(game.blasts.empty());
        game.onKeyDown(key, false);
        EXPECT_EQ(game.state, FizzarnState::Playing);
    }
    game.onDeactivate();
    EXPECT_EQ(game.state, FizzarnState::Paused);
}

TEST_F(FizzarnTest, RStartsAFreshGameWithoutSavingTheOldOne)
{
    // Level 4 and one try differ from what a new game has, so the checks below can tell a real
    // reset from values left alone.
    playWith({}, 4, 1);
    game.score = 500;
    game.onKeyDown('R', false);
    EXPECT_EQ(game.state, FizzarnState::Playing);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.tries, startTries);
    // The abandoned 500 points must leave no score file at all, not even one with a zero in it.
    EXPECT_FALSE(dataHome.scoreFileContent());
}

TEST_F(FizzarnTest, TheCrosshairMovesWhileAnArrowIsHeldAndStopsAtItsRelease)
{
    playWith({});
    const Vec2 start = game.crosshair;
    game.onKeyDown(right, false);
    // Thirty frames of 1/60 s make half a second, hence the factor 0.5 below. A repeat that moved
    // the crosshair by itself would overshoot that.
    for (int frame = 0; frame < 30; ++frame) {
        // The desktop's key repeats come in meanwhile; they change nothing.
        if (frame % 3 == 0) game.onKeyDown(right, true);
        game.update(1.0 / 60);
    }
    EXPECT_NEAR(game.crosshair.x, start.x + crosshairSpeed * 0.5, 1e-9);
    game.onKeyUp(right);
    game.update(0.5);
    EXPECT_NEAR(game.crosshair.x, start.x + crosshairSpeed * 0.5, 1e-9);

    // Two at once go both ways; at the field's wall it stops.
    game.onKeyDown(up, false);
    game.onKeyDown(left, false);
    // Left takes back a quarter second of the half second gained to the right, which leaves x at
    // 0.25 of the speed beyond the start, while y rises by the same amount.
    game.update(0.25);
    EXPECT_NEAR(game.crosshair.x, start.x + crosshairSpeed * 0.25, 1e-9);
    EXPECT_NEAR(game.crosshair.y, start.y - crosshairSpeed * 0.25, 1e-9);
    // Two seconds are enough to run into both walls. The comparison is exact because the crosshair
    // has to be set onto the corner itself, not merely near it.
    game.update(2);
    EXPECT_EQ(game.crosshair, (Vec2{fieldLeft, fieldTop}));
    game.onKeyUp(up);
    game.onKeyUp(left);
    game.onKeyDown(down, false);
    // Movement away from the wall begins at once: the time spent pushing against it must not have
    // been saved up as distance to work off first.
    game.update(0.1);
    EXPECT_EQ(game.crosshair, (Vec2{fieldLeft, fieldTop + crosshairSpeed * 0.1}));
}

TEST_F(FizzarnTest, SpaceOrEnterSetsTheBlastOffAtTheCrosshairOncePerTry)
{
    for (const std::uint64_t key : {std::uint64_t{space}, std::uint64_t{enter}}) {
        // The bubble is about 360 px from the blast, far beyond its reach, so no pop can add a
        // second entry to the list. Calling playWith for each key also gives back the try the
        // previous key used.
        playWith({bubbleAt(100, 100)});
        game.onMouseMove(400, 300);
        game.onKeyDown(key, false);
        ASSERT_EQ(game.blasts.size(), 1u);
        EXPECT_EQ(game.blasts[0].centre, (Vec2{400, 300}));
        // Depth 0 marks the player's own blast; those of popped bubbles count from 1.
        EXPECT_EQ(game.blasts[0].depth, 0);
        EXPECT_EQ(game.phase, Phase::chain);
        game.onKeyDown(key, false);
        game.onClick(200, 200);
        EXPECT_EQ(game.blasts.size(), 1u) << "one blast per try";
    }
}

TEST_F(FizzarnTest, AClickSetsTheBlastOffUnderThePointerButNotOffTheField)
{
    playWith({bubbleAt(100, 100)});
    // One click is left of the field and one below it. Neither may use up the try, which the click
    // at (123, 456) then proves by still working.
    game.onClick(5, 300);
    game.onClick(300, 530);
    EXPECT_TRUE(game.blasts.empty());
    EXPECT_EQ(game.phase, Phase::aiming);
    game.onClick(123, 456);
    ASSERT_EQ(game.blasts.size(), 1u);
    EXPECT_EQ(game.blasts[0].centre, (Vec2{123, 456}));
}

// Five bubbles in a row, 55 px apart: each is reached by the blast before it when that has grown
// to 45 px, 0.315 s after it went off.
TEST_F(FizzarnTest, AChainOfFiveCountsEachBubbleOneStepDeeper)
{
    // The sixth bubble is some 270 px from the fifth, out of reach of every blast, so it must be
    // the one left at the end.
    playWith({bubbleAt(155, 300), bubbleAt(210, 300), bubbleAt(265, 300), bubbleAt(320, 300), bubbleAt(375, 300),
              bubbleAt(600, 450)});
    game.onClick(100, 300);
    std::vector<int> depths;
    std::vector<double> times;
    double t = 0;
    // The limit of 5 s only keeps a chain that never ends from hanging the test.
    while (game.phase == Phase::chain && t < 5) {
        const std::size_t before = game.blasts.size();
        game.update(1.0 / 144);
        t += 1.0 / 144;
        // New blasts are appended, so those from the old size onwards are this frame's pops. This
        // holds while no blast leaves the list: the last pop comes at 5 x 0.315 = 1.575 s, before
        // the first blast ends at 1.65 s.
        for (std::size_t i = before; i < game.blasts.size(); ++i) {
            depths.push_back(game.blasts[i].depth);
            times.push_back(t);
        }
    }
    EXPECT_EQ(depths, (std::vector<int>{1, 2, 3, 4, 5}));
    // A pop is noted at the end of the frame it falls in, so it may read up to one frame late.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.315 * static_cast<double>(i + 1), 1.0 / 144);
    EXPECT_EQ(game.deepest, 5);
    EXPECT_EQ(game.popped, 5);
    // Five pops: 10 + 20 + 30 + 40 + 50, and level 1's target of 2 met: 100.
    EXPECT_EQ(game.score, 150 + 100);
    EXPECT_TRUE(game.cleared);
    EXPECT_EQ(game.bubbles.size(), 1u);
}

TEST_F(FizzarnTest, AMetTargetPaysAHundredPerLevelAndLeadsToTheNext)
{
    // The first two bubbles lie 30 px on either side of the click, so the player's blast reaches
    // both itself. Both are depth 1 and pay 10 each, where a chain would have paid 10 and 20.
    playWith({bubbleAt(330, 300), bubbleAt(270, 300), bubbleAt(600, 450)}, 3);
    game.level = 1;  // target 2
    game.onClick(300, 300);
    runChain();
    ASSERT_EQ(game.phase, Phase::result);
    EXPECT_TRUE(game.cleared);
    EXPECT_EQ(game.score, 10 + 10 + 100);
    EXPECT_EQ(game.tries, startTries);
    // These steps stop one short of the full result time, so the single update after the check is
    // the one that must bring the next level.
    for (double t = 0; t < resultTime - 0.05; t += 0.05) game.update(0.05);
    EXPECT_EQ(game.phase, Phase::result) << "the outcome shows for 1.6 s";
    game.update(0.05);
    EXPECT_EQ(game.phase, Phase::aiming);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(static_cast<int>(game.bubbles.size()), bubbleCount(2));
    // The count of pops belongs to one try and has to start again with the new layout, or the next
    // target would be partly met already.
    EXPECT_EQ(game.popped, 0);
}

TEST_F(FizzarnTest, AMissedTargetCostsATryAndTheLevelIsPlayedAgain)
{
    // Level 1 asks for two pops, but the second bubble is about 309 px from the first, so only one
    // can be had.
    playWith({bubbleAt(330, 300), bubbleAt(600, 450)}, 1, 3);
    game.onClick(300, 300);
    runChain();
    ASSERT_EQ(game.phase, Phase::result);
    EXPECT_FALSE(game.cleared);
    EXPECT_EQ(game.tries, 2);
    EXPECT_EQ(game.score, 10) << "the bubbles popped still count";
    // Forty steps of 0.05 s are 2 s, enough to outlast the result and be aiming again.
    for (int frame = 0; frame < 40; ++frame) game.update(0.05);
    EXPECT_EQ(game.phase, Phase::aiming);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(static_cast<int>(game.bubbles.size()), bubbleCount(1)) << "a fresh layout";
}

TEST_F(FizzarnTest, TheLastTryMissedEndsTheGameAndABeatenBestIsSaved)
{
    // With a single try left, the miss leads straight to the end of the game, with the score of 10
    // from the one pop as the first best.
    playWith({bubbleAt(330, 300), bubbleAt(600, 450)}, 1, 1);
    game.onClick(300, 300);
    runChain();
    ASSERT_EQ(game.state, FizzarnState::GameOver);
    EXPECT_EQ(game.tries, 0);
    EXPECT_TRUE(game.newBest);
    EXPECT_EQ(game.best, 10);
    EXPECT_EQ(dataHome.scoreFileContent(), "10\r\n");
    EXPECT_EQ(gamecore::loadBest(), 10);

    // A poorer game leaves it alone, and a click starts the next.
    game.onClick(5, 5);
    ASSERT_EQ(game.state, FizzarnState::Playing);
    game.tries = 1;
    // The lone bubble is far from the click at (100, 100), so this game ends with 0 points and
    // cannot beat the 10 on file.
    game.bubbles = {bubbleAt(600, 450)};
    game.onClick(100, 100);
    runChain();
    ASSERT_EQ(game.state, FizzarnState::GameOver);
    EXPECT_FALSE(game.newBest);
    EXPECT_EQ(dataHome.scoreFileContent(), "10\r\n");
}

// ---- the same inputs at two frame rates ----

// Clicks are timed in twelfths of a second, where frames of both 60 Hz and 144 Hz begin.
constexpr int ticksPerSecond = 12;

// A list of these must be in strictly rising order of tick, as play takes at most one per tick and
// waits for the next one's tick to come round.
struct Click {
    int tick;
    int x, y;
};

// What one replay leaves behind for comparison. The entries of pops and blastCentres belong
// together by index; the player's own blasts are in neither.
struct Course {
    std::vector<int> pops;  // the depth of every bubble popped, in order
    std::vector<int> levels;  // the level of every try
    int score = 0;
    int tries = 0;
    FizzarnState state = FizzarnState::Title;
    std::vector<Vec2> blastCentres;
};

// Replays the clicks on a new game with the same seed, so that the frame rate is the only
// difference between two calls.
Course play(const std::vector<Click>& clicks, int rate, int ticks)
{
    Fizzarn game(testSeed);
    game.onKeyDown(enter, false);
    Course course;
    // This gives 5 frames at 60 Hz and 12 at 144 Hz. The rate must be a multiple of 12, since the
    // division drops any remainder and the ticks would come out short.
    const int framesPerTick = rate / ticksPerSecond;
    std::size_t next = 0;
    for (int frame = 0; frame < ticks * framesPerTick; ++frame) {
        if (frame % framesPerTick == 0 && next < clicks.size() && clicks[next].tick == frame / framesPerTick) {
            game.onClick(clicks[next].x, clicks[next].y);
            // Read after the click and for every click, so one that starts another game adds an
            // entry too, with the new game's level.
            course.levels.push_back(game.level);
            ++next;
        }
        // Taken after the click, because a click that starts a new game also resets the count.
        const int poppedBefore = game.popped;
        game.update(1.0 / rate);
        // The bubbles popped in this frame are the newest blasts, last in the list.
        const int popped = game.popped - poppedBefore;
        // When a new try is laid out during the update the count falls back to 0, say from 3, and
        // the difference is -3. Taking it as 0 keeps the unsigned start index from going past the
        // end of the list.
        for (std::size_t i = game.blasts.size() - static_cast<std::size_t>(std::max(popped, 0)); i < game.blasts.size(); ++i) {
            course.pops.push_back(game.blasts[i].depth);
            course.blastCentres.push_back(game.blasts[i].centre);
        }
    }
    course.score = game.score;
    course.tries = game.tries;
    course.state = game.state;
    return course;
}

// The clicks of a pilot that aims, at twelfths of a second, at the most crowded bubble once the
// try has been aimed at for half a second, and starts another game after one ends.
std::vector<Click> pilotsClicks(int ticks)
{
    Fizzarn game(testSeed);
    game.onKeyDown(enter, false);
    std::vector<Click> clicks;
    int aimingSince = 0;
    // The game is already aiming here, so no change of phase is seen at tick 0 and the first wait
    // counts from there: the first blast comes at tick 6.
    Phase before = game.phase;
    for (int tick = 0; tick < ticks; ++tick) {
        if (game.state == FizzarnState::GameOver) {
            clicks.push_back({tick, 5, 5});
            game.onClick(5, 5);
        }
        if (game.phase == Phase::aiming && before != Phase::aiming) aimingSince = tick;
        before = game.phase;
        if (game.phase == Phase::aiming && tick - aimingSince >= ticksPerSecond / 2) {
            const Vec2 at = busiestSpot(game);
            // The spot is cut to whole pixels first and the game is then clicked with those
            // recorded numbers, so this run and the replays get the same blast.
            clicks.push_back({tick, static_cast<int>(at.x), static_cast<int>(at.y)});
            game.onClick(clicks.back().x, clicks.back().y);
            before = game.phase;
        }
        // Five frames at 60 Hz make one tick of a twelfth of a second.
        for (int frame = 0; frame < 5; ++frame) game.update(1.0 / 60);
    }
    return clicks;
}

TEST_F(FizzarnTest, TheSameClicksAt60And144FramesASecondGiveTheSameChains)
{
    constexpr int ticks = 90 * ticksPerSecond;
    const std::vector<Click> clicks = pilotsClicks(ticks);
    const Course at60 = play(clicks, 60, ticks);
    const Course at144 = play(clicks, 144, ticks);
    // These minimums make sure the comparison covers a real course of play; two almost empty lists
    // would match too easily.
    ASSERT_GE(at60.levels.size(), 20u);
    ASSERT_GE(at60.pops.size(), 60u);
    EXPECT_EQ(at144.levels, at60.levels);
    EXPECT_EQ(at144.pops, at60.pops);
    EXPECT_EQ(at144.score, at60.score);
    EXPECT_EQ(at144.tries, at60.tries);
    EXPECT_EQ(at144.state, at60.state);
    ASSERT_EQ(at144.blastCentres.size(), at60.blastCentres.size());
    for (std::size_t i = 0; i < at60.blastCentres.size(); ++i) {
        // The drift is added up over different numbers of steps at the two rates, so the centres
        // may differ by rounding, but by no more than that.
        EXPECT_NEAR(at144.blastCentres[i].x, at60.blastCentres[i].x, 1e-6) << i;
        EXPECT_NEAR(at144.blastCentres[i].y, at60.blastCentres[i].y, 1e-6) << i;
    }
}

// ---- a long session ----

struct SessionTrace {
    std::vector<int> endScores;
    std::vector<int> endLevels;
    int popsSeen = 0;
};

// Plays games one after another on frames of random lengths: the crosshair steered by random
// arrows held and let go, blasts set off at it or clicked at the most crowded bubble, at random
// moments; and checks every frame what must always hold.
void playSession(double sessionSeconds, SessionTrace& trace)
{
    Fizzarn game(testSeed);
    // The random choices have a generator of their own with a fixed seed, and each frame draws a
    // length and a roll whatever the game's state, so two sessions get the same inputs.
    std::mt19937 dice(11);
    std::uniform_real_distribution<double> frameLength(1.0 / 240, 0.05);
    std::uniform_int_distribution<int> roll(0, 99);
    const std::uint64_t arrowKeys[] = {left, up, right, down};
    game.onKeyDown(enter, false);
    for (double t = 0; t < sessionSeconds;) {
        const double dt = frameLength(dice);
        t += dt;
        if (game.state == FizzarnState::GameOver) {
            trace.endScores.push_back(game.score);
            trace.endLevels.push_back(game.level);
            game.onKeyDown(enter, false);
        }
        // Of a hundred equal rolls, four press an arrow, four let one go, and one each sets off a
        // blast by key or by click; the other ninety leave the controls alone.
        const int choice = roll(dice);
        if (choice < 4) game.onKeyDown(arrowKeys[choice], false);
        if (choice >= 4 && choice < 8) game.onKeyUp(arrowKeys[choice - 4]);
        if (game.phase == Phase::aiming && choice == 8) game.onKeyDown(space, false);
        if (game.phase == Phase::aiming && choice == 9) {
            const Vec2 at = busiestSpot(game);
            game.onClick(static_cast<int>(at.x), static_cast<int>(at.y));
        }
        // Read after any restart above, so the drop to 0 at a new game is not taken for a lost
        // score.
        const int scoreBefore = game.score;
        const std::size_t blastsBefore = game.blasts.size();
        game.update(dt);
        // The growth of the list over the update. The player's own blast was added before the
        // first count and is left out; a blast that ends in the same frame as a pop offsets it.
        if (game.blasts.size() > blastsBefore) trace.popsSeen += static_cast<int>(game.blasts.size() - blastsBefore);

        // What holds on every frame.
        EXPECT_GE(game.score, scoreBefore);
        ASSERT_GE(game.crosshair.x, fieldLeft);
        ASSERT_LE(game.crosshair.x, fieldRight);
        ASSERT_GE(game.crosshair.y, fieldTop);
        ASSERT_LE(game.crosshair.y, fieldBottom);
        // The rest holds in play only: once the game is over there are 0 tries left, for instance.
        if (game.state != FizzarnState::Playing) continue;
        ASSERT_GE(game.tries, 1);
        ASSERT_LE(game.tries, startTries);
        // Level, pops and layout have to change together. On level 1, three pops must leave 12 of
        // the 15 bubbles, also while the outcome is showing.
        ASSERT_EQ(static_cast<int>(game.bubbles.size()) + game.popped, bubbleCount(game.level));
        for (const Bubble& b : game.bubbles) {
            ASSERT_GE(b.position.x - b.radius, fieldLeft - 1e-9);
            ASSERT_LE(b.position.x + b.radius, fieldRight + 1e-9);
            ASSERT_GE(b.position.y - b.radius, fieldTop - 1e-9);
            ASSERT_LE(b.position.y + b.radius, fieldBottom + 1e-9);
            const double speed = std::sqrt(gamecore::dot(b.velocity, b.velocity));
            ASSERT_GE(speed, minBubbleSpeed - 1e-9);
            ASSERT_LE(speed, maxBubbleSpeed + 1e-9);
            // No bubble is left inside a blast's reach: every touch, however brief between two
            // frames, was found.
            for (const Blast& blast : game.blasts) {
                const Vec2 d = b.position - blast.centre;
                // A full blast of 50 px and a bubble of radius 10 must have their centres more
                // than 60 px apart, less a rounding margin.
                ASSERT_GT(std::sqrt(gamecore::dot(d, d)), radiusAt(blast.age) + b.radius - 1e-6);
            }
        }
        int players = 0;
        for (const Blast& blast : game.blasts) {
            ASSERT_LE(radiusAt(blast.age), blastRadius);
            ASSERT_LE(blast.depth, game.deepest);
            if (blast.depth == 0) ++players;
        }
        ASSERT_LE(players, 1);
    }
}

TEST_F(FizzarnTest, ALongSessionKeepsItsRulesOnEveryFrameAndReplaysIdentically)
{
    SessionTrace first;
    playSession(900, first);
    ASSERT_GE(first.endScores.size(), 5u);
    EXPECT_GT(first.popsSeen, 300);
    SessionTrace again;
    // The second session may find a best saved by the first, in the same data folder. That must
    // not influence play, nor may anything else that outlives a game object.
    playSession(900, again);
    EXPECT_EQ(again.endScores, first.endScores);
    EXPECT_EQ(again.endLevels, first.endLevels);
    EXPECT_EQ(again.popsSeen, first.popsSeen);
}

}  // namespace
