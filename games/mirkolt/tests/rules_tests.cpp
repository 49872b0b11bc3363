// Mirkolt's rules driven by scripted calls with a fixed seed: the keys by state, the walk with
// held keys and early turns, the oil and its light, flasks, ghosts and their touch, floors and
// the best score.
#include <cmath>
#include <string>
#include <vector>

#include "games/mirkolt/tests/mirkolt_fixture.h"

namespace mirkolt {
namespace {

namespace keys = platform::keys;

// Frames of 1/64 s: a step is then a whole number of frames' worth of exact binary fractions.
constexpr double tick = 1.0 / 64;

using MirkoltStates = MirkoltTest;

// The title is shown over a floor already laid out from (0, 0), so player, exit and oil hold their
// starting values before any key is pressed.
TEST_F(MirkoltStates, BeginsOnTheTitleWithTheFirstFloorLaidOutAndTheStoredBest)
{
    EXPECT_EQ(game.state, LanternState::Title);
    EXPECT_EQ(game.player.cell, (Cell{0, 0}));
    EXPECT_EQ(game.exit, (Cell{columns - 1, rows - 1}));
    EXPECT_EQ(game.oil, 100);
    EXPECT_EQ(game.best, 0);
    dataHome.writeScoreFile("57\r\n");
    // The best score is read in the constructor. The fixture's game was built before the file was
    // written, so it takes a new game to see the 57.
    EXPECT_EQ(Mirkolt(1).best, 57);
}

// Each row builds its own game with seed 1, so that a start in one row cannot carry over into the
// next.
TEST_F(MirkoltStates, TheTitleStartsOnlyOnEnterSpaceAndClicks)
{
    struct Case {
        const char* name;
        std::uint64_t key;  // 0: a click
        bool starts;
    };
    const Case cases[] = {
        {"Enter", keys::enter, true}, {"Space", keys::space, true}, {"click", 0, true},
        {"R", 'R', false},            {"P", 'P', false},            {"Esc", keys::escape, false},
        {"Right", keys::right, false}, {"W", 'W', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mirkolt title(1);
        if (c.key == 0) {
            title.onClick(5, 5);
        } else {
            title.onKeyDown(c.key, false);
        }
        EXPECT_EQ(title.state, c.starts ? LanternState::Playing : LanternState::Title);
        // A second game with the same seed has the same flasks only if starting draws no new
        // floor: laying one out again would take further random numbers and place them elsewhere.
        EXPECT_EQ(title.flasks, Mirkolt(1).flasks) << "the run starts on the floor the title showed";
        Mirkolt repeated(1);
        // An auto-repeat, such as a key still held down from before, must not start a run. The
        // click row has no key, so it tries Enter.
        repeated.onKeyDown(c.key == 0 ? keys::enter : c.key, true);
        EXPECT_EQ(repeated.state, LanternState::Title) << "a repeat does nothing";
    }
}

// Losing the activation pauses the game just as P does. Enter and Space, which start a run from
// the title, leave a paused one alone.
TEST_F(MirkoltStates, PauseStopsTimeAndOnlyPOrEscResumeALostActivation)
{
    for (const std::uint64_t resume : {std::uint64_t{'P'}, std::uint64_t{keys::escape}}) {
        playOn(corridor(0, 0, 5));
        game.ghosts = {{{300, 300}, {600, 300}}};
        press(keys::right);
        // 8 frames at 5 cells a second are 8 * 5 / 64 = 0.625 of a cell, so the pause falls in the
        // middle of a step and the progress is worth comparing.
        frames(8, tick);
        game.onDeactivate();
        EXPECT_EQ(game.state, LanternState::Paused);
        const Walker walker = game.player;
        const double oil = game.oil;
        const Position ghost = game.ghosts[0].at;
        for (const std::uint64_t key : {std::uint64_t{keys::enter}, std::uint64_t{keys::space}}) press(key);
        // A second of running time would carry the player on, burn 1.5 oil and move the ghost 40
        // px. Since nothing may change, the values are compared exactly.
        frames(64, tick);
        EXPECT_EQ(game.state, LanternState::Paused);
        EXPECT_EQ(game.player.cell, walker.cell);
        EXPECT_EQ(game.player.progress, walker.progress);
        EXPECT_EQ(game.oil, oil);
        EXPECT_EQ(game.ghosts[0].at, ghost);
        press(resume);
        EXPECT_EQ(game.state, LanternState::Playing);
        // P and Esc each work in both directions, so a run paused with one can be resumed with the
        // other.
        press('P');
        EXPECT_EQ(game.state, LanternState::Paused) << "P pauses as well";
        press(keys::escape);
        EXPECT_EQ(game.state, LanternState::Playing);
    }
}

TEST_F(MirkoltStates, RestartAbandonsARunWithoutSavingIt)
{
    dataHome.writeScoreFile("5\r\n");
    // The fixture's game read its best before the file existed, so the field is set by hand to
    // agree with it.
    game.best = 5;
    for (const LanternState from : {LanternState::Playing, LanternState::Paused, LanternState::GameOver}) {
        SCOPED_TRACE(static_cast<int>(from));
        newGame();
        // 900 beats the stored 5, so a restart that ended the run in the usual way would save it
        // and change both best and the file.
        game.score = 900;
        game.floor = 4;
        game.oil = 3;
        // Setting the state by hand skips the end of a run, so even the GameOver row gets to R
        // with its 900 unsaved.
        game.state = from;
        press('R');
        EXPECT_EQ(game.state, LanternState::Playing);
        EXPECT_EQ(game.score, 0);
        EXPECT_EQ(game.floor, 1);
        EXPECT_EQ(game.oil, 100);
        EXPECT_EQ(game.player.cell, (Cell{0, 0}));
        EXPECT_EQ(static_cast<int>(game.ghosts.size()), 2);
        EXPECT_EQ(game.best, 5);
        EXPECT_EQ(dataHome.scoreFileContent(), "5\r\n");
    }
}

// ---- walking ----

struct Input {
    // value has two meanings: a key code for press, repeat and release, a count of frames for
    // wait.
    enum Kind { press, repeat, release, wait } kind;
    std::uint64_t value;  // the key, or the number of frames
};
// Presses without releasing: the key stays held through the rest of the script until a let() for
// the same key.
Input hold(std::uint64_t key) { return {Input::press, key}; }
Input repeated(std::uint64_t key) { return {Input::repeat, key}; }
Input let(std::uint64_t key) { return {Input::release, key}; }
// Frames of one tick each, so wait(64) is a second, or five cells of walking.
Input wait(int frames) { return {Input::wait, static_cast<std::uint64_t>(frames)}; }

// cell is the last cell reached, and progress is the fraction of the step from there towards
// heading. A player at rest has no heading and a progress of 0.
struct WalkCase {
    const char* name;
    std::vector<std::pair<Cell, Direction>> passages;
    Cell start;
    std::vector<Input> script;
    Cell cell;  // where the player ends up
    std::optional<Direction> heading;
    double progress;
};

// With this, a failing case prints its name; gtest would otherwise dump the raw bytes of the
// struct.
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

// Row 1 from column 0 to 5, with a way up from column 3.
std::vector<std::pair<Cell, Direction>> corridorWithSideWay()
{
    std::vector<std::pair<Cell, Direction>> passages;
    // Five passages join the six cells from 0 to 5, hence x < 5.
    for (int x = 0; x < 5; ++x) passages.push_back({{x, 1}, Direction::right});
    // Nothing leads on from (3, 0), so a player who takes the turn stops there even with keys
    // held.
    passages.push_back({{3, 1}, Direction::up});
    return passages;
}

// Row 0 from column 0 to column x1.
std::vector<std::pair<Cell, Direction>> rowCorridor(int x1) { return corridor(0, 0, x1); }

// MirkoltTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class MirkoltWalk : public MirkoltTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(MirkoltWalk, FollowsTheHeldKeys)
{
    const WalkCase& c = GetParam();
    // Start from a closed maze, then open the case's passages, so that nothing but the table
    // decides where the player can go.
    playOn({}, c.start);
    open(c.passages);
    for (const Input& input : c.script) {
        switch (input.kind) {
        case Input::press: press(input.value); break;
        case Input::repeat: game.onKeyDown(input.value, true); break;
        case Input::release: release(input.value); break;
        case Input::wait: frames(static_cast<int>(input.value), tick); break;
        }
    }
    EXPECT_EQ(game.player.cell, c.cell);
    EXPECT_EQ(game.player.heading, c.heading);
    EXPECT_DOUBLE_EQ(game.player.progress, c.progress);
}

using enum Direction;
// The using above brings in left, up, right and down as directions, so the keys need names of
// their own. In the table kRight is a key and right a heading.
const std::uint64_t kRight = keys::right, kLeft = keys::left, kUp = keys::up, kDown = keys::down;

// A frame walks 5 / 64 of a cell, so wait(32) is 2.5 cells: cell 2 and 0.5 on. A tap released
// before any frame still walks one cell, because the press starts the step. Turning back after 8
// frames swaps the ends of the step: 0.625 of the way from 0 to 1 becomes 1 - 0.625 = 0.375 of the
// way from 1 to 0. That case has no wait after the press, so the key itself makes the turn, not
// the next frame.
INSTANTIATE_TEST_SUITE_P(
    Walks, MirkoltWalk,
    ::testing::Values(
        WalkCase{"aHeldKeyWalksFiveCellsASecond", rowCorridor(10), {0, 0}, {hold(kRight), wait(32)},
                 {2, 0}, right, 0.5},
        WalkCase{"theLettersWalkLikeTheArrows", rowCorridor(10), {0, 0}, {hold('D'), wait(32)}, {2, 0}, right, 0.5},
        WalkCase{"aWallStopsTheWalkOnItsCell", rowCorridor(3), {0, 0}, {hold(kRight), wait(64)}, {3, 0}, {}, 0},
        WalkCase{"aClosedWayIsNoWalk", rowCorridor(3), {0, 0}, {hold(kUp), hold(kLeft), wait(64)}, {0, 0}, {}, 0},
        WalkCase{"aTapWalksOneCell", rowCorridor(10), {0, 0}, {hold(kRight), let(kRight), wait(64)}, {1, 0}, {}, 0},
        WalkCase{"aReleaseFinishesTheStepOnTheWay", rowCorridor(10), {0, 0},
                 {hold(kRight), wait(20), let(kRight), wait(64)}, {2, 0}, {}, 0},
        WalkCase{"autoRepeatsAreNoPresses", rowCorridor(10), {0, 0}, {repeated(kRight), wait(64)}, {0, 0}, {}, 0},
        WalkCase{"norTurns", corridorWithSideWay(), {0, 1}, {hold(kRight), wait(4), repeated(kUp), wait(64)}, {5, 1},
                 {}, 0},
        WalkCase{"anEarlyTurnIsTakenWhereItOpens", corridorWithSideWay(), {0, 1},
                 {hold(kRight), wait(4), hold(kUp), let(kUp), wait(64)}, {3, 0}, {}, 0},
        WalkCase{"anEarlyTurnHeldWalksOnThatWay", corridorWithSideWay(), {0, 1},
                 {hold(kRight), wait(4), hold(kUp), wait(64)}, {3, 0}, {}, 0},
        WalkCase{"aTurnThatNeverOpensIsDroppedWhereTheWalkStops", rowCorridor(3), {0, 0},
                 {hold(kRight), wait(4), hold(kDown), let(kDown), wait(64)}, {3, 0}, {}, 0},
        WalkCase{"backTheWayItCameIsTakenAtOnce", rowCorridor(10), {0, 0},
                 {hold(kRight), wait(8), hold(kLeft)}, {1, 0}, left, 0.375},
        WalkCase{"anOlderKeyStillHeldWalksOnWhenTheNewerIsReleased", rowCorridor(10), {0, 0},
                 {hold(kRight), hold(kDown), let(kDown), wait(32)}, {2, 0}, right, 0.5},
        WalkCase{"aNewerKeyThatMeetsAWallGivesWayToAnOlderOneHeld", rowCorridor(2), {0, 0},
                 {hold(kRight), hold(kUp), wait(8)}, {0, 0}, right, 0.625}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MirkoltTest, AKeyHeldThroughAPauseWalksWhenPlayResumes)
{
    playOn(rowCorridor(5));
    press('P');
    // Held keys are noted even while paused. They move nothing until play resumes, and then count
    // without a new press.
    press(keys::right);
    frames(32, tick);
    EXPECT_EQ(game.player.cell, (Cell{0, 0}));
    press('P');
    frames(32, tick);
    // 32 frames are 2.5 cells, so the player is halfway between columns 2 and 3 when the key is
    // released below.
    EXPECT_EQ(game.player.cell, (Cell{2, 0}));
    // The key-up the window sends before a deactivation stops it at the next cell.
    release(keys::right);
    // The release came first, so after the pause no key is held: the step under way is finished
    // and the walk ends on column 3.
    game.onDeactivate();
    press('P');
    frames(64, tick);
    EXPECT_EQ(game.player.cell, (Cell{3, 0}));
    EXPECT_FALSE(game.player.heading);
}

TEST_F(MirkoltTest, ReversingMidStepKeepsTheLanternWhereItIs)
{
    playOn(rowCorridor(5));
    press(keys::right);
    frames(8, tick);
    // The step goes on without the key, so the reversal below meets a player who is still walking.
    release(keys::right);
    const Position before = game.playerPosition();
    press(keys::left);
    // From 0.625 after column 0 to 0.375 before column 1 is the same point, 20 px along. These
    // fractions are exact in binary, so the positions can be compared with ==.
    EXPECT_EQ(game.playerPosition(), before);
    frames(64, tick);
    EXPECT_EQ(game.player.cell, (Cell{0, 0}));
}

// ---- the mouse ----

TEST_F(MirkoltTest, AClickOnASeenCellWalksThereThroughSeenCells)
{
    // Along row 0 to column 4, and a longer way round below through rows 1 and 2.
    playOn(rowCorridor(4));
    // Joins (0, 0) to (2, 0) in six steps by way of (0, 2) and (2, 2), where row 0 needs two.
    open({{{0, 0}, down}, {{0, 1}, down}, {{0, 2}, right}, {{1, 2}, right}, {{2, 2}, up}, {{2, 1}, up}});
    game.seen.fill(false);
    for (const Cell c : {Cell{0, 0}, Cell{1, 0}, Cell{2, 0}, Cell{3, 0}, Cell{4, 0}, Cell{0, 1}, Cell{0, 2},
                         Cell{1, 2}, Cell{2, 2}, Cell{2, 1}}) {
        game.seen[static_cast<std::size_t>(c.y * columns + c.x)] = true;
    }
    // Clicks on the centre of the cell, in canvas pixels as the window reports them.
    const auto clickOn = [&](Cell c) {
        const Position at = centreOf(c);
        game.onClick(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    clickOn({4, 0});
    EXPECT_EQ(game.route, (std::vector{right, right, right, right}));
    // A second is enough for five cells, one more than the route needs; the walk must end on the
    // goal and not run past it.
    frames(64, tick);
    EXPECT_EQ(game.player.cell, (Cell{4, 0}));

    // (1, 0) unseen: the way round it is taken instead.
    playOn(rowCorridor(4));
    // playOn starts again with a closed maze, so the loop has to be opened a second time.
    open({{{0, 0}, down}, {{0, 1}, down}, {{0, 2}, right}, {{1, 2}, right}, {{2, 2}, up}, {{2, 1}, up}});
    game.seen.fill(false);
    // Without (1, 0) the direct way is barred although its walls are open: a route keeps to cells
    // the player has seen. (3, 0) is left out too, for the click on an unseen cell further down.
    for (const Cell c : {Cell{0, 0}, Cell{2, 0}, Cell{0, 1}, Cell{0, 2}, Cell{1, 2}, Cell{2, 2}, Cell{2, 1}}) {
        game.seen[static_cast<std::size_t>(c.y * columns + c.x)] = true;
    }
    clickOn({2, 0});
    EXPECT_EQ(game.route, (std::vector{down, down, right, right, up, up}));
    // A copy, since the next two clicks must leave the route exactly as it is.
    const std::vector<Direction> wayRound = game.route;
    clickOn({3, 0});
    EXPECT_EQ(game.route, wayRound) << "an unseen cell is no goal";
    game.onClick(10, 10);
    EXPECT_EQ(game.route, wayRound) << "nor is a point outside the maze";

    // 16 frames are 1.25 cells, so the key arrives in the middle of the route's second step.
    frames(16, tick);
    press(keys::down);
    release(keys::down);
    EXPECT_TRUE(game.route.empty()) << "a key takes over";
}

TEST_F(MirkoltTest, AClickBehindTheWalkingPlayerTurnsItRoundAtOnce)
{
    playOn(corridor(0, 0, 4));
    game.seen.fill(true);
    // Halfway from (1, 0) to (2, 0), with the goal behind: going on to (2, 0) first would be a
    // detour.
    game.player = {{1, 0}, right, 0.5};
    const Position before = game.playerPosition();
    const Position goal = centreOf({0, 0});
    game.onClick(static_cast<int>(goal.x), static_cast<int>(goal.y));
    EXPECT_EQ(game.playerPosition(), before);
    EXPECT_EQ(game.player.heading, left);
    // The turn is made by swapping the ends of the step, so the player is now on the way from (2,
    // 0) back to (1, 0). The route holds what follows that step: one more to the left.
    EXPECT_EQ(game.route, (std::vector{left}));
    frames(64, tick);
    EXPECT_EQ(game.player.cell, (Cell{0, 0}));
    EXPECT_FALSE(game.player.heading);
}

// ---- oil, light and flasks ----

TEST_F(MirkoltTest, TheLightReachesFortyPixelsPlusOnePointSixPerUnitOfOil)
{
    struct Case {
        double oil, radius;
    };
    // 12.5 oil gives 40 + 1.6 * 12.5 = 60. With no oil the light would still reach 40 px, just
    // over one cell.
    for (const Case c : {Case{100, 200}, Case{50, 120}, Case{0, 40}, Case{12.5, 60}}) {
        SCOPED_TRACE(c.oil);
        EXPECT_DOUBLE_EQ(lightRadius(c.oil), c.radius);
    }
}

TEST_F(MirkoltTest, OilBurnsOnePointFiveASecondOfPlayAndItsEndEndsTheRun)
{
    playOn({});
    // 640 frames are 10 seconds, so 15 oil. A frame burns 1.5 / 64 = 3 / 128, which is exact in
    // binary, and the sum can be compared without a tolerance.
    frames(640, tick);
    EXPECT_EQ(game.oil, 85);
    press('P');
    frames(640, tick);
    EXPECT_EQ(game.oil, 85);
    press('P');
    // Less than the 0.0234 a frame burns: the oil must stop at 0, not go below it, and the run
    // ends in that same frame.
    game.oil = 0.01;
    frames(1, tick);
    EXPECT_EQ(game.oil, 0);
    EXPECT_EQ(game.state, LanternState::GameOver);
}

TEST_F(MirkoltTest, AFlaskGivesThirtyOilUpToAHundredOnce)
{
    struct Case {
        double before, after;
    };
    for (const Case c : {Case{50, 80}, Case{80, 100}, Case{100, 100}, Case{0.5, 30.5}}) {
        SCOPED_TRACE(c.before);
        playOn(rowCorridor(3));
        game.flasks = {{1, 0}, {5, 5}};
        game.oil = c.before;
        // 0.99 plus a frame's 0.078 takes the player over the edge into (1, 0), so a single frame
        // picks up the flask.
        game.player = {{0, 0}, right, 0.99};
        frames(1, tick);
        EXPECT_EQ(game.player.cell, (Cell{1, 0}));
        // The flask counts before the frame's oil is burned. From 80 it gives 110, cut to 100, and
        // then the burn is taken off; burning first would leave a full 100.
        EXPECT_DOUBLE_EQ(game.oil, c.after - 1.5 * tick);
        // The flask reached is gone from the list, the other untouched, so it cannot be drunk
        // twice.
        EXPECT_EQ(game.flasks, (std::vector<Cell>{{5, 5}}));
    }
}

TEST_F(MirkoltTest, EveryFloorHasThreeFlasksOnCellsOfTheirOwnAwayFromStartAndExit)
{
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Mirkolt fresh(seed);
        fresh.onKeyDown(keys::enter, false);
        // ASSERT, because the loop below indexes three flasks and must not run on a shorter list.
        ASSERT_EQ(fresh.flasks.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const Cell f = fresh.flasks[i];
            EXPECT_TRUE(insideMaze(f));
            EXPECT_NE(f, fresh.player.cell);
            EXPECT_NE(f, fresh.exit);
            for (std::size_t j = 0; j < i; ++j) EXPECT_NE(f, fresh.flasks[j]);
        }
    }
}

TEST_F(MirkoltTest, LitCellsAreRememberedForTheRestOfTheFloor)
{
    // With 10 units of oil the light reaches 56 px and a little less as it burns, past the
    // diagonal neighbours' centres (45 px) and short of two cells off (64 px): walking row 0 to
    // column 10 lights rows 0 and 1 up to column 11, and all of them stay seen.
    playOn(rowCorridor(10));
    // The run began with full oil and a light of 200 px, which has already marked cells further
    // off than this walk should.
    game.seen.fill(false);
    game.oil = 10;
    press(keys::right);
    // Ten cells take 128 frames, so the player stands at the end for the last 32. By then 6.25 oil
    // is left and the light still reaches 50 px, past the diagonal neighbours.
    frames(160, tick);
    ASSERT_EQ(game.player.cell, (Cell{10, 0}));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            EXPECT_EQ(game.seen[static_cast<std::size_t>(y * columns + x)], x <= 11 && y <= 1) << x << ", " << y;
        }
    }
}

// ---- ghosts ----

TEST_F(MirkoltTest, EachFloorHasOneGhostMoreThanItsNumberUpToSix)
{
    struct Case {
        int floor, ghosts;
    };
    // The count is the floor's number plus one, cut at six: floor 5 is the first to reach the
    // limit and floor 12 stays there.
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{4, 5}, Case{5, 6}, Case{12, 6}}) {
        SCOPED_TRACE(c.floor);
        EXPECT_EQ(ghostCount(c.floor), c.ghosts);
        newGame();
        game.floor = c.floor;
        setUpFloor({0, 0});
        EXPECT_EQ(static_cast<int>(game.ghosts.size()), c.ghosts);
        // They start in the three other corners, the opposite one first.
        EXPECT_EQ(game.ghosts[0].at, centreOf({columns - 1, rows - 1}));
        // With more than three ghosts some share a corner, so each may be in any of the three. The
        // start's own corner is not allowed.
        for (const Ghost& ghost : game.ghosts) {
            EXPECT_TRUE(ghost.at == centreOf({columns - 1, rows - 1}) || ghost.at == centreOf({columns - 1, 0}) ||
                        ghost.at == centreOf({0, rows - 1}));
        }
    }
}

TEST_F(MirkoltTest, AGhostWithinSixCellsFloatsStraightAtThePlayerThroughWalls)
{
    struct Case {
        const char* name;
        double offset;  // px to the right of the player
        bool chases;
    };
    // Six cells are 6 * 32 = 192 px, and the limit itself still counts as near.
    for (const Case c : {Case{"six cells off", 192, true}, Case{"closer", 100, true},
                         Case{"just beyond six cells", 193, false}}) {
        SCOPED_TRACE(c.name);
        playOn({}, {5, 7});  // no passage at all: walls do not stop ghosts
        const Position lantern = game.playerPosition();
        // The wander target lies on the far side of the ghost, so the sign of its movement tells
        // chasing (-20) from wandering (+20).
        const Position far{lantern.x + 400, lantern.y};
        game.ghosts = {{{lantern.x + c.offset, lantern.y}, far}};
        frames(32, tick);  // half a second at 40 px/s
        const double moved = game.ghosts[0].at.x - (lantern.x + c.offset);
        EXPECT_DOUBLE_EQ(moved, c.chases ? -20 : 20);
        EXPECT_EQ(game.ghosts[0].at.y, lantern.y);
    }
}

TEST_F(MirkoltTest, AWanderingGhostPicksANewCellWhenItGetsThere)
{
    playOn({}, {0, 0});
    const Position target = centreOf({15, 10});
    // 0.3 px is less than the 40 / 64 = 0.625 px a ghost covers in a frame. It must land on the
    // target, not overshoot it, and choose the next one in the same frame.
    game.ghosts = {{{target.x - 0.3, target.y}, target}};
    frames(1, tick);
    EXPECT_EQ(game.ghosts[0].at, target);
    EXPECT_NE(game.ghosts[0].target, target);
    const Position next = game.ghosts[0].target;
    EXPECT_GE(next.x, mazeLeft);
    EXPECT_LT(next.x, mazeRight);
    EXPECT_GE(next.y, mazeTop);
    EXPECT_LT(next.y, mazeBottom);
}

TEST_F(MirkoltTest, ATouchCostsOilSendsTheGhostToAFarCornerAndSparesThePlayerASecond)
{
    playOn({}, {2, 2});
    const Position lantern = game.playerPosition();
    game.oil = 80;
    // The second ghost is 300 px off, beyond the 192 px at which ghosts give chase, so just one
    // touch can happen in this frame.
    game.ghosts = {{lantern, lantern}, {{lantern.x + 300, lantern.y}, {lantern.x + 300, lantern.y}}};
    frames(1, tick);
    // A touch costs 25 oil, 80 to 55, and the frame's burn comes off as well.
    EXPECT_DOUBLE_EQ(game.oil, 55 - 1.5 * tick);
    EXPECT_EQ(game.ghosts[0].at, centreOf({columns - 1, rows - 1}));
    // The full second is still there after the frame of the touch: the countdown starts with the
    // next one.
    EXPECT_EQ(game.untouchable, 1.0);

    // The other ghost on the lantern for just under the second does nothing.
    game.ghosts[1] = {lantern, lantern};
    // 63 frames leave 1 / 64 s of the second. The oil has gone down by the burning of 64 frames
    // and by nothing else.
    frames(63, tick);
    EXPECT_DOUBLE_EQ(game.oil, 55 - 64 * 1.5 * tick);
    EXPECT_GT(game.untouchable, 0);
    frames(1, tick);
    // The 64th frame brings the countdown to 0 and the waiting ghost touches in that same frame,
    // so time is counted down before touches are tested: 55 - 25 = 30.
    EXPECT_DOUBLE_EQ(game.oil, 30 - 65 * 1.5 * tick) << "the second is over";
}

TEST_F(MirkoltTest, GhostsTouchWithinEighteenPixelsOfTheLantern)
{
    // Ghosts move before touches are tested, so each one starts a frame's drift of 0.625 px
    // further out and ends exactly at offset. At 18.0 there is no touch: the limit itself is
    // outside.
    for (const auto& [offset, touches] : {std::pair{17.9, true}, std::pair{18.0, false}}) {
        SCOPED_TRACE(offset);
        playOn({}, {10, 7});
        const Position lantern = game.playerPosition();
        // Fleeing to the right faster than a frame's drift toward the lantern matters: one frame.
        game.ghosts = {{{lantern.x, lantern.y + offset + 40 * tick}, {lantern.x, lantern.y + offset}}};
        game.oil = 50;
        frames(1, tick);
        // A touch takes 50 down to about 25, while a frame's burning alone leaves just under 50;
        // 30 lies between the two.
        EXPECT_EQ(game.oil < 30, touches);
    }
}

TEST_F(MirkoltTest, TheFarCornerIsTheOneFarthestFromTheLantern)
{
    struct Case {
        Cell player, corner;
    };
    // One player near each corner. For (18, 3) the corner (0, 14) is about 21 cells off and (0, 0)
    // about 18, so both axes have to count.
    for (const Case c : {Case{{2, 2}, {20, 14}}, Case{{18, 3}, {0, 14}}, Case{{3, 12}, {20, 0}},
                         Case{{19, 13}, {0, 0}}}) {
        SCOPED_TRACE(c.player.x);
        playOn({}, c.player);
        EXPECT_EQ(farCorner(), c.corner);
    }
}

TEST_F(MirkoltTest, ATouchThatTakesTheLastOilEndsTheRun)
{
    playOn({}, {4, 4});
    const Position lantern = game.playerPosition();
    // Exactly what a touch costs. The burn of the same frame must not take the oil below 0.
    game.oil = 25;
    game.ghosts = {{lantern, lantern}};
    frames(1, tick);
    EXPECT_EQ(game.oil, 0);
    EXPECT_EQ(game.state, LanternState::GameOver);
}

// ---- floors and the score ----

TEST_F(MirkoltTest, TheExitPaysAHundredPerFloorPlusTheOilLeftAndLeadsToTheNextFloor)
{
    struct Case {
        int floor;
        double oil;
        int points;
    };
    // The oil left is rounded up to whole points: on floor 3, 12.25 gives 300 + 13 = 313, and on
    // floor 2, 0.5 gives 200 + 1 = 201.
    for (const Case c : {Case{1, 50, 150}, Case{3, 12.25, 313}, Case{2, 0.5, 201}, Case{1, 100, 200},
                         Case{7, 99.0, 799}}) {
        SCOPED_TRACE(c.floor * 1000 + c.oil);
        playOn(rowCorridor(0), {columns - 2, rows - 1});
        game.maze.open({columns - 2, rows - 1}, right);
        game.exit = {columns - 1, rows - 1};
        game.floor = c.floor;
        // A score from earlier floors, to show that the points are added and do not replace it.
        game.score = 40;
        game.oil = c.oil;
        game.untouchable = 0.5;
        // Almost on the exit, so that one frame completes the step and sets up the next floor.
        game.player = {{columns - 2, rows - 1}, right, 0.99};
        frames(1, tick);
        EXPECT_EQ(game.score, 40 + c.points);
        EXPECT_EQ(game.floor, c.floor + 1);
        // Compared exactly: the frame that reaches the exit burns no oil.
        EXPECT_EQ(game.oil, c.oil) << "the oil carries over";
        // The next floor starts where this one ended, with the exit diagonally across.
        EXPECT_EQ(game.player.cell, (Cell{columns - 1, rows - 1}));
        EXPECT_FALSE(game.player.heading);
        EXPECT_EQ(game.exit, (Cell{0, 0}));
        EXPECT_EQ(static_cast<int>(game.ghosts.size()), ghostCount(c.floor + 1));
        EXPECT_EQ(game.flasks.size(), 3u);
        EXPECT_EQ(game.untouchable, 0);
        EXPECT_FALSE(game.seen[0]) << "nothing of the new floor is known but what the light shows";
        // The last index is (20, 14), the cell the player stands on. Even with 0.5 oil the light
        // covers it, so a new floor is lit before its first frame of play.
        EXPECT_TRUE(game.seen[cellCount - 1]);
    }
}

TEST_F(MirkoltTest, TheStartAndTheExitAreInOppositeCorners)
{
    for (const Cell start : {Cell{0, 0}, Cell{columns - 1, 0}, Cell{0, rows - 1}, Cell{columns - 1, rows - 1}}) {
        SCOPED_TRACE(start.x * 100 + start.y);
        setUpFloor(start);
        EXPECT_EQ(game.player.cell, start);
        // Both coordinates are mirrored: a start at (20, 0) puts the exit at (0, 14).
        EXPECT_EQ(game.exit, (Cell{columns - 1 - start.x, rows - 1 - start.y}));
    }
}

TEST_F(MirkoltTest, ARunThatBeatsTheBestSavesItWhenItEnds)
{
    struct Case {
        const char* name;
        int best, score;
        bool saved;
    };
    // Equalling the best is not beating it, so nothing is written. The row of zeros expects no
    // file to be created at all.
    for (const Case c : {Case{"beaten", 100, 250, true}, Case{"equalled", 250, 250, false},
                         Case{"short of it", 300, 250, false}, Case{"no score yet, no file", 0, 0, false}}) {
        SCOPED_TRACE(c.name);
        // Each row has a data folder of its own. It has to be in place, with its file, before the
        // game below is built, because the constructor reads the best score.
        testsupport::ScopedDataHome freshHome("Mirkolt");
        if (c.best != 0) freshHome.writeScoreFile(std::to_string(c.best) + "\r\n");
        Mirkolt run(4);
        run.onKeyDown(keys::enter, false);
        run.score = c.score;
        // Less than one frame burns, so a single update ends the run by the normal way, saving
        // included.
        run.oil = 0.001;
        run.update(tick);
        ASSERT_EQ(run.state, LanternState::GameOver);
        EXPECT_EQ(run.newBest, c.saved);
        EXPECT_EQ(run.best, std::max(c.best, c.score));
        if (c.saved) {
            EXPECT_EQ(freshHome.scoreFileContent(), "250\r\n");
        } else if (c.best == 0) {
            // An empty optional stands for no score file.
            EXPECT_EQ(freshHome.scoreFileContent(), std::nullopt);
        } else {
            EXPECT_EQ(freshHome.scoreFileContent(), std::to_string(c.best) + "\r\n");
        }
        // Enter begins again from the first floor.
        run.onKeyDown(keys::enter, false);
        EXPECT_EQ(run.state, LanternState::Playing);
        EXPECT_EQ(run.score, 0);
        EXPECT_EQ(run.floor, 1);
        EXPECT_EQ(run.oil, 100);
        // The mark goes with the new run; left set, it would show NEW BEST! at the next game over
        // whatever the score.
        EXPECT_FALSE(run.newBest);
    }
}

}  // namespace
}  // namespace mirkolt
