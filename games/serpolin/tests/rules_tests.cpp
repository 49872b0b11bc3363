// Serpolin's rules driven by scripted calls with a fixed seed and a tick count the test moves.
#include <algorithm>
#include <string>
#include <vector>

#include "games/serpolin/tests/serpolin_fixture.h"

namespace {

using SerpolinStart = SerpolinTest;

// Building a GameState loads the best score from the score file but draws nothing from the
// generator, so game.rng still equals a fresh one with the same seed.
TEST_F(SerpolinStart, TheProgramStartsOnTheTitleWithTheStoredBest)
{
    EXPECT_EQ(game.state, SnakeState::Title);
    EXPECT_TRUE(game.snakeBody.empty());
    EXPECT_EQ(game.heading, (Cell{1, 0}));
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.bestScore, 0);
    EXPECT_EQ(game.rng, gamecore::Random(testSeed));

    // The file is read when a GameState is constructed, so the change shows in a new object and
    // not in the game the fixture already holds.
    dataHome.writeScoreFile("57\r\n");
    EXPECT_EQ(GameState(testSeed).bestScore, 57);
}

// Every field gets a value that differs from what a new game sets, so a field that is reset can be
// told from one that is left alone.
TEST_F(SerpolinStart, ANewGameResetsTheRunAndKeepsTheBestTheBonusTicksAndThePopup)
{
    game.bestScore = 90;
    game.state = SnakeState::GameOver;
    game.snakeBody = {{3, 3}, {3, 4}};
    game.turnQueue = {{0, 1}};
    game.heading = {0, -1};
    game.score = 70;
    game.foodsEaten = 6;
    game.level = 2;
    game.pendingGrowth = 2;
    game.bonusActive = true;
    game.bonus = {7, 7};
    game.bonusSpawnTick = 11;
    game.pauseStartTick = 12;
    game.popupTick = startTick - 100;
    game.popupAmount = 20;
    game.popupCell = {3, 3};

    newGame();
    EXPECT_EQ(game.state, SnakeState::Playing);
    // The front of snakeBody is the head: it starts at (12, 10) with three segments trailing to
    // the left, matching the heading (1, 0).
    EXPECT_EQ(game.snakeBody, (std::deque<Cell>{{12, 10}, {11, 10}, {10, 10}, {9, 10}}));
    EXPECT_TRUE(game.turnQueue.empty());
    EXPECT_EQ(game.heading, (Cell{1, 0}));
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.foodsEaten, 0);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.pendingGrowth, 0);
    EXPECT_FALSE(game.bonusActive);
    // The first step is timed from the start of the game, so it falls due one full interval after
    // newGame() and not at once.
    EXPECT_EQ(game.lastStepTick, startTick);
    // The food cell comes from the generator, so the test checks only the rule: on the board and
    // off the snake.
    EXPECT_TRUE(std::find(game.snakeBody.begin(), game.snakeBody.end(), game.food) == game.snakeBody.end());
    EXPECT_NE(game.food, noCell);

    EXPECT_EQ(game.bestScore, 90);
    // The old bonus cell and its tick survive, but they mean nothing while bonusActive is false.
    // That flag has to be read before them.
    EXPECT_EQ(game.bonus, (Cell{7, 7}));
    EXPECT_EQ(game.bonusSpawnTick, 11u);
    EXPECT_EQ(game.pauseStartTick, 12u);
    EXPECT_EQ(game.popupTick, startTick - 100);
    EXPECT_EQ(game.popupAmount, 20);
    EXPECT_EQ(game.popupCell, (Cell{3, 3}));
}

// ---- the step rhythm ----

using SerpolinRhythm = SerpolinTest;

TEST_F(SerpolinRhythm, TheIntervalShortensBy10MsALevelDownTo60)
{
    // The table amounts to 160 - 10 * level with a floor of 60: level 9 gives 70, level 10 gives
    // exactly 60, and level 11 would give 50 but is held at 60.
    const std::pair<int, int> levelAndInterval[] = {{1, 150}, {2, 140}, {3, 130}, {4, 120}, {5, 110},  {6, 100},
                                                    {7, 90},  {8, 80},  {9, 70},  {10, 60}, {11, 60}, {97, 60}};
    for (const auto& [level, interval] : levelAndInterval) EXPECT_EQ(stepInterval(level), interval) << "level " << level;
}

