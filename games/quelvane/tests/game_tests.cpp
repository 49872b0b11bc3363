// Quelvane's game object: the keys and the button by state, the hold and its throw, captures,
// points and the best, each way a run ends, the same run at two frame rates, and a long run
// from a fixed seed checked frame by frame.
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "framework/best_score.h"
#include "games/quelvane/quelvane_pilot.h"
#include "games/quelvane/tests/quelvane_fixture.h"

namespace {

constexpr double pi = std::numbers::pi;

// The first planet of the hand-made worlds: its ring of 64 about (240, 560).
const Planet home = fixedPlanet(0, 240, 560);

TEST_F(QuelvaneTest, EnterSpaceUpOrAClickStartsARunAndNothingElseDoes)
{
    const struct {
        const char* name;
        std::uint64_t key;  // 0: a click
        bool repeat;
        bool starts;
    } cases[] = {
        {"Enter", platform::keys::enter, false, true}, {"Space", platform::keys::space, false, true},
        {"Up", platform::keys::up, false, true},       {"a click", 0, false, true},
        {"a repeated Space", platform::keys::space, true, false}, {"P", 'P', false, false},
        {"R", 'R', false, false},                      {"Down", platform::keys::down, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Quelvane fresh(testSeed);
        if (c.key == 0) {
            fresh.onClick(10, 10);
        } else {
            fresh.onKeyDown(c.key, c.repeat);
        }
        EXPECT_EQ(fresh.state, c.starts ? QuelvaneState::Playing : QuelvaneState::Title);
    }
}

TEST_F(QuelvaneTest, PauseHoldsEverythingAndOnlyPOrEscResumes)
{
    playOn({home, farAway(1)}, pi);
    game.update(0.5);
    const double angle = game.ship.angle;
    for (const std::uint64_t key : {std::uint64_t{'P'}, std::uint64_t{platform::keys::escape}}) {
        game.onKeyDown(key, false);
        ASSERT_EQ(game.state, QuelvaneState::Paused);
        game.update(0.05);
        press();
        game.onClick(5, 5);
        EXPECT_EQ(game.ship.angle, angle);
        EXPECT_TRUE(game.ship.orbiting);
        game.onKeyDown(key, false);
        EXPECT_EQ(game.state, QuelvaneState::Playing);
    }
    // Losing the window pauses too, and getting it back does not resume.
    game.onDeactivate();
    EXPECT_EQ(game.state, QuelvaneState::Paused);
    game.onKeyDown('P', false);
    EXPECT_EQ(game.state, QuelvaneState::Playing);
}

TEST_F(QuelvaneTest, RStartsAFreshRunFromPlayPauseAndGameOverWithoutSavingTheOldOne)
{
    playOn({home, farAway(1)}, pi);
    game.score = 50;
    game.onKeyDown('R', false);
    EXPECT_EQ(game.state, QuelvaneState::Playing);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.planets.front().number, 0);
    EXPECT_EQ(game.ship.angle, pi);
    EXPECT_FALSE(dataHome.scoreFileContent());
}

TEST_F(QuelvaneTest, ARepeatedPressDoesNotThrow)
{
    playOn({home, farAway(1)}, pi);
    game.onKeyDown(platform::keys::space, true);
    EXPECT_TRUE(game.ship.orbiting);
    press();
    EXPECT_FALSE(game.ship.orbiting);
}

TEST_F(QuelvaneTest, AThrowGoesStraightOnAlongTheOrbitAtThrowSpeed)
{
    playOn({home, farAway(1)}, pi);
    game.update(0.25);
    const double angle = pi + startAngularSpeed * 0.25;
    EXPECT_NEAR(game.ship.angle, angle, 1e-12);
    press();
    game.update(0.1);
    const Vec2 expected = orbitPosition(home, angle) + 0.1 * throwSpeed * tangent(angle, +1);
    EXPECT_NEAR(game.shipPosition().x, expected.x, 1e-9);
    EXPECT_NEAR(game.shipPosition().y, expected.y, 1e-9);
}

TEST_F(QuelvaneTest, APlanetLetsGoByItselfAfterFiveSecondsFromWhereTheOrbitHadGot)
{
    playOn({home, farAway(1)}, pi);
    for (int frame = 0; frame < 299; ++frame) game.update(1.0 / 60);
    ASSERT_TRUE(game.ship.orbiting) << "at 4.98 s";
    for (int frame = 0; frame < 2; ++frame) game.update(1.0 / 60);
    ASSERT_FALSE(game.ship.orbiting) << "at 5.02 s";
    const double angle = pi + startAngularSpeed * holdTime;
    const Vec2 expected = orbitPosition(home, angle) + (301.0 / 60 - holdTime) * throwSpeed * tangent(angle, +1);
    EXPECT_NEAR(game.ship.position.x, expected.x, 1e-9);
    EXPECT_NEAR(game.ship.position.y, expected.y, 1e-9);
}

// Thrown straight up from (176, 560), the ship meets two rings on its way.
TEST_F(QuelvaneTest, TheFirstRingOnThePathCatchesTheShip)
{
    const struct {
        const char* name;
        int nearNumber;  // the other one is the far one
    } cases[] = {{"the nearer numbered lower", 1}, {"the nearer numbered higher", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int farNumber = 3 - c.nearNumber;
        Planet nearer = fixedPlanet(c.nearNumber, 196, 380);
        Planet farther = fixedPlanet(farNumber, 176, 200);
        if (c.nearNumber == 1) {
            playOn({home, nearer, farther, farAway(3)}, pi);
        } else {
            playOn({home, farther, nearer, farAway(3)}, pi);
        }
        press();
        flyOn();
        ASSERT_TRUE(game.ship.orbiting);
        EXPECT_EQ(game.ship.planet, c.nearNumber);
        // Caught where the path meets the ring, and going round the other way since: less than a
        // frame ago.
        EXPECT_EQ(game.ship.direction, -1);
        EXPECT_LT(game.ship.held, 1.0 / 60);
        const double caughtAt = game.ship.angle + angularSpeed(1) * game.ship.held;
        EXPECT_NEAR(orbitPosition(nearer, caughtAt).x, 176, 1e-9);
        EXPECT_EQ(game.score, planetPoints);
        EXPECT_EQ(game.reached, 1);
        EXPECT_EQ(game.highest, c.nearNumber);
    }
}

TEST_F(QuelvaneTest, AStarOnTheWayAddsFivePointsAndOnlyOnce)
{
    playOn({home, fixedPlanet(1, 196, 380), farAway(2)}, pi);
    game.stars = {{{176 + starPickupRadius, 470}, false}, {{176 + starPickupRadius + 0.01, 460}, false}};
    press();
    flyOn();
    ASSERT_TRUE(game.ship.orbiting);
    EXPECT_TRUE(game.stars[0].taken);
    EXPECT_FALSE(game.stars[1].taken);
    EXPECT_EQ(game.score, planetPoints + starPoints);
}

TEST_F(QuelvaneTest, APlanetReachedBeforePaysNothingAndDoesNotSpeedTheOrbitUp)
{
    playOn({home, fixedPlanet(1, 196, 380), farAway(2)}, pi);
    game.highest = 1;  // as if the ship had been on planet 1 and come back down
    game.reached = 7;
    press();
    flyOn();
    ASSERT_TRUE(game.ship.orbiting);
    EXPECT_EQ(game.ship.planet, 1);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.reached, 7);
}

TEST_F(QuelvaneTest, EachNewPlanetSpeedsTheOrbitUpUntilTheCap)
{
    playOn({home, fixedPlanet(1, 196, 380), farAway(2)}, pi);
    game.reached = 35;
    press();
    flyOn();
    ASSERT_EQ(game.reached, 36);
    const double angle = game.ship.angle;
    game.update(0.1);
    EXPECT_NEAR(game.ship.angle, angle - maxAngularSpeed * 0.1, 1e-12);
}

TEST_F(QuelvaneTest, ARunEndsWhereTheShipLeavesTheCanvas)
{
    const struct {
        const char* name;
        double angle, direction;
        Ending way;
        Vec2 at;  // where it crossed the edge
    } cases[] = {
        {"up through the top", pi, +1, Ending::top, {176, 0}},
        {"off the left side", -pi / 2, -1, Ending::side, {0, 496}},
        {"off the right side", -pi / 2, +1, Ending::side, {480, 496}},
        {"down below the camera", 0, +1, Ending::bottom, {304, 720}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playOn({home, farAway(1)}, c.angle, c.direction);
        press();
        flyOn(1.0 / 144);
        ASSERT_EQ(game.state, QuelvaneState::GameOver);
        EXPECT_EQ(game.ending, c.way);
        EXPECT_NEAR(game.ship.position.x, c.at.x, 1e-9);
        EXPECT_NEAR(game.ship.position.y, c.at.y, 1e-9);
    }
}

TEST_F(QuelvaneTest, ARunThatBeatsTheBestSavesItAtItsEnd)
{
    playOn({home, fixedPlanet(1, 196, 380), farAway(2)}, pi);
    press();
    flyOn();
    ASSERT_EQ(game.score, 10);
    EXPECT_FALSE(dataHome.scoreFileContent()) << "nothing is saved during the run";
    // From the catch at the ring's bottom, going anticlockwise: let go at once, to the left.
    press();
    flyOn();
    ASSERT_EQ(game.state, QuelvaneState::GameOver);
    EXPECT_TRUE(game.newBest);
    EXPECT_EQ(game.best, 10);
    EXPECT_EQ(dataHome.scoreFileContent(), "10\r\n");
    EXPECT_EQ(gamecore::loadBest(), 10);

    // A poorer run leaves the best alone.
    playOn({home, farAway(1)}, pi);
    press();
    flyOn();
    ASSERT_EQ(game.state, QuelvaneState::GameOver);
    EXPECT_FALSE(game.newBest);
    EXPECT_EQ(game.best, 10);
    EXPECT_EQ(dataHome.scoreFileContent(), "10\r\n");
}

// ---- the same inputs at two frame rates ----

// Presses are timed in twelfths of a second, where frames of both 60 Hz and 144 Hz begin.
constexpr int ticksPerSecond = 12;

struct Course {
    std::vector<int> captures;  // planet numbers, in order
    int starsTaken = 0;
    int score = 0;
    Ending ending = Ending::none;
    std::vector<Vec2> shipAtTicks;
};

Course play(const std::vector<int>& pressTicks, int rate, int ticks)
{
    Quelvane game(testSeed);
    game.onKeyDown(platform::keys::enter, false);
    Course course;
    const int framesPerTick = rate / ticksPerSecond;
    std::size_t next = 0;
    int planetBefore = game.ship.planet;
    for (int frame = 0; frame < ticks * framesPerTick && game.state == QuelvaneState::Playing; ++frame) {
        if (frame % framesPerTick == 0) {
            const int tick = frame / framesPerTick;
            course.shipAtTicks.push_back(game.shipPosition());
            if (next < pressTicks.size() && pressTicks[next] == tick) {
                game.onKeyDown(platform::keys::space, false);
                ++next;
            }
        }
        game.update(1.0 / rate);
        if (game.ship.orbiting && game.ship.planet != planetBefore) course.captures.push_back(game.ship.planet);
        planetBefore = game.ship.planet;
    }
    course.score = game.score;
    course.starsTaken = (game.score - planetPoints * game.reached) / starPoints;
    course.ending = game.ending;
    return course;
}

// The presses of a pilot that throws, at twelfths of a second, whenever that reaches a new planet
// well inside its ring: the rounding of two frame rates apart cannot turn such a catch into a miss.
constexpr double pilotMargin = 0.04;
std::vector<int> pilotsPresses(int ticks)
{
    Quelvane game(testSeed);
    game.onKeyDown(platform::keys::enter, false);
    std::vector<int> presses;
    for (int tick = 0; tick < ticks && game.state == QuelvaneState::Playing; ++tick) {
        if (game.ship.orbiting && game.ship.held >= 0.25 && throwReachesNewPlanet(game, pilotMargin)) {
            presses.push_back(tick);
            game.onKeyDown(platform::keys::space, false);
        }
        for (int frame = 0; frame < 5; ++frame) game.update(1.0 / 60);
    }
    return presses;
}

// The two rates round differently (a few units of the last place at first), and every hop from
// ring to ring magnifies a difference in where the ship was caught about threefold; so the
// course is as long as it takes to climb past the first drifting planets, by which time the
// ship's places still agree to a hundredth of a pixel.
TEST_F(QuelvaneTest, TheSamePressesAt60And144FramesASecondGiveTheSameRun)
{
    constexpr int ticks = 20 * ticksPerSecond;
    const std::vector<int> presses = pilotsPresses(ticks);
    const Course at60 = play(presses, 60, ticks);
    const Course at144 = play(presses, 144, ticks);
    // Far enough up for the drifting planets, and a star taken.
    ASSERT_GE(at60.captures.size(), 12u);
    ASSERT_GT(at60.captures.back(), driftFrom);
    ASSERT_GE(at60.starsTaken, 1);
    EXPECT_EQ(at144.captures, at60.captures);
    EXPECT_EQ(at144.starsTaken, at60.starsTaken);
    EXPECT_EQ(at144.score, at60.score);
    EXPECT_EQ(at144.ending, at60.ending);
    ASSERT_EQ(at144.shipAtTicks.size(), at60.shipAtTicks.size());
    for (std::size_t i = 0; i < at60.shipAtTicks.size(); ++i) {
        ASSERT_NEAR(at144.shipAtTicks[i].x, at60.shipAtTicks[i].x, 1e-2) << "tick " << i;
        ASSERT_NEAR(at144.shipAtTicks[i].y, at60.shipAtTicks[i].y, 1e-2) << "tick " << i;
    }
}

// ---- a long session ----

struct SessionTrace {
    std::vector<int> endScores;
    std::vector<int> captureCounts;
    double lastCameraY = 0;
};

// Plays runs one after another for sessionSeconds, on frames of random lengths, throwing when
// the pilot says so and now and then at random, and checks every frame what must always hold.
void playSession(double sessionSeconds, SessionTrace& trace)
{
    Quelvane game(testSeed);
    std::mt19937 dice(7);
    std::uniform_real_distribution<double> frameLength(1.0 / 240, 0.05);
    std::uniform_int_distribution<int> roll(0, 199);
    game.onKeyDown(platform::keys::enter, false);
    double cameraBefore = game.cameraY;
    int captures = 0;
    bool orbitingBefore = true;
    for (double t = 0; t < sessionSeconds; ) {
        const double dt = frameLength(dice);
        t += dt;
        if (game.state == QuelvaneState::GameOver) {
            trace.endScores.push_back(game.score);
            trace.captureCounts.push_back(captures);
            captures = 0;
            game.onKeyDown(platform::keys::enter, false);
            cameraBefore = game.cameraY;
        }
        const int choice = roll(dice);
        if (game.ship.orbiting && ((choice < 40 && game.ship.held > 0.3 && throwReachesNewPlanet(game)) || choice == 0))
            game.onKeyDown(platform::keys::space, false);
        orbitingBefore = game.ship.orbiting;
        const int scoreBefore = game.score;
        game.update(dt);
        if (!orbitingBefore && game.ship.orbiting) ++captures;

        // What holds on every frame of a run.
        EXPECT_GE(game.score, scoreBefore);
        EXPECT_EQ((game.score - planetPoints * game.reached) % starPoints, 0);
        EXPECT_LE(game.cameraY, cameraBefore + 1e-9) << "the camera only rises";
        EXPECT_GE(game.cameraY, game.cameraTarget - 1e-9);
        cameraBefore = game.cameraY;
        for (std::size_t i = 1; i < game.planets.size(); ++i)
            ASSERT_EQ(game.planets[i].number, game.planets[i - 1].number + 1);
        for (const Planet& p : game.planets) {
            ASSERT_GE(p.centre.x, p.leftmost - 1e-9);
            ASSERT_LE(p.centre.x, p.rightmost + 1e-9);
        }
        ASSERT_LT(game.planets.back().centre.y, game.cameraY - canvasHeight) << "the world is laid out ahead";
        if (game.state != QuelvaneState::Playing) continue;
        if (game.ship.orbiting) {
            const Vec2 d = game.shipPosition() - game.planet(game.ship.planet).centre;
            ASSERT_NEAR(std::sqrt(gamecore::dot(d, d)), game.planet(game.ship.planet).ring(), 1e-6);
            ASSERT_GE(game.ship.held, 0);
            ASSERT_LT(game.ship.held, holdTime);
        } else {
            ASSERT_NEAR(std::sqrt(gamecore::dot(game.ship.velocity, game.ship.velocity)), throwSpeed, 1e-9);
            const Vec2 at = game.ship.position;
            ASSERT_GE(at.x, -1e-9);
            ASSERT_LE(at.x, canvasWidth + 1e-9);
            ASSERT_GE(at.y, game.cameraY - 1e-6);
            ASSERT_LE(at.y, game.cameraY + canvasHeight + 1e-6);
        }
    }
    trace.lastCameraY = game.cameraY;
}

TEST_F(QuelvaneTest, ALongSessionKeepsItsRulesOnEveryFrameAndReplaysIdentically)
{
    SessionTrace first;
    playSession(600, first);
    ASSERT_GE(first.endScores.size(), 10u);
    int longest = 0;
    for (const int count : first.captureCounts) longest = std::max(longest, count);
    EXPECT_GE(longest, 12) << "some run climbed past the drifting planets";
    SessionTrace again;
    playSession(600, again);
    EXPECT_EQ(again.endScores, first.endScores);
    EXPECT_EQ(again.captureCounts, first.captureCounts);
    EXPECT_EQ(again.lastCameraY, first.lastCameraY);
}

}  // namespace
