// Krollan's game object driven like the shell drives it: the keys and the mouse, the fire rate
// held and tapped, the shield, the waves, the screens and the best score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/krollan/tests/krollan_fixture.h"

namespace krollan {
namespace {

using platform::keys::enter;
using platform::keys::escape;
using platform::keys::left;
using platform::keys::right;
using platform::keys::space;

// ---- the turret ----

TEST_F(KrollanTest, TheTurretTurnsWhileAKeyIsHeldAndStopsOnItsRelease)
{
    startQuietRun();
    press(right);
    run(0.25);
    // From straight up, 270, at 200 degrees a second: 0.25 s adds 50.
    EXPECT_NEAR(game.direction, 320, 1e-6);
    // The desktop's repeats change nothing: the release does.
    game.onKeyDown(right, true);
    run(0.25);
    // 320 + 50 is 370, which wraps to 10.
    EXPECT_NEAR(game.direction, 10, 1e-6) << "on past 360";
    release(right);
    run(0.25);
    EXPECT_NEAR(game.direction, 10, 1e-6);
    press(left);
    press(right);
    run(0.25);
    EXPECT_NEAR(game.direction, 10, 1e-6) << "both held pull both ways";
    release(right);
    run(0.1);
    // Left is still held, so it takes over as soon as right is let go: 10 - 200 × 0.1 is -10,
    // which wraps to 350.
    EXPECT_NEAR(game.direction, 350, 1e-6);
}

TEST_F(KrollanTest, TheTurretPointsAtTheMouseAndAClickFiresThere)
{
    startQuietRun();
    game.onMouseMove(360, 600);
    EXPECT_NEAR(game.direction, 90, 1e-9);
    // The click does both: it turns the turret to the point, straight left of the centre, and then
    // fires, so the shot already flies the new way.
    game.onClick(100, 390);
    EXPECT_NEAR(game.direction, 180, 1e-9);
    ASSERT_EQ(game.shots.size(), 1u);
    EXPECT_LT(game.shots[0].velocity.x, -599);
    // Neither on the title screen nor paused.
    game.onKeyDown('P', false);
    // This point is straight right of the centre and would turn the turret to 0 if the pause did
    // not hold it at 180.
    game.onMouseMove(460, 390);
    EXPECT_NEAR(game.direction, 180, 1e-9);
}

// ---- fire ----

struct FireCase {
    const char* name;
    // The length of one frame in seconds, handed to each update.
    double dt;
    double tapEvery;  // 0: Space held all along
    double seconds;
    int shots;
};

// GoogleTest finds this overload by the type's namespace and prints the case's name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const FireCase& c, std::ostream* os) { *os << c.name; }

class KrollanFire : public KrollanTest, public ::testing::WithParamInterface<FireCase> {};

// The first press fires at once; after that one shot per 0.2 s, held or tapped however fast.
TEST_P(KrollanFire, KeepsTheRateHeldOrTapped)
{
    const FireCase& c = GetParam();
    startQuietRun();
    // Aimed at the far corner, so that no shot leaves the canvas in the time counted.
    game.direction = 45;
    int fired = 0;
    // Rounded and not cut: the division can come out a hair under the whole number, which would
    // lose a frame.
    const int frames = static_cast<int>(std::lround(c.seconds / c.dt));
    double nextTap = 0;
    if (c.tapEvery == 0) press(space);
    // Runs one update more than the frames counted, so that a shot due at the very end, such as
    // the one at 1.0 s, still falls inside.
    for (int frame = 0; frame <= frames; ++frame) {
        const double now = frame * c.dt;
        // The small allowance makes up for rounding in the summed tap times, which could push a
        // tap to the next frame.
        if (c.tapEvery > 0 && now >= nextTap - 1e-9) {
            tap(space);
            nextTap += c.tapEvery;
        }
        game.update(c.dt);
        fired += freshShots(c.dt);
    }
    EXPECT_EQ(fired, c.shots);
    EXPECT_LE(game.shots.size(), 6u);
}

// Held for 1 s fires at 0, 0.2, 0.4, 0.6, 0.8 and 1.0, six shots whatever the frame length. Taps
// slower than the reload fire one shot each: every 0.3 s up to 0.95 s gives 0, 0.3, 0.6 and 0.9.
// Taps every 0.1 s are held back to the reload's pace and give six again.
const FireCase fireCases[] = {
    {"held_at_60_frames_a_second", 1.0 / 60, 0, 1.0, 6},
    {"held_at_144_frames_a_second", 1.0 / 144, 0, 1.0, 6},
    {"held_in_the_longest_frames", 0.05, 0, 1.0, 6},
    {"tapped_every_three_tenths", 1.0 / 60, 0.3, 0.95, 4},
    {"tapped_every_quarter_second", 0.05, 0.25, 1.0, 5},
    {"tapped_twice_as_fast_as_the_rate", 1.0 / 60, 0.1, 1.0, 6},
};

// GoogleTest accepts letters, digits and underscores in these names and wants them unique, hence
// the spelling of the case names.
INSTANTIATE_TEST_SUITE_P(Cases, KrollanFire, ::testing::ValuesIn(fireCases),
                         [](const ::testing::TestParamInfo<FireCase>& info) { return std::string(info.param.name); });

TEST_F(KrollanTest, ATapFiresAtOnceWhenReloadedAndAsSoonAsReloadedOtherwise)
{
    startQuietRun();
    game.direction = 45;
    tap(space);
    EXPECT_EQ(game.shots.size(), 1u) << "at once, before the next frame";
    EXPECT_EQ(shotsFiredIn(0.05), 1) << "that one";
    // This tap comes 0.05 s after the first shot, with 0.15 s of reloading left. It is remembered:
    // nothing in the next 0.1 s, then the shot in the 0.05 s after that.
    tap(space);
    EXPECT_EQ(game.shots.size(), 1u) << "still reloading";
    EXPECT_EQ(shotsFiredIn(0.1), 0);
    EXPECT_EQ(shotsFiredIn(0.05), 1) << "the waiting tap, 0.2 s after the first";
    EXPECT_EQ(shotsFiredIn(0.5), 0) << "one tap, one shot";
}

TEST_F(KrollanTest, HeldFireStopsOnTheReleaseAndEnterFiresLikeSpace)
{
    startQuietRun();
    game.direction = 45;
    press(enter);
    EXPECT_EQ(shotsFiredIn(0.3), 2) << "at the press and 0.2 s later";
    release(enter);
    EXPECT_EQ(shotsFiredIn(0.5), 0);
    // The key was not pressed before, so this is a repeat without a press, and it must not start
    // the fire.
    game.onKeyDown(space, true);
    EXPECT_EQ(shotsFiredIn(0.5), 0) << "a repeat is no press";
}

TEST_F(KrollanTest, ThePressThatStartsARunDoesNotFire)
{
    press(space);
    ASSERT_EQ(game.state, State::playing);
    // Space is still down from the title screen throughout this second; firing needs the release
    // and the new press below.
    run(1);
    EXPECT_TRUE(game.shots.empty());
    release(space);
    press(space);
    EXPECT_EQ(game.shots.size(), 1u);
}

// ---- the shield, the waves and the end ----

TEST_F(KrollanTest, AMeteorReachingThePlanetCostsTheShieldByItsSize)
{
    struct Case {
        MeteorSize size;
        int shield;
    };
    for (const Case c : {Case{MeteorSize::large, 70}, Case{MeteorSize::medium, 80}, Case{MeteorSize::small, 90}}) {
        SCOPED_TRACE(static_cast<int>(c.size));
        startQuietRun();
        const double r = kindOf(c.size).radius;
        // Starts with a gap of 1 px between rock and planet, so it arrives well within the 0.1 s
        // run that follows.
        game.meteors = {meteorAt(c.size, {360 - planetRadius - r - 1, 390}, {kindOf(c.size).speed, 0})};
        run(0.1);
        EXPECT_TRUE(game.meteors.empty());
        EXPECT_EQ(game.shield, c.shield);
        // A meteor that hits the planet earns no points, unlike one that is shot.
        EXPECT_EQ(game.score, 0);
        EXPECT_EQ(game.state, State::playing);
        EXPECT_GT(game.planetFlash, 0);
    }
}

TEST_F(KrollanTest, TheRunEndsWhenTheShieldIsGoneWhichNeverGoesBelowZero)
{
    startQuietRun();
    game.shield = 20;
    game.score = 470;
    // A large meteor has a radius of 28, so the left one is 1 px from contact and the right one 12
    // px. At 45 px a second the first lands after 0.02 s, the second would need 0.27 s. The hit
    // costs 30 of a shield of 20, which must stop at 0 and not at -10.
    game.meteors = {meteorAt(MeteorSize::large, {360 - planetRadius - 29, 390}, {45, 0}),
                    meteorAt(MeteorSize::large, {360 + planetRadius + 40, 390}, {-45, 0})};
    run(0.1);
    EXPECT_EQ(game.shield, 0);
    EXPECT_EQ(game.state, State::gameOver);
    EXPECT_EQ(game.best, 470);
    EXPECT_TRUE(game.newBest);
    EXPECT_EQ(dataHome.scoreFileContent(), "470\r\n");
    // The last moment stays as it was: the other meteor is where the end found it.
    const Vec2 other = game.meteors.at(0).position;
    // The meteor that hit is gone from the list, so the survivor is at index 0. In a run still
    // going, this second would carry it 45 px.
    run(1);
    EXPECT_EQ(game.meteors.at(0).position.x, other.x);
}

TEST_F(KrollanTest, ARunThatDoesNotBeatTheBestLeavesTheScoreFileAlone)
{
    // The file has to exist before the game object is built, since the constructor reads the best
    // score. That is why this test makes its own game and leaves the fixture's alone.
    dataHome.writeScoreFile("900\r\n");
    Krollan fresh(testSeed);
    EXPECT_EQ(fresh.best, 900);
    fresh.newGame();
    // Keeps the wave from sending meteors for 1000 s, so the one placed below is alone.
    fresh.waveClock = -1000;
    fresh.shield = 10;
    fresh.score = 899;
    fresh.meteors = {meteorAt(MeteorSize::small, {360 - planetRadius - 11, 390}, {90, 0})};
    for (int i = 0; i < 6; ++i) fresh.update(frame60);
    EXPECT_EQ(fresh.state, State::gameOver);
    EXPECT_FALSE(fresh.newBest);
    EXPECT_EQ(fresh.best, 900);
    EXPECT_EQ(dataHome.scoreFileContent(), "900\r\n");
}

TEST_F(KrollanTest, AClearedWaveAdds10ShieldAndShowsTheNextWaveForTwoSecondsBeforeItSends)
{
    startQuietRun();
    game.shield = 100;
    // The wave counts as cleared once it has sent its full number and no meteor is left; the quiet
    // run has none, so the next update clears it.
    game.sent = waveSize(1);
    game.waveClock = 12;
    game.update(frame60);
    EXPECT_EQ(game.wave, 2);
    EXPECT_EQ(game.shield, 110) << "with no ceiling at the start's 100";
    EXPECT_EQ(game.sent, 0);
    EXPECT_DOUBLE_EQ(game.waveClock, -2);
    // The first meteor is due when the clock reaches 0. This stops just short of that, and the
    // next 0.04 s crosses it.
    run(1.99);
    EXPECT_TRUE(game.meteors.empty());
    run(0.04);
    EXPECT_EQ(game.meteors.size(), 1u);
}

TEST_F(KrollanTest, AWaveIsNotClearedWhileAnyOfItsMeteorsOrTheirHalvesAreLeft)
{
    startQuietRun();
    game.sent = waveSize(1);
    game.waveClock = 12;
    // With no velocity it neither reaches the planet nor leaves the canvas, so it holds the wave
    // open for as long as it is in the list.
    game.meteors = {meteorAt(MeteorSize::small, {100, 100}, {0, 0})};
    run(0.5);
    EXPECT_EQ(game.wave, 1);
    game.meteors.clear();
    game.update(frame60);
    EXPECT_EQ(game.wave, 2);
}

TEST_F(KrollanTest, EachWaveSendsItsMeteorsAtEvenIntervalsOverTenSeconds)
{
    for (const int wave : {1, 2, 6}) {
        SCOPED_TRACE(wave);
        game.newGame();
        // Set after newGame(), which puts the wave back to 1. The clock at 0 skips the wait before
        // the wave begins.
        game.wave = wave;
        game.waveClock = 0;
        // The turret stays silent and the shield holds, whatever arrives.
        std::vector<double> arrivals;
        int seen = 0;
        double now = 0;
        while (now < 10.5) {
            game.update(frame60);
            now += frame60;
            // Filled up again after each frame, so that hits on the undefended planet cannot end
            // the run before the last meteor is sent.
            game.shield = 1000;
            // Compares the count sent with the count seen, so several meteors in one frame are
            // recorded too. The time noted is the frame's start, as now has already moved on; the
            // check below allows one frame of difference.
            for (; seen < game.sent; ++seen) arrivals.push_back(now - frame60);
        }
        ASSERT_EQ(static_cast<int>(arrivals.size()), waveSize(wave));
        for (int i = 0; i < waveSize(wave); ++i) EXPECT_NEAR(arrivals[i], spawnTime(wave, i), frame60 + 1e-9) << i;
    }
}

TEST_F(KrollanTest, ShotMeteorsScoreTheirPointsTimesTheWave)
{
    struct Case {
        MeteorSize size;
        int wave;
        int score;
    };
    // The points are 10, 20 and 30 from large to small, times the wave: 20 × 2 is 40 and 30 × 5 is
    // 150.
    for (const Case c : {Case{MeteorSize::large, 1, 10}, Case{MeteorSize::medium, 2, 40}, Case{MeteorSize::small, 5, 150}}) {
        SCOPED_TRACE(c.score);
        startQuietRun();
        game.wave = c.wave;
        game.meteors = {meteorAt(c.size, {360, 200}, {0, 0})};
        game.direction = 270;
        tap(space);
        // The barrel ends at y = 314 and the small rock's near edge is at 210, so the shot has
        // about 104 px to go, under 0.2 s at its speed.
        run(0.3);
        EXPECT_EQ(game.score, c.score);
    }
}

// ---- the screens ----

TEST_F(KrollanTest, PauseFreezesTheRunAndLosingTheWindowPausesUntilPOrEsc)
{
    startQuietRun();
    game.meteors = {meteorAt(MeteorSize::large, {100, 100}, {45, 0})};
    game.onDeactivate();
    EXPECT_EQ(game.state, State::paused);
    run(1);
    EXPECT_EQ(game.meteors[0].position.x, 100);
    // The keys that start a run and fire in it must neither resume a paused one nor leave a shot
    // behind; the same goes for the click.
    for (const std::uint64_t key : {space, enter}) {
        tap(key);
        EXPECT_EQ(game.state, State::paused);
    }
    game.onClick(300, 300);
    EXPECT_EQ(game.state, State::paused);
    EXPECT_TRUE(game.shots.empty());
    tap('P');
    EXPECT_EQ(game.state, State::playing);
    tap(escape);
    EXPECT_EQ(game.state, State::paused);
    tap(escape);
    EXPECT_EQ(game.state, State::playing);
    run(1);
    // 100 + 45 × 1 s: the second spent paused has added nothing, and the flight goes on from where
    // it stopped.
    EXPECT_NEAR(game.meteors[0].position.x, 145, 1e-6);
}

TEST_F(KrollanTest, EnterSpaceOrAClickStartAndRRestartsAnyRunButNotTheTitle)
{
    struct Case {
        const char* name;
        std::uint64_t key;  // 0: a click
    };
    for (const Case c : {Case{"Enter", enter}, Case{"Space", space}, Case{"a click", 0}}) {
        SCOPED_TRACE(c.name);
        for (const State from : {State::title, State::gameOver}) {
            game.state = from;
            // A leftover that the new run has to clear.
            game.score = 55;
            if (c.key != 0) {
                tap(c.key);
            } else {
                game.onClick(10, 10);
            }
            EXPECT_EQ(game.state, State::playing);
            EXPECT_EQ(game.score, 0);
            EXPECT_EQ(game.wave, 1);
            EXPECT_EQ(game.shield, 100);
        }
    }
    game.state = State::title;
    tap('R');
    EXPECT_EQ(game.state, State::title);
    for (const State from : {State::playing, State::paused, State::gameOver}) {
        game.state = from;
        game.score = 120;
        game.shield = 40;
        tap('R');
        EXPECT_EQ(game.state, State::playing);
        EXPECT_EQ(game.score, 0);
        EXPECT_EQ(game.shield, 100);
    }
    // The states are set by hand and no run here loses its shield, so nothing is saved. An empty
    // optional means that there is no score file.
    EXPECT_EQ(dataHome.scoreFileContent(), std::nullopt) << "an abandoned run saves nothing";
}

}  // namespace
}  // namespace krollan