TEST_F(SerpolinRhythm, EachLevelStepsOnceItsIntervalHasPassedAndNotBefore)
{
    for (int level : {1, 2, 5, 9, 10, 14}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        newGame();
        // Taking the food off the board keeps a randomly placed one out of the snake's way, where
        // eating it would change the score, the growth and perhaps the level.
        game.food = noCell;
        game.level = level;
        const int interval = stepInterval(level);
        // One millisecond short of the interval must do nothing, and the next one must step. At
        // level 1 that is 149 ms and then 150 ms.
        advance(interval - 1);
        stepWhenDue();
        EXPECT_EQ(game.snakeBody.front(), (Cell{12, 10}));
        advance(1);
        stepWhenDue();
        EXPECT_EQ(game.snakeBody.front(), (Cell{13, 10}));
        EXPECT_EQ(game.lastStepTick, clock.tickCount());
    }
}

// Missed steps are not caught up. After 400 ms at level 1 two whole intervals have passed, yet the
// head moves one cell and lastStepTick becomes the current tick. The next step is then due at 550
// ms: nothing moves at 549.
TEST_F(SerpolinRhythm, ALateTimerMakesOneStepAndTheNextIntervalCountsFromIt)
{
    newGame();
    game.food = noCell;
    advance(400);  // two and a half intervals late
    stepWhenDue();
    EXPECT_EQ(game.snakeBody.front(), (Cell{13, 10}));
    advance(149);
    stepWhenDue();
    EXPECT_EQ(game.snakeBody.front(), (Cell{13, 10}));
    advance(1);
    stepWhenDue();
    EXPECT_EQ(game.snakeBody.front(), (Cell{14, 10}));
}

TEST_F(SerpolinRhythm, NothingStepsOutsidePlay)
{
    for (const SnakeState state : {SnakeState::Title, SnakeState::Paused, SnakeState::GameOver}) {
        newGame();
        game.state = state;
        // 1000 ms is well past the 150 ms interval of level 1, so the state alone holds the snake
        // back.
        advance(1000);
        stepWhenDue();
        EXPECT_EQ(game.snakeBody.front(), (Cell{12, 10})) << "state " << static_cast<int>(state);
    }
}

// Resuming moves lastStepTick forward by the length of the pause. With 100 ms played and 5000 ms
// paused it becomes startTick + 5000 while the clock reads startTick + 5100, so 50 of the 150 ms
// are still to go.
TEST_F(SerpolinRhythm, APauseKeepsThePlaceWithinTheStepInterval)
{
    newGame();
    game.food = noCell;
    advance(100);
    togglePause();
    EXPECT_EQ(game.state, SnakeState::Paused);
    EXPECT_EQ(game.pauseStartTick, startTick + 100);
    advance(5000);
    // A timer call during the pause must neither step nor touch lastStepTick, or the check after
    // resuming would fail.
    stepWhenDue();
    togglePause();
    EXPECT_EQ(game.state, SnakeState::Playing);
    EXPECT_EQ(game.lastStepTick, startTick + 5000);
    advance(49);
    stepWhenDue();
    EXPECT_EQ(game.snakeBody.front(), (Cell{12, 10})) << "the 100 ms played before the pause count";
    advance(1);
    stepWhenDue();
    EXPECT_EQ(game.snakeBody.front(), (Cell{13, 10}));
}

TEST_F(SerpolinRhythm, PauseActsOnlyInPlayAndWhilePaused)
{
    for (const SnakeState state : {SnakeState::Title, SnakeState::GameOver}) {
        game.state = state;
        togglePause();
        EXPECT_EQ(game.state, state);
        // pauseStartTick keeps its initial 0, so a refused pause leaves no trace in the state.
        EXPECT_EQ(game.pauseStartTick, 0u);
    }
}

// ---- turns ----

struct TurnCase {
    const char* name;
    std::vector<Cell> presses;  // within one step, heading right
    std::vector<Cell> queued;
};

// GoogleTest finds this overload through the namespace of TurnCase and prints the case name in its
// messages in place of the raw bytes of the struct.
void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

