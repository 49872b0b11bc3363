// Trundik's game object: the title's choice, both players' keys from every source at once,
// firing, rounds and the match, pausing, that no score file is ever made, and long scripted
// matches that keep the invariants and replay identically.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "games/trundik/tests/trundik_fixture.h"
#include "games/trundik/trundik_arena.h"
#include "testing/environment_override.h"
#include "testing/temporary_folder.h"

namespace trundik {
namespace {

namespace keys = platform::keys;
using platform::KeySource;

constexpr double pi = 3.141592653589793;

TEST_F(TrundikTest, TheTitleChoosesThePlayersAndStarts)
{
    EXPECT_EQ(game.phase, Phase::title);
    EXPECT_EQ(game.mode, Mode::onePlayer);
    press(keys::right);
    EXPECT_EQ(game.mode, Mode::twoPlayers);
    press(keys::left, KeySource::pad(2));
    EXPECT_EQ(game.mode, Mode::onePlayer);
    press(keys::right, KeySource::pad(1));
    press(keys::space);
    EXPECT_EQ(game.phase, Phase::playing);
    EXPECT_EQ(game.mode, Mode::twoPlayers);
    EXPECT_EQ(game.tanks[0].points + game.tanks[1].points, 0);
}

TEST_F(TrundikTest, EnterAndAClickOnAChoiceStartToo)
{
    press(keys::enter, KeySource::pad(1));
    EXPECT_EQ(game.phase, Phase::playing);
    EXPECT_EQ(game.mode, Mode::onePlayer);

    Trundik other(testSeed);
    const platform::Rect box = modeBox(Mode::twoPlayers);
    other.onClick(box.left - 5, box.top + 5);
    EXPECT_EQ(other.phase, Phase::title);
    other.onClick(box.left + 5, box.top + 5);
    EXPECT_EQ(other.phase, Phase::playing);
    EXPECT_EQ(other.mode, Mode::twoPlayers);
}

// Which tank a held key drives, by where it comes from and the mode: -1 for none.
struct SourceCase {
    std::string name;
    Mode mode;
    KeySource source;
    std::uint64_t key;
    int tank;
    bool drives;  // false: it turns the tank
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class KeySources : public TrundikTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(KeySources, DriveTheirPlayersTank)
{
    const SourceCase& c = GetParam();
    startPlaying(c.mode);
    const std::array<Tank, 2> before = game.tanks;
    press(c.key, c.source);
    frames(10);
    // Against the computer the second tank is its own.
    for (int i = 0; i < (c.mode == Mode::onePlayer ? 1 : 2); ++i) {
        const Tank& now = game.tanks[static_cast<std::size_t>(i)];
        const Tank& then = before[static_cast<std::size_t>(i)];
        const bool moved = now.centre != then.centre;
        const bool turned = now.heading != then.heading;
        EXPECT_EQ(moved, i == c.tank && c.drives) << "tank " << i;
        EXPECT_EQ(turned, i == c.tank && !c.drives) << "tank " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeySources,
    ::testing::Values(
        SourceCase{"LettersW", Mode::twoPlayers, KeySource::keyboard(), 'W', 0, true},
        SourceCase{"LettersS", Mode::twoPlayers, KeySource::keyboard(), 'S', 0, true},
        SourceCase{"LettersA", Mode::twoPlayers, KeySource::keyboard(), 'A', 0, false},
        SourceCase{"LettersD", Mode::twoPlayers, KeySource::keyboard(), 'D', 0, false},
        SourceCase{"ArrowUp", Mode::twoPlayers, KeySource::keyboard(), keys::up, 1, true},
        SourceCase{"ArrowDown", Mode::twoPlayers, KeySource::keyboard(), keys::down, 1, true},
        SourceCase{"ArrowLeft", Mode::twoPlayers, KeySource::keyboard(), keys::left, 1, false},
        SourceCase{"ArrowRight", Mode::twoPlayers, KeySource::keyboard(), keys::right, 1, false},
        SourceCase{"FirstPad", Mode::twoPlayers, KeySource::pad(1), keys::up, 0, true},
        SourceCase{"FirstPadTurns", Mode::twoPlayers, KeySource::pad(1), keys::left, 0, false},
        SourceCase{"SecondPad", Mode::twoPlayers, KeySource::pad(2), keys::down, 1, true},
        SourceCase{"ThirdPadDrivesNobody", Mode::twoPlayers, KeySource::pad(3), keys::up, -1, true},
        SourceCase{"PadLettersAreNotItsKeys", Mode::twoPlayers, KeySource::pad(1), 'W', -1, true},
        SourceCase{"AloneTheArrowsDriveTheFirst", Mode::onePlayer, KeySource::keyboard(), keys::up, 0, true},
        SourceCase{"AloneTheSecondPadDrivesTheFirst", Mode::onePlayer, KeySource::pad(2), keys::right, 0, false}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

// Every control of both players held at once, from the keyboard's two halves, then let go one
// by one: each tank does exactly what its own held keys say.
TEST_F(TrundikTest, BothPlayersKeysAllWorkAtOnce)
{
    startPlaying(Mode::twoPlayers);
    for (const std::uint64_t key : {std::uint64_t{'W'}, std::uint64_t{'D'}, std::uint64_t{keys::up},
                                    std::uint64_t{keys::left}})
        press(key);
    press(keys::space);
    press(keys::enter);
    EXPECT_EQ(game.shellsOf(0), 1);
    EXPECT_EQ(game.shellsOf(1), 1);
    frames(30, 0.01);
    EXPECT_NEAR(game.tanks[0].heading, 0.3 * pi, 1e-9);
    EXPECT_NEAR(game.tanks[1].heading, -pi - 0.3 * pi + 2 * pi, 1e-9);
    const Vec p0 = game.tanks[0].centre;
    const Vec p1 = game.tanks[1].centre;
    EXPECT_GT(p0.x, startingTank(0).centre.x);
    EXPECT_LT(p1.x, startingTank(1).centre.x);

    release('D');
    release(keys::left);
    frames(10, 0.01);
    EXPECT_NEAR(game.tanks[0].heading, 0.3 * pi, 1e-9) << "D let go: the first stops turning";
    EXPECT_NE(game.tanks[0].centre, p0) << "W still held: it drives on";
    EXPECT_NE(game.tanks[1].centre, p1);
    release('W');
    release(keys::up);
    const std::array<Tank, 2> stopped = game.tanks;
    frames(10, 0.01);
    EXPECT_EQ(game.tanks[0].centre, stopped[0].centre);
    EXPECT_EQ(game.tanks[1].centre, stopped[1].centre);
}

// The keyboard's letters and the first pad both drive the first tank: it stops only once both
// are let go, and a key-up never seen going down changes nothing.
TEST_F(TrundikTest, ATankDrivesWhileAnyOfItsSourcesHoldsTheKey)
{
    startPlaying(Mode::twoPlayers);
    press('W');
    press(keys::up, KeySource::pad(1));
    release('W');
    const Vec before = game.tanks[0].centre;
    frames(5);
    EXPECT_NE(game.tanks[0].centre, before);
    release(keys::up, KeySource::pad(2));
    release(keys::up, KeySource::pad(1));
    const Vec stopped = game.tanks[0].centre;
    frames(5);
    EXPECT_EQ(game.tanks[0].centre, stopped);
}

// Auto-repeated key-downs neither fire nor keep a released key driving.
TEST_F(TrundikTest, RepeatsDoNotFireAndReleasesStopTheTank)
{
    startPlaying(Mode::twoPlayers);
    press(keys::space, KeySource::keyboard(), true);
    press(keys::enter, KeySource::pad(2), true);
    EXPECT_TRUE(game.shells.empty());
    press('W');
    press('W', KeySource::keyboard(), true);
    release('W');
    const Vec before = game.tanks[0].centre;
    frames(5);
    EXPECT_EQ(game.tanks[0].centre, before);
}

TEST_F(TrundikTest, AtMostFourShellsPerTankInFlight)
{
    startPlaying(Mode::twoPlayers);
    for (int i = 0; i < 6; ++i) {
        press(keys::space);
        press(keys::enter, KeySource::pad(2));
    }
    EXPECT_EQ(game.shellsOf(0), maxShellsPerTank);
    EXPECT_EQ(game.shellsOf(1), maxShellsPerTank);
    // Once one is gone, the next shot flies.
    game.shells.erase(game.shells.begin());
    press(keys::space);
    press(keys::space);
    EXPECT_EQ(game.shellsOf(0), maxShellsPerTank);
}

// A hit gives the other tank the point, whoever fired; the round pauses, then starts afresh.
TEST_F(TrundikTest, AHitScoresForTheOtherTankAndStartsTheNextRound)
{
    startPlaying(Mode::twoPlayers);
    // Tank 0 fires at the left wall behind it: the shell comes back into it.
    game.tanks[0].heading = pi;
    press(keys::space);
    frames(60);
    EXPECT_EQ(game.tanks[0].points, 0);
    EXPECT_EQ(game.tanks[1].points, 1);
    EXPECT_EQ(game.hitTank, 0);
    EXPECT_EQ(game.roundsPlayed, 1);
    EXPECT_GT(game.roundOverFor, 0);
    // Nothing moves and nobody fires until the next round.
    press('W');
    press(keys::enter);
    const Vec held = game.tanks[0].centre;
    frames(30);
    EXPECT_EQ(game.tanks[0].centre, held);
    EXPECT_EQ(game.shellsOf(1), 0);
    frames(static_cast<int>(roundPause * 60));
    EXPECT_LE(game.roundOverFor, 0);
    EXPECT_EQ(game.hitTank, -1);
    EXPECT_EQ(game.tanks[1].points, 1);
    EXPECT_GT(game.tanks[0].centre.x, startingTank(0).centre.x) << "W, held all along, drives in the new round";
}

TEST_F(TrundikTest, TheFirstToFiveWinsAndEnterPlaysAnother)
{
    startPlaying(Mode::onePlayer);
    for (int round = 0; round < winningPoints; ++round) {
        ASSERT_EQ(game.phase, Phase::playing);
        tankHit(1);
        frames(static_cast<int>(roundPause * 60) + 2);
    }
    EXPECT_EQ(game.phase, Phase::matchOver);
    EXPECT_EQ(game.winner(), 0);
    EXPECT_EQ(game.tanks[0].points, winningPoints);
    press(keys::enter);
    EXPECT_EQ(game.phase, Phase::matchOver) << "held off for a moment";
    frames(static_cast<int>(matchOverHold * 60) + 1);
    press(keys::enter, KeySource::keyboard(), true);
    EXPECT_EQ(game.phase, Phase::matchOver) << "a repeat does not start it";
    press(keys::enter);
    EXPECT_EQ(game.phase, Phase::playing);
    EXPECT_EQ(game.tanks[0].points, 0);
    EXPECT_EQ(game.roundsPlayed, 0);
    EXPECT_EQ(game.mode, Mode::onePlayer);
}

TEST_F(TrundikTest, EscAfterAMatchGoesBackToTheTitle)
{
    startPlaying(Mode::twoPlayers);
    game.tanks[1].points = winningPoints - 1;
    tankHit(0);
    frames(static_cast<int>(roundPause * 60) + 2);
    ASSERT_EQ(game.phase, Phase::matchOver);
    EXPECT_EQ(game.winner(), 1);
    press(keys::escape);
    EXPECT_EQ(game.phase, Phase::title);
    EXPECT_EQ(game.mode, Mode::twoPlayers);
}

TEST_F(TrundikTest, PauseHoldsEverythingAndOnlyPOrEscResume)
{
    startPlaying(Mode::twoPlayers);
    press('W');
    press(keys::space);
    frames(5);
    game.onDeactivate();
    EXPECT_EQ(game.phase, Phase::paused);
    const std::array<Tank, 2> tanks = game.tanks;
    const Vec shell = game.shells.at(0).position;
    press(keys::enter);
    press(keys::space);
    frames(30);
    EXPECT_EQ(game.phase, Phase::paused);
    EXPECT_EQ(game.tanks[0].centre, tanks[0].centre);
    EXPECT_EQ(game.shells.at(0).position, shell);
    EXPECT_EQ(game.shells.size(), 1u);
    press(keys::escape);
    EXPECT_EQ(game.phase, Phase::playing);
    press('P');
    EXPECT_EQ(game.phase, Phase::paused);
    press('P');
    EXPECT_EQ(game.phase, Phase::playing);
}

TEST_F(TrundikTest, RStartsTheMatchAfreshFromAnywhere)
{
    startPlaying(Mode::twoPlayers);
    tankHit(0);
    frames(200);
    press('P');
    press('R');
    EXPECT_EQ(game.phase, Phase::playing);
    EXPECT_EQ(game.tanks[1].points, 0);
    EXPECT_EQ(game.roundsPlayed, 0);
    EXPECT_TRUE(game.shells.empty());
    Trundik fresh(testSeed);
    fresh.onKeyDown('R', false);
    EXPECT_EQ(fresh.phase, Phase::playing);
}

// The computer's delay follows the match: lined up on the player from its start, it fires
// sooner late in a match than in its first round.
TEST_F(TrundikTest, TheComputerFiresSoonerLaterInTheMatch)
{
    const auto framesToFirstShot = [this](int roundsPlayed) {
        startPlaying(Mode::onePlayer);
        game.roundsPlayed = roundsPlayed;
        // Level with each other above the corridor layout's bars, barrel on target.
        game.layout = 2;
        game.tanks[0].centre = {300, 110};
        game.tanks[1].centre = {500, 110};
        game.tanks[1].heading = pi;
        int frame = 0;
        while (game.shellsOf(1) == 0 && frame < 600) {
            game.update(0.01);
            ++frame;
        }
        return frame;
    };
    EXPECT_NEAR(framesToFirstShot(0), cpuFireDelay(0) / 0.01, 2);
    EXPECT_NEAR(framesToFirstShot(8), cpuFireDelay(8) / 0.01, 2);
    EXPECT_LT(cpuFireDelay(8), cpuFireDelay(0));
}

// Each round's layout comes from the generator: over a few dozen rounds every one appears.
TEST_F(TrundikTest, EveryLayoutComesUp)
{
    startPlaying(Mode::twoPlayers);
    std::vector<bool> seen(layoutCount);
    for (int round = 0; round < 60; ++round) {
        seen[static_cast<std::size_t>(game.layout)] = true;
        game.tanks[1].points = 0;
        tankHit(0);
        frames(static_cast<int>(roundPause * 60) + 2);
    }
    for (int layout = 0; layout < layoutCount; ++layout) EXPECT_TRUE(seen[static_cast<std::size_t>(layout)]) << layout;
}

// ---- Long scripted matches ----

// Checks what must hold after every frame, whatever the players do.
void expectConsistent(const Trundik& game, int frame)
{
    SCOPED_TRACE("frame " + std::to_string(frame));
    for (int i = 0; i < 2; ++i) {
        const Tank& tank = game.tanks[static_cast<std::size_t>(i)];
        const Box hull = hullOf(tank.centre);
        ASSERT_GE(hull.left, arenaLeft);
        ASSERT_LE(hull.right, arenaRight);
        ASSERT_GE(hull.top, arenaTop);
        ASSERT_LE(hull.bottom, arenaBottom);
        for (const Box& wall : game.walls()) ASSERT_FALSE(overlaps(hull, wall));
        ASSERT_GE(tank.heading, -pi);
        ASSERT_LT(tank.heading, pi);
        ASSERT_LE(game.shellsOf(i), maxShellsPerTank);
        ASSERT_LE(tank.points, winningPoints);
    }
    ASSERT_FALSE(overlaps(hullOf(game.tanks[0].centre), hullOf(game.tanks[1].centre)));
    for (const Shell& shell : game.shells) {
        ASSERT_LE(shell.bounces, maxBounces);
        ASSERT_LT(shell.age, shellLife);
        ASSERT_GT(shell.position.x, arenaLeft);
        ASSERT_LT(shell.position.x, arenaRight);
        ASSERT_GT(shell.position.y, arenaTop);
        ASSERT_LT(shell.position.y, arenaBottom);
    }
    ASSERT_EQ(game.roundsPlayed, game.tanks[0].points + game.tanks[1].points);
    if (game.phase == Phase::matchOver) {
        ASSERT_TRUE(game.tanks[0].points == winningPoints || game.tanks[1].points == winningPoints);
    }
}

// A player that holds and lets go of its keys at random, from the script's own generator, and
// fires now and then; in two-player matches both keyboard halves and both pads take part.
struct ScriptedPlayers {
    std::mt19937 rng;
    std::vector<std::pair<KeySource, std::uint64_t>> keysInPlay;

    void act(Trundik& game)
    {
        const auto& [source, key] = keysInPlay[rng() % keysInPlay.size()];
        switch (rng() % 4) {
        case 0:
            game.onKeyUpFrom(source, key);
            break;
        case 1:
            game.onKeyDownFrom(source, key, false);
            break;
        default:
            break;
        }
    }
};

// The state of a frame as text, to tell two runs apart.
std::string snapshot(const Trundik& game)
{
    std::ostringstream out;
    out.precision(17);
    out << static_cast<int>(game.phase) << ' ' << game.layout << ' ' << game.roundsPlayed;
    for (const Tank& tank : game.tanks) out << ' ' << tank.centre.x << ' ' << tank.centre.y << ' ' << tank.heading << ' ' << tank.points;
    for (const Shell& shell : game.shells) out << ' ' << shell.position.x << ' ' << shell.position.y << ' ' << shell.bounces;
    return out.str();
}

// Plays frameCount frames of random length up to the shell's limit and returns every frame's
// state; the match restarts whenever it ends.
std::vector<std::string> playScripted(Mode mode, int frameCount, int* matchesEnded)
{
    Trundik game(testSeed);
    ScriptedPlayers players{std::mt19937(77), {}};
    for (const std::uint64_t key : {std::uint64_t{'W'}, std::uint64_t{'S'}, std::uint64_t{'A'}, std::uint64_t{'D'},
                                    std::uint64_t{keys::space}})
        players.keysInPlay.push_back({KeySource::keyboard(), key});
    for (const KeySource source : {KeySource::keyboard(), KeySource::pad(1), KeySource::pad(2)}) {
        for (const std::uint64_t key : {std::uint64_t{keys::up}, std::uint64_t{keys::down}, std::uint64_t{keys::left},
                                        std::uint64_t{keys::right}, std::uint64_t{keys::enter}})
            players.keysInPlay.push_back({source, key});
    }
    game.mode = mode;
    game.onKeyDown(keys::enter, false);
    std::uniform_real_distribution<double> frameTime(0.005, 0.05);
    std::vector<std::string> states;
    *matchesEnded = 0;
    for (int frame = 0; frame < frameCount; ++frame) {
        players.act(game);
        game.update(frameTime(players.rng));
        expectConsistent(game, frame);
        if (::testing::Test::HasFatalFailure()) return states;
        if (game.phase == Phase::matchOver) {
            ++*matchesEnded;
            game.onKeyDown('R', false);
        }
        states.push_back(snapshot(game));
    }
    return states;
}

TEST(TrundikSession, TwoScriptedPlayersKeepTheRulesAndReplayIdentically)
{
    int ended = 0;
    const std::vector<std::string> first = playScripted(Mode::twoPlayers, 40000, &ended);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_GT(ended, 0) << "the random players should end a match now and then";
    int again = 0;
    EXPECT_EQ(playScripted(Mode::twoPlayers, 40000, &again), first);
    EXPECT_EQ(again, ended);
}

TEST(TrundikSession, AMatchAgainstTheComputerKeepsTheRulesAndReplaysIdentically)
{
    int ended = 0;
    const std::vector<std::string> first = playScripted(Mode::onePlayer, 40000, &ended);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_GT(ended, 0) << "the computer should win against random keys";
    int again = 0;
    EXPECT_EQ(playScripted(Mode::onePlayer, 40000, &again), first);
}

// Trundik keeps no score: a whole match, started, played to its end and begun again, leaves
// nothing in a fresh per-user data folder or home.
TEST(TrundikScore, AWholeMatchWritesNoFile)
{
    testsupport::TemporaryFolder root;
    testsupport::EnvironmentOverride environment;
    environment.set("XDG_DATA_HOME", root.file("data"));
    environment.set("HOME", root.file("home"));
    int ended = 0;
    playScripted(Mode::onePlayer, 40000, &ended);
    ASSERT_GT(ended, 0);
    EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

}  // namespace
}  // namespace trundik