// Rows are counted downwards from the top of the board, so up is the negative y direction.
constexpr Cell up{0, -1};
constexpr Cell down{0, 1};
constexpr Cell left{-1, 0};
constexpr Cell right{1, 0};

// TEST_P needs a fixture that also carries the parameter. SerpolinTest is already a test fixture,
// so only the parameter interface is added.
class SerpolinTurns : public SerpolinTest, public ::testing::WithParamInterface<TurnCase> {};

// A press is compared with the last queued turn, or with the heading when the queue is empty, and
// is dropped if it repeats or reverses that direction. At most two turns wait. So right is refused
// when it comes first but accepted after up, and down after up and left is refused only because
// the queue is full.
TEST_P(SerpolinTurns, AreQueuedAgainstTheNewestDirection)
{
    newGame();
    for (const Cell press : GetParam().presses) queueTurn(press.x, press.y);
    EXPECT_EQ(std::vector<Cell>(game.turnQueue.begin(), game.turnQueue.end()), GetParam().queued);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SerpolinTurns,
    ::testing::Values(TurnCase{"ReversalIgnored", {left}, {}}, TurnCase{"HeadingRepeatedIgnored", {right}, {}},
                      TurnCase{"UpThenLeft", {up, left}, {up, left}},
                      TurnCase{"ThirdPressIgnored", {up, left, down}, {up, left}},
                      TurnCase{"NewestRepeatedIgnored", {up, up}, {up}},
                      TurnCase{"NewestReversedIgnored", {up, down}, {up}},
                      TurnCase{"BackToTheHeadingOverTwoTurns", {up, right}, {up, right}}),
    [](const auto& info) { return std::string(info.param.name); });

using SerpolinTurning = SerpolinTest;

// Each step takes one turn from the front of the queue before moving. From (12, 10) the head goes
// up to (12, 9) and then left to (11, 9). Without the queue the second press would be judged
// against the heading right and lost as a reversal.
TEST_F(SerpolinTurning, UpThenLeftWithinOneStepTurnsOverTheNextTwo)
{
    newGame();
    game.food = noCell;
    queueTurn(0, -1);
    queueTurn(-1, 0);
    // stepSnake() is called directly, so no clock time has to pass between the two steps.
    stepSnake();
    EXPECT_EQ(game.snakeBody.front(), (Cell{12, 9}));
    EXPECT_EQ(game.heading, up);
    stepSnake();
    EXPECT_EQ(game.snakeBody.front(), (Cell{11, 9}));
    EXPECT_EQ(game.heading, left);
    EXPECT_TRUE(game.turnQueue.empty());
}

TEST_F(SerpolinTurning, AreIgnoredOutsidePlay)
{
    for (const SnakeState state : {SnakeState::Title, SnakeState::Paused, SnakeState::GameOver}) {
        game.state = state;
        // Up is a legal turn from the initial heading right, so only the state can be the reason
        // it is refused.
        queueTurn(0, -1);
        EXPECT_TRUE(game.turnQueue.empty()) << "state " << static_cast<int>(state);
    }
}

// ---- one step ----

using SerpolinStep = SerpolinTest;

TEST_F(SerpolinStep, MovesTheHeadOnAndTheTailAlong)
{
    newGame();
    game.food = noCell;
    stepSnake();
    EXPECT_EQ(game.snakeBody, (std::deque<Cell>{{13, 10}, {12, 10}, {11, 10}, {10, 10}}));
    // Each pending unit keeps the tail in place for one step. The length goes 4, 5, 6 over the
    // first two steps, and the third drops the tail at (10, 10) again, leaving six segments.
    game.pendingGrowth = 2;
    stepSnake();
    stepSnake();
    stepSnake();
    EXPECT_EQ(game.snakeBody, (std::deque<Cell>{{16, 10}, {15, 10}, {14, 10}, {13, 10}, {12, 10}, {11, 10}}));
    EXPECT_EQ(game.pendingGrowth, 0);
}

TEST_F(SerpolinStep, TheTailsCellIsFreeUnlessTheSnakeGrows)
{
    // A ring of four: the head at (5, 5) going left turns down into the tail's cell (5, 6).
    const std::deque<Cell> ring{{5, 5}, {6, 5}, {6, 6}, {5, 6}};
    // Without growth the tail leaves (5, 6) in the same step as the head enters it, so the move is
    // allowed. With one unit pending the tail stays and the same move is a collision.
    for (const int growth : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "growth pending: " << growth);
        newGame();
        game.food = noCell;
        game.snakeBody = ring;
        game.heading = left;
        game.pendingGrowth = growth;
        queueTurn(0, 1);
        stepSnake();
        EXPECT_EQ(game.heading, down);
        if (growth == 0) {
            EXPECT_EQ(game.state, SnakeState::Playing);
            EXPECT_EQ(game.snakeBody, (std::deque<Cell>{{5, 6}, {5, 5}, {6, 5}, {6, 6}}));
        } else {
            EXPECT_EQ(game.state, SnakeState::GameOver);
            EXPECT_EQ(game.snakeBody, ring);
        }
    }
}

// A step has a fixed order: the turn is taken from the queue and becomes the heading, then the
// target cell is checked, and only a step that survives moves the body and spends growth. Here the
// head at (12, 0) turns up towards row -1, so the heading changes while the body and pendingGrowth
// stay.
TEST_F(SerpolinStep, AFatalStepUsesUpItsTurnButLeavesTheBodyWhereItWas)
{
    newGame();
    game.food = noCell;
    game.snakeBody = {{12, 0}, {11, 0}, {10, 0}, {9, 0}};
    game.pendingGrowth = 1;
    queueTurn(0, -1);
    stepSnake();
    EXPECT_EQ(game.state, SnakeState::GameOver);
    EXPECT_EQ(game.heading, up);
    EXPECT_TRUE(game.turnQueue.empty());
    EXPECT_EQ(game.snakeBody, (std::deque<Cell>{{12, 0}, {11, 0}, {10, 0}, {9, 0}}));
    EXPECT_EQ(game.pendingGrowth, 1);
}

TEST_F(SerpolinStep, EveryWallEndsTheGame)
{
    // The heads stand on the outermost cells of a board of 24 columns and 20 rows, x from 0 to 23
    // and y from 0 to 19, each facing out.
    const struct {
        Cell head, heading;
    } walls[] = {{{23, 10}, right}, {{0, 10}, left}, {{5, 0}, up}, {{5, 19}, down}};
    for (const auto& wall : walls) {
        SCOPED_TRACE(::testing::Message() << "head at (" << wall.head.x << ", " << wall.head.y << ")");
        newGame();
        // The neck lies one cell behind the head, opposite to the heading, so the body fits the
        // direction of travel.
        const Cell neck{wall.head.x - wall.heading.x, wall.head.y - wall.heading.y};
        game.snakeBody = {wall.head, neck};
        game.heading = wall.heading;
        stepSnake();
        EXPECT_EQ(game.state, SnakeState::GameOver);
        EXPECT_EQ(game.snakeBody.front(), wall.head);
    }
}

// ---- food, levels and the bonus ----

using SerpolinEating = SerpolinTest;

// Puts the food in front of the head and steps into it.
void eatFoodAhead(Cell ahead)
{
    // The cell has to be the one the next step enters, as given by ahead(). With any other cell
    // the step would just move the snake on.
    game.food = ahead;
    stepSnake();
}

// A food is paid at the level in force before it is counted. The fifth one still brings 10 and
// then raises the level to 2, so the sixth brings 20 and the score goes from 50 to 70.
TEST_F(SerpolinEating, TheFifthFoodScores10AndRaisesTheLevelTheSixthScores20)
{
    newGame();
    const int expectedScores[] = {10, 20, 30, 40, 50, 70};
    for (int food = 1; food <= 6; ++food) {
        SCOPED_TRACE(::testing::Message() << "food " << food);
        advance(150);
        // The cell is stored before the step because ahead() follows the head and would name the
        // next cell afterwards.
        const Cell eaten = ahead();
        eatFoodAhead(eaten);
        EXPECT_EQ(game.score, expectedScores[food - 1]);
        EXPECT_EQ(game.foodsEaten, food);
        EXPECT_EQ(game.level, food < 5 ? 1 : 2);
        EXPECT_EQ(game.popupAmount, food < 6 ? 10 : 20);
        EXPECT_EQ(game.popupCell, eaten);
        EXPECT_EQ(game.popupTick, clock.tickCount());
        // Grows by one on the next step; the food moves to a free cell at once.
        EXPECT_EQ(game.snakeBody.size(), 4u + food - 1);
        // The count stays at 1 from food to food: the step spends the unit left by the previous
        // food and the new food adds one. By the third food the body has 6 segments.
        EXPECT_EQ(game.pendingGrowth, 1);
        EXPECT_NE(game.food, noCell);
        EXPECT_TRUE(std::find(game.snakeBody.begin(), game.snakeBody.end(), game.food) == game.snakeBody.end());
        game.bonusActive = false;  // no bonus in the way of the next food
    }
}

// The generator runs on from one newGame() to the next. If a new game restarted it, all trials
// would roll alike and the count would be 0 or 400 instead of near 100.
TEST_F(SerpolinEating, AboutOneFoodInFourBringsABonusOnAFreeCell)
{
    constexpr int trials = 400;
    int bonuses = 0;
    for (int trial = 0; trial < trials; ++trial) {
        newGame();
        advance(10);
        eatFoodAhead(ahead());
        // newGame() cleared the flag, so a bonus seen here was brought by the food of this trial.
        if (!game.bonusActive) continue;
        ++bonuses;
        EXPECT_EQ(game.bonusSpawnTick, clock.tickCount());
        EXPECT_NE(game.bonus, game.food);
        EXPECT_TRUE(std::find(game.snakeBody.begin(), game.snakeBody.end(), game.bonus) == game.snakeBody.end());
    }
    // The bounds allow 61 to 139 bonuses around the expected 100, more than four standard
    // deviations either way.
    EXPECT_GT(bonuses, trials / 4 - 40);
    EXPECT_LT(bonuses, trials / 4 + 40);
}

// Eight foods take the head from x = 12 to x = 20 in row 10, short of the wall and far from the
// bonus at (0, 0). An unchanged cell and tick show that no second bonus replaced the first.
TEST_F(SerpolinEating, NoBonusComesWhileOneIsOnTheBoard)
{
    newGame();
    game.bonusActive = true;
    game.bonus = {0, 0};
    game.bonusSpawnTick = startTick - 10;
    for (int i = 0; i < 8; ++i) {
        advance(150);
        eatFoodAhead(ahead());
    }
    EXPECT_EQ(game.bonus, (Cell{0, 0}));
    EXPECT_EQ(game.bonusSpawnTick, startTick - 10);
}

struct BonusCase {
    const char* name;
    std::uint64_t age;  // milliseconds of play since it appeared
    int level;
    int points;
};

void PrintTo(const BonusCase& c, std::ostream* out) { *out << c.name; }

class SerpolinBonus : public SerpolinTest, public ::testing::WithParamInterface<BonusCase> {};

// The points are 50 * level times the share of the 6000 ms still left, rounded down, but at least
// 10 * level. At level 3 after 4300 ms that is 150 * 1700 / 6000 = 42.5, paid as 42. The floor
// takes over from 4800 ms on, where a fifth of the life is left: at level 2 after 5999 ms it lifts
// the payment to 20.
TEST_P(SerpolinBonus, PaysForTheLifeLeftWithAFloorOfAFifth)
{
    const BonusCase& c = GetParam();
    newGame();
    game.level = c.level;
    // Five foods make a level, so this count agrees with c.level, and the checks below show that a
    // bonus counts as no food and raises no level.
    game.foodsEaten = 5 * (c.level - 1);
    game.score = 100;
    game.bonusActive = true;
    game.bonus = ahead();
    game.bonusSpawnTick = clock.tickCount();
    advance(c.age);
    stepSnake();
    EXPECT_EQ(game.score, 100 + c.points);
    EXPECT_EQ(game.popupAmount, c.points);
    EXPECT_EQ(game.popupCell, game.snakeBody.front());
    // A bonus is worth three segments of growth, where a food is worth one.
    EXPECT_EQ(game.pendingGrowth, 3);
    EXPECT_FALSE(game.bonusActive);
    EXPECT_EQ(game.level, c.level);
    EXPECT_EQ(game.foodsEaten, 5 * (c.level - 1));
}

INSTANTIATE_TEST_SUITE_P(Eaten, SerpolinBonus,
                         ::testing::Values(BonusCase{"AtOnce", 0, 1, 50}, BonusCase{"After150Ms", 150, 1, 48},
                                           BonusCase{"HalfWayAtLevel2", 3000, 2, 50},
                                           BonusCase{"After4300MsAtLevel3", 4300, 3, 42},
                                           BonusCase{"After4800Ms", 4800, 1, 10},
                                           BonusCase{"After4800MsAtLevel3", 4800, 3, 30},
                                           BonusCase{"JustBeforeExpiryAtLevel2", 5999, 2, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only time in play uses up the bonus. In the second case 3000 ms before the pause and 2999 ms
// after it make 5999, and the 10 s between them do not count.
TEST_F(SerpolinEating, TheBonusExpiresAfter6000MsOfPlayWithPausesNotCounted)
{
    struct Case {
        const char* name;
        std::uint64_t playedBeforePause;
        std::uint64_t paused;
    };
    for (const Case c : {Case{"no pause", 0, 0}, Case{"paused 10 s after 3 s", 3000, 10'000}}) {
        SCOPED_TRACE(c.name);
        newGame();
        game.food = noCell;
        game.snakeBody = {{0, 0}};  // steps right along row 0 without reaching a wall in time
        game.bonusActive = true;
        game.bonus = {20, 19};
        game.bonusSpawnTick = clock.tickCount();
        if (c.paused > 0) {
            advance(c.playedBeforePause);
            togglePause();
            advance(c.paused / 2);
            // With 3000 of 6000 ms played the share stays at 0.5, although another 5 s have gone
            // by on the clock.
            EXPECT_DOUBLE_EQ(bonusRemaining(), 1 - c.playedBeforePause / 6000.0) << "frozen while paused";
            advance(c.paused / 2);
            togglePause();
        }
        advance(5999 - c.playedBeforePause);
        stepWhenDue();
        EXPECT_TRUE(game.bonusActive);
        EXPECT_NEAR(bonusRemaining(), 1 / 6000.0, 1e-12);
        // The call before this one made a step, so no step is due one millisecond later. The bonus
        // still goes, which means expiry is checked on every call in play and does not wait for a
        // step.
        advance(1);
        stepWhenDue();
        EXPECT_FALSE(game.bonusActive);
        // Without an active bonus the remaining share reads as 0, whatever the old spawn tick
        // says.
        EXPECT_EQ(bonusRemaining(), 0);
    }
}

// Nothing expires the bonus once the game is over, and the share is not clamped: 1 - 9000 / 6000 =
// -0.5. Code that uses bonusRemaining() on this screen has to cope with negative values.
TEST_F(SerpolinEating, OnTheGameOverScreenTheBonusLifeRunsOnBelowZero)
{
    newGame();
    game.bonusActive = true;
    game.bonusSpawnTick = clock.tickCount();
    game.state = SnakeState::GameOver;
    advance(9000);
    stepWhenDue();
    EXPECT_TRUE(game.bonusActive);
    EXPECT_DOUBLE_EQ(bonusRemaining(), -0.5);
}

// ---- a full board, and the end ----

using SerpolinFullBoard = SerpolinTest;

TEST_F(SerpolinFullBoard, FillingTheLastCellEndsTheGameAndTheScoreCounts)
{
    // 479 segments with growth pending and the food on the one free cell: the food cannot be
    // placed again, the bonus roll takes its one output and finds no cell either.
    playAlongPath(0, 479);
    game.pendingGrowth = 1;
    game.score = 300;
    game.food = ahead();
    // The copy is moved on by the single draw of the bonus roll. Equality at the end shows that
    // looking for a free cell on a full board draws nothing.
    gamecore::Random expected = game.rng;
    expected.discard(1);
    stepSnake();
    EXPECT_EQ(game.snakeBody.size(), 480u);
    EXPECT_EQ(game.state, SnakeState::GameOver);
    EXPECT_EQ(game.score, 310);
    EXPECT_EQ(game.food, noCell);
    EXPECT_FALSE(game.bonusActive);
    EXPECT_EQ(game.rng, expected);
    // A filled board ends the game by the same rule as a crash: the score beats the stored best,
    // so it is kept and written to the file.
    EXPECT_EQ(game.bestScore, 310);
    EXPECT_EQ(dataHome.scoreFileContent(), "310\r\n");
}

// The game ends on a full body, not on a lack of free cells. After the step 479 segments and the
// bonus occupy all 480 cells, so the food becomes noCell and play continues.
TEST_F(SerpolinFullBoard, WithNoCellForTheFoodPlayGoesOn)
{
    // 478 segments, the food ahead and the bonus on the tail's side: once the head is on the
    // food and the tail stays, nothing is free.
    playAlongPath(0, 478);
    game.pendingGrowth = 1;
    game.food = ahead();
    game.bonusActive = true;
    game.bonus = boardPath().back();
    const gamecore::Random before = game.rng;
    stepSnake();
    EXPECT_EQ(game.state, SnakeState::Playing);
    EXPECT_EQ(game.snakeBody.size(), 479u);
    EXPECT_EQ(game.food, noCell);
    EXPECT_TRUE(game.bonusActive);
    EXPECT_EQ(game.rng, before) << "no bonus roll while a bonus is on the board";
}

TEST_F(SerpolinFullBoard, PlacingFindsTheOnlyFreeCellsAndNeverATakenOne)
{
    // The snake covers all but the first three cells of the path; the food takes one of them.
    playAlongPath(2, 477);
    // The food on the middle one of the three open cells leaves (0, 0) and (2, 0) as the only
    // places to choose from.
    game.food = {1, 0};
    Cell target{5, 5};
    int hits[2] = {0, 0};
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(placeOnFreeCell(target));
        ASSERT_TRUE(target == (Cell{0, 0}) || target == (Cell{2, 0})) << "placed on " << target.x << ", " << target.y;
        // Halving x turns the two possible columns 0 and 2 into the indexes 0 and 1. An even
        // choice gives about 1000 hits each.
        ++hits[target.x / 2];
    }
    EXPECT_GT(hits[0], 900);
    EXPECT_GT(hits[1], 900);

    // An active bonus takes its cell out of the choice too, so (2, 0) is the only one left.
    game.bonusActive = true;
    game.bonus = {0, 0};
    ASSERT_TRUE(placeOnFreeCell(target));
    EXPECT_EQ(target, (Cell{2, 0}));
    game.snakeBody.push_back({2, 0});
    // The target is set back to a cell the snake covers, so the last check can tell that a failed
    // placing returns false without writing to it.
    target = {5, 5};
    EXPECT_FALSE(placeOnFreeCell(target));
    EXPECT_EQ(target, (Cell{5, 5}));
}

struct EndCase {
    const char* name;
    const char* storedFile;
    int score;
    const char* fileAfter;
    int bestAfter;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class SerpolinEnd : public SerpolinTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SerpolinEnd, SavesTheBestOnlyOnAStrictlyHigherScore)
{
    const EndCase& c = GetParam();
    // The stored text reads as 40: the leading space and the words after the number do not matter.
    dataHome.writeScoreFile(c.storedFile);
    // The file has to be written before this line, because the best score is read during
    // construction.
    game = GameState(testSeed);
    newGame();
    // The score is set after newGame(), which would put it back to 0.
    game.score = c.score;
    // The head stands in the last column and a new game heads right, so the next step is fatal.
    game.snakeBody = {{23, 4}, {22, 4}};
    stepSnake();
    EXPECT_EQ(game.state, SnakeState::GameOver);
    EXPECT_EQ(game.bestScore, c.bestAfter);
    EXPECT_EQ(dataHome.scoreFileContent(), c.fileAfter);
}

// The stored files are written in a form the game itself never writes, so a rewrite shows.
INSTANTIATE_TEST_SUITE_P(Scores, SerpolinEnd,
                         ::testing::Values(EndCase{"Higher", " 40 by hand", 50, "50\r\n", 50},
                                           EndCase{"Equal", " 40 by hand", 40, " 40 by hand", 40},
                                           EndCase{"Lower", " 40 by hand", 30, " 40 by hand", 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// The best score is compared and saved only when a game ends. 500 would beat the best of 0, but
// starting over skips that end, so no score file appears.
TEST_F(SerpolinStart, AGameAbandonedForANewOneSavesNothing)
{
    newGame();
    game.score = 500;
    newGame();
    EXPECT_EQ(game.bestScore, 0);
    EXPECT_EQ(dataHome.scoreFileContent(), std::nullopt);
}

}  // namespace
