// Dorvex's rules as tables: bounces off the walls, the paddle and the bricks, what each brick
// kind takes, the items and their times, lives, speeds and points, and the keys and the mouse.
#include <functional>
#include <string>

#include "games/dorvex/tests/dorvex_fixture.h"
#include "platform/window.h"

namespace dorvex {
namespace {

using platform::keys::enter;
using platform::keys::escape;
using platform::keys::left;
using platform::keys::right;
using platform::keys::space;

constexpr double cos30 = 0.86602540378443865;
// Components of a direction 15 degrees off the horizontal, the flattest that a ball may keep after
// a wall. std::acos(-1.0) is pi.
const double cos15 = std::cos(15 * std::acos(-1.0) / 180);
const double sin15 = std::sin(15 * std::acos(-1.0) / 180);

// Column 5, row 4: x 271 to 319, y 188 to 208.
constexpr Brick target{5, 4, BrickKind::Normal, 1};

// Compares both components with a small tolerance, since the game gets them through sines, cosines
// and square roots. As the expected vectors have length 1, this also catches a bounce that changes
// the length.
void expectDirection(Vec2 got, Vec2 expected)
{
    EXPECT_NEAR(got.x, expected.x, 1e-9);
    EXPECT_NEAR(got.y, expected.y, 1e-9);
}

// One update from start along direction; expected is the direction afterwards. The time step
// belongs to the case because some contacts lie further away than one ordinary frame reaches.
struct BounceCase {
    const char* name;
    Vec2 start;
    Vec2 direction;
    double dt;
    Vec2 expected;
};

using DorvexWalls = DorvexTest;

TEST_F(DorvexWalls, TheBallComesOffEachWallMirrored)
{
    // At 380 px/s a frame covers 6.33 px, or 4.48 along each axis on a diagonal. The ball's 7 px
    // radius keeps its centre at x 27 or more, so from 30 it would reach 25.5 and has to bounce.
    // The last case comes in about 3 degrees off the horizontal: x is mirrored, y keeps its sign
    // and the angle is raised to 15 degrees.
    const BounceCase cases[] = {
        {"left", {30, 400}, unit(-1, -1), frameTime, unit(1, -1)},
        {"right", {610, 400}, unit(1, 1), frameTime, unit(-1, 1)},
        {"top", {300, 70}, unit(0.5, -1), frameTime, unit(0.5, 1)},
        {"the top left corner, both walls in one frame", {30, 70}, unit(-1, -1), frameTime, unit(1, 1)},
        {"the top right corner", {610, 70}, unit(1, -1), frameTime, unit(-1, 1)},
        {"a nearly level ball is steepened", {30, 400}, unit(-1, -0.05), frameTime, {cos15, -sin15}},
    };
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(c.name);
        setUp({}, c.start, c.direction);
        // Something breakable has to stand, or the update could take the level as cleared and
        // replace the ball under test. Both bricks are clear of the paths above.
        game.bricks = lone(target);
        game.update(c.dt);
        ASSERT_EQ(game.balls.size(), 1u);
        expectDirection(game.balls[0].direction, c.expected);
        // Turning the ball is not enough: it must also be back inside the walls at the end of the
        // frame.
        EXPECT_GE(game.balls[0].position.x, wallLeft + ballRadius - 1e-9);
        EXPECT_LE(game.balls[0].position.x, wallRight - ballRadius + 1e-9);
        EXPECT_GE(game.balls[0].position.y, wallTop + ballRadius - 1e-9);
    }
}

using DorvexPaddle = DorvexTest;

TEST_F(DorvexPaddle, TheBallLeavesByWhereItHitUpToSixtyDegreesAtTheEnds)
{
    struct Case {
        const char* name;
        Item size;  // Life leaves the width alone
        double offset;  // of the falling ball's centre from the paddle's
        double degrees;  // from the vertical, towards the right
    };
    // The angle is the offset divided by half the paddle's width, times 60, and no more than 60.
    // On the plain paddle 25 / 50 gives 30; on the wide one -37.5 / 75 gives -30; on the shrunk
    // one -35 / 35 gives -60. An offset of 55 would give 66 and is held at 60.
    const Case cases[] = {
        {"the centre", Item::Life, 0, 0},
        {"half way to the right end", Item::Life, 25, 30},
        {"the right end", Item::Life, 50, 60},
        {"the left end", Item::Life, -50, -60},
        {"the corner, beyond the end", Item::Life, 55, 60},
        {"a quarter of a wide paddle", Item::Wide, -37.5, -30},
        {"the end of a wide paddle", Item::Wide, 75, 60},
        {"the end of a shrunk one", Item::Shrink, -35, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ball given here is only a placeholder; the real one is set once the paddle has its
        // size and place.
        setUp({}, {0, 0}, {0, 1});
        game.bricks = lone(target);
        game.applyItem(c.size);
        // Comes after the item, so the centre is at 320 whatever the size change did to it.
        game.onMouseMove(320, 0);
        // 3 px short of touching, less than the 6.33 px of one frame, so the contact falls within
        // the single update.
        game.balls = {{{320 + c.offset, paddleTop - ballRadius - 3}, {0, 1}, false, 0}};
        game.update(frameTime);
        // Measured from the vertical, so the sine is the x part. The y axis points down, hence the
        // minus for a ball going up.
        const double a = c.degrees * std::acos(-1.0) / 180;
        expectDirection(game.balls[0].direction, {std::sin(a), -std::cos(a)});
        // The ball may touch the paddle but not overlap it, or the next frame could count a second
        // hit.
        EXPECT_GE(gapTo(game.balls[0].position, game.paddleBox()), ballRadius - 1e-9);
        EXPECT_LT(game.balls[0].position.y, paddleTop);
    }
}

TEST_F(DorvexPaddle, ItsSideOnlyTurnsTheBallAsideOnItsWayOut)
{
    setUp({}, {0, 0}, {0, 1});
    game.bricks = lone(target);
    game.onMouseMove(320, 0);
    // The paddle ends at 370, so the ball's rim starts 3 px clear of it and moves about 6.2 px to
    // the left. Its centre is below the paddle's top, which makes this a hit on the side.
    game.balls = {{{380, 668}, unit(-1, 0.2), false, 0}};
    game.update(frameTime);
    // Only x is turned round; the ball keeps falling and is not brought back into play.
    expectDirection(game.balls[0].direction, unit(1, 0.2));
}

TEST_F(DorvexPaddle, CatchHoldsTheBallWhereItLandedAndLaunchesItByThatPlace)
{
    setUp(lone(target), {0, 0}, {0, 1});
    game.onMouseMove(320, 0);
    game.applyItem(Item::Catch);
    // Lands 25 px right of the centre, half way to the end, and that offset is what heldOffset
    // must keep.
    game.balls = {{{345, paddleTop - ballRadius - 3}, {0, 1}, false, 0}};
    game.update(frameTime);
    ASSERT_TRUE(game.balls[0].held);
    EXPECT_DOUBLE_EQ(game.balls[0].heldOffset, 25);
    game.onMouseMove(200, 0);
    // A held ball is carried by its offset: 200 + 25 = 225.
    game.update(frameTime);
    EXPECT_DOUBLE_EQ(game.balls[0].position.x, 225);
    EXPECT_DOUBLE_EQ(game.balls[0].position.y, paddleTop - ballRadius);
    game.onKeyDown(space, false);
    EXPECT_FALSE(game.balls[0].held);
    // The launch uses the same rule as a bounce: 25 / 50 of 60 degrees is 30 degrees from the
    // vertical, so sin 30 = 0.5 to the right.
    expectDirection(game.balls[0].direction, {0.5, -cos30});
}

using DorvexBricks = DorvexTest;

TEST_F(DorvexBricks, FacesMirrorTheBallAndCornersTurnItAboutTheContactNormal)
{
    // A face mirrors one component; at a corner the normal runs from the corner to the ball's
    // centre. The head-on ball is 14.1 px from the corner (271, 208) and must travel 7.1 px to
    // touch it, more than a 60th of a second allows, hence the longer step. In the last case the
    // centre is 3.5 px right of the corner (319, 188), half the radius, so the normal leans 30
    // degrees from the vertical and turns the ball by twice that, to (cos30, -0.5).
    const BounceCase cases[] = {
        {"the bottom face", {295, 220}, {0, -1}, frameTime, {0, 1}},
        {"the top face", {295, 180}, {0, 1}, frameTime, {0, -1}},
        {"the left face", {262, 198}, unit(1, 0.3), frameTime, unit(-1, 0.3)},
        {"the right face", {328, 198}, unit(-1, -0.3), frameTime, unit(1, -0.3)},
        {"the bottom left corner head on", {261, 218}, unit(1, -1), 1.0 / 30, unit(-1, 1)},
        {"the top right corner off centre", {322.5, 170}, {0, 1}, 1.0 / 30, {cos30, -0.5}},
    };
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(lone(target), c.start, c.direction);
        game.update(c.dt);
        expectDirection(game.balls[0].direction, c.expected);
        // The brick left over is the one that lone() adds in the corner.
        EXPECT_EQ(game.bricks.size(), 1u) << "the brick breaks";
        EXPECT_EQ(game.score, normalPoints);
    }
}

TEST_F(DorvexBricks, AHardBrickCracksOnTheFirstHitAndBreaksOnTheSecond)
{
    setUp(lone({5, 4, BrickKind::Hard, 2}), {295, 220}, {0, -1});
    game.update(frameTime);
    ASSERT_EQ(game.bricks.size(), 2u);
    EXPECT_EQ(game.bricks[0].hitsLeft, 1);
    // The first hit earns nothing and leaves the speed as it was; points and speed come with the
    // break.
    EXPECT_EQ(game.score, 0);
    EXPECT_DOUBLE_EQ(game.ballSpeed, startSpeed);
    // The first bounce sent the ball downwards, so it is put back below the brick for the second
    // hit.
    game.balls[0] = {{295, 220}, {0, -1}, false, 0};
    game.update(frameTime);
    EXPECT_EQ(game.bricks.size(), 1u);
    EXPECT_EQ(game.score, hardPoints);
    EXPECT_DOUBLE_EQ(game.ballSpeed, startSpeed + speedPerBrick);
}

TEST_F(DorvexBricks, SteelNeverBreaksAndIsNotNeededToClearALevel)
{
    setUp({{5, 4, BrickKind::Steel, 1}, {8, 2, BrickKind::Normal, 1}}, {295, 220}, {0, -1});
    for (int hit = 0; hit < 5; ++hit) {
        // Put back before each hit, as the steel has turned it away.
        game.balls[0] = {{295, 220}, {0, -1}, false, 0};
        game.update(frameTime);
        expectDirection(game.balls[0].direction, {0, 1});
    }
    EXPECT_EQ(game.bricks.size(), 2u);
    EXPECT_EQ(game.score, 0);
    // The normal brick at column 8, row 2 is still there. Steel does not count, so that brick
    // alone keeps the level open.
    EXPECT_FALSE(game.levelCleared());

    // The last normal brick goes: the level is cleared with the steel still standing.
    game.balls[0] = {{445, 176}, {0, -1}, false, 0};
    // The ball starts 12 px below the last normal brick, whose bottom is at 164, and comes within
    // its 7 px radius during this frame.
    game.update(frameTime);
    // The same update that breaks the last brick goes on to the next level: it adds the level's
    // points to the brick's, replaces the wall, steel included, and leaves one held ball.
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(game.score, normalPoints + levelPoints);
    EXPECT_EQ(game.bricks.size(), levelBricks(2).size());
    ASSERT_EQ(game.balls.size(), 1u);
    EXPECT_TRUE(game.balls[0].held);
}

TEST_F(DorvexBricks, EveryLayoutCanBeClearedAndRepeatsAfterEight)
{
    for (int level = 1; level <= layoutCount; ++level) {
        SCOPED_TRACE(level);
        const std::vector<Brick> wall = levelBricks(level);
        // A layout of steel alone would count as cleared from the start.
        EXPECT_TRUE(std::any_of(wall.begin(), wall.end(), [](const Brick& b) { return b.kind != BrickKind::Steel; }));
        for (const Brick& b : wall) {
            EXPECT_LT(b.column, brickColumns);
            EXPECT_LT(b.row, maxBrickRows);
            // The hits a brick needs depend on its kind alone. Steel has 1 too, but does not use
            // it up.
            EXPECT_EQ(b.hitsLeft, b.kind == BrickKind::Hard ? 2 : 1);
        }
        const std::vector<Brick> again = levelBricks(level + layoutCount);
        ASSERT_EQ(again.size(), wall.size());
        // Packs column and row into one number, column 5 and row 4 into 504. Rows stay far below
        // 100, so two different places cannot give the same number.
        for (std::size_t i = 0; i < wall.size(); ++i) EXPECT_EQ(again[i].column * 100 + again[i].row, wall[i].column * 100 + wall[i].row);
    }
    // The wall spans the field between the side walls with a pixel to spare.
    EXPECT_DOUBLE_EQ(brickBox({0, 0, BrickKind::Normal, 1}).left, 21);
    // Columns are 50 px apart and bricks 48 wide: 21 + 11 * 50 + 48 = 619, a pixel short of the
    // right wall at 620, as on the left.
    EXPECT_DOUBLE_EQ(brickBox({11, 9, BrickKind::Normal, 1}).right, 619);
    // Rows are 22 px apart from y 100 on: 100 + 9 * 22 = 298.
    EXPECT_DOUBLE_EQ(brickBox({11, 9, BrickKind::Normal, 1}).top, 298);
}

TEST(DorvexSpeed, ALevelStartsTenPercentFasterWithEveryRoundOfLayoutsUpToTheCap)
{
    const struct {
        int level;
        // The factor is 1.1 to the power of the full rounds of eight levels already played. Level
        // 17 has two behind it, 380 * 1.21 = 459.8; level 49 has six, about 673. Level 57 would
        // have seven, about 740, and is held at 700.
        double speed;
    } cases[] = {{1, 380}, {8, 380}, {9, 418}, {16, 418}, {17, 459.8}, {49, 380 * 1.771561}, {57, 700}, {400, 700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_NEAR(levelStartSpeed(c.level), c.speed, 1e-9);
    }
}

TEST_F(DorvexBricks, EveryBrokenBrickSpeedsTheBallsUpToTheCap)
{
    const struct {
        double before, after;
    } cases[] = {{380, 385}, {694, 699}, {698, 700}, {700, 700}};
    // Each break adds 5 px/s, and the sum is cut at 700: 698 + 5 gives 700, not 703.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // The ball's rim starts 1 px below the brick, so at each of these speeds the hit comes
        // within one frame.
        setUp(lone(target), {295, 216}, {0, -1}, c.before);
        game.update(frameTime);
        EXPECT_DOUBLE_EQ(game.ballSpeed, c.after);
    }
}

using DorvexItems = DorvexTest;

// The paddle's catch: a capsule falling onto it from just above.
void catchCapsule(Dorvex& game, Item item)
{
    // Centred over the paddle with its lower edge 1 px above it, so a single frame is enough for
    // the catch. A capsule's x is its middle and its y its top.
    game.capsules.push_back({item, game.paddleX, paddleTop - capsuleHeight - 1});
    game.update(frameTime);
}

// Time passes with the ball held on the paddle, out of harm's way.
void waitOnPaddle(Dorvex& game, double seconds)
{
    // Holds every ball, extra ones included, so that none is lost while the time runs; a lost last
    // ball would end the items too.
    for (Ball& ball : game.balls) ball = {{game.paddleX, paddleTop - ballRadius}, {0, -1}, true, 0};
    // Steps of 0.05 s, rounded up to a whole step; 0.15 takes three. The small margin keeps
    // rounding in the sum from adding one step too many. With 0 seconds the balls are only put on
    // the paddle.
    for (double t = 0; t < seconds - 1e-9; t += longFrame) game.update(longFrame);
}

TEST_F(DorvexItems, EachCapsuleScoresAndDoesItsThingForItsTime)
{
    struct Case {
        const char* name;
        Item item;
        // Looks at the game's own state, so one loop can check both that the effect begins and
        // that it ends.
        std::function<bool(const Dorvex&)> inEffect;
        double duration;  // 0: for good
    };
    // SLOW is compared with a tolerance because its speed is a product. MULTI and LIFE are
    // counted, and like SLOW they have no time to run out.
    const Case cases[] = {
        {"WIDE", Item::Wide, [](const Dorvex& g) { return g.currentPaddleWidth() == wideWidth; }, wideDuration},
        {"SHRINK", Item::Shrink, [](const Dorvex& g) { return g.currentPaddleWidth() == shrinkWidth; }, shrinkDuration},
        {"CATCH", Item::Catch, [](const Dorvex& g) { return g.catchLeft > 0; }, catchDuration},
        {"LASER", Item::Laser, [](const Dorvex& g) { return g.laserLeft > 0; }, laserDuration},
        {"SLOW", Item::Slow, [](const Dorvex& g) { return std::abs(g.ballSpeed - startSpeed * slowFactor) < 1e-9; }, 0},
        {"MULTI", Item::Multi, [](const Dorvex& g) { return g.balls.size() == 3; }, 0},
        {"LIFE", Item::Life, [](const Dorvex& g) { return g.lives == startLives + 1; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(lone(target), {320, 400}, {0, -1});
        catchCapsule(game, c.item);
        EXPECT_TRUE(c.inEffect(game));
        EXPECT_EQ(game.score, capsulePoints);
        EXPECT_TRUE(game.capsules.empty());
        if (c.duration == 0) continue;
        // Stops 0.1 s before the end, then goes 0.05 s past it, so an item that ends too early
        // fails as surely as one that ends too late.
        waitOnPaddle(game, c.duration - 0.1);
        EXPECT_TRUE(c.inEffect(game));
        waitOnPaddle(game, 0.15);
        EXPECT_FALSE(c.inEffect(game));
        EXPECT_EQ(game.currentPaddleWidth(), paddleWidth);
    }
}

TEST_F(DorvexItems, WideAndShrinkEachRunTheirOwnTimeAndTheLastCaughtDecides)
{
    struct Step {
        // Counted from the start of the case, not from the previous step.
        double at;  // s into the case
        std::optional<Item> caught;
        double width;  // expected just after
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // WIDE lasts 20 s and SHRINK 12 s, and the time of the hidden one runs on. In the first case
    // SHRINK, caught at 5, ends at 17 and uncovers WIDE, which still has until 20. In the second
    // SHRINK runs out unseen at 12 and WIDE lasts until 25. Catching WIDE again at 10 sets its end
    // to 30; the rest of the first is not added.
    const Case cases[] = {
        {"shrink caught during wide",
         {{0, Item::Wide, 150}, {5, Item::Shrink, 70}, {16.9, {}, 70}, {17.1, {}, 150}, {20.1, {}, 100}}},
        {"wide caught during shrink",
         {{0, Item::Shrink, 70}, {5, Item::Wide, 150}, {12.1, {}, 150}, {24.9, {}, 150}, {25.1, {}, 100}}},
        {"wide caught again starts over", {{0, Item::Wide, 150}, {10, Item::Wide, 150}, {29.9, {}, 150}, {30.1, {}, 100}}},
        {"shrink back over wide", {{0, Item::Wide, 150}, {2, Item::Shrink, 70}, {3, Item::Wide, 150}, {14.1, {}, 150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(lone(target), {320, 400}, {0, -1});
        waitOnPaddle(game, 0);
        double now = 0;
        for (const Step& step : c.steps) {
            // Waits only for the difference to the last step, since the game's clock is not reset
            // within a case.
            waitOnPaddle(game, step.at - now);
            now = step.at;
            // Applied directly, without a falling capsule, so no extra frame shifts the times
            // above.
            if (step.caught) game.applyItem(*step.caught);
            EXPECT_EQ(game.currentPaddleWidth(), step.width) << "at " << step.at;
        }
    }
}

TEST_F(DorvexItems, ASizeChangeAtAWallKeepsThePaddleInside)
{
    setUp(lone(target), {320, 400}, {0, -1});
    game.onMouseMove(0, 0);
    // Half of the 100 px paddle from the wall at 20: the centre cannot go below 70.
    EXPECT_DOUBLE_EQ(game.paddleX, wallLeft + paddleWidth / 2);
    // At 150 px wide and centred on 70 the paddle would reach x -5, 25 px beyond the wall, so its
    // centre has to move to 95.
    game.applyItem(Item::Wide);
    EXPECT_DOUBLE_EQ(game.paddleBox().left, wallLeft);
}

TEST_F(DorvexItems, MultiAddsTwoBallsThirtyDegreesEitherSide)
{
    setUp(lone(target), {320, 400}, {0, -1});
    game.applyItem(Item::Multi);
    ASSERT_EQ(game.balls.size(), 3u);
    // The original ball stays first and the new ones follow, left then right. From straight up, 30
    // degrees either side gives sin 30 = 0.5 across.
    expectDirection(game.balls[1].direction, {-0.5, -cos30});
    expectDirection(game.balls[2].direction, {0.5, -cos30});
    for (const Ball& ball : game.balls) EXPECT_FALSE(ball.held);
}

TEST_F(DorvexItems, TheLaserFiresTwoShotsAPressThatBreakWhatIsAboveThem)
{
    // Bricks above both ends of the paddle at 320 (shots at 278 and 362), steel over one.
    setUp({{5, 4, BrickKind::Normal, 1}, {6, 4, BrickKind::Steel, 1}, {6, 0, BrickKind::Normal, 1}}, {100, 400}, {0, -1});
    // The paddle spans 270 to 370. The left shot at 278 meets column 5, x 271 to 319; the right
    // one at 362 meets column 6, x 321 to 369, where steel covers the normal brick in row 0. The
    // ball at x 100 flies up a column without bricks.
    game.onMouseMove(320, 0);
    game.fireLaser();
    EXPECT_TRUE(game.shots.empty()) << "no LASER, no shots";
    game.applyItem(Item::Laser);
    game.pressAction();
    game.pressAction();  // within the cooldown: nothing more
    EXPECT_EQ(game.shots.size(), 2u);
    // One second in all: time for both shots to end and for the cooldown to pass, while LASER
    // itself is still running.
    for (int frame = 0; frame < 20; ++frame) game.update(longFrame);
    EXPECT_TRUE(game.shots.empty());
    ASSERT_EQ(game.bricks.size(), 2u) << "the normal brick broke, the steel stopped the other shot";
    EXPECT_EQ(game.bricks[0].kind, BrickKind::Steel);
    // Points for one brick only, so the shot did not go through the steel to the brick behind it.
    EXPECT_EQ(game.score, normalPoints);
    game.pressAction();
    EXPECT_EQ(game.shots.size(), 2u) << "after the cooldown";
}

TEST_F(DorvexItems, AMissedCapsuleFallsAwayAndANormalBrickAloneDropsThem)
{
    setUp(lone(target), {320, 400}, {0, -1});
    game.onMouseMove(500, 0);
    // Well to the left of the paddle, which spans 450 to 550.
    game.capsules.push_back({Item::Wide, 200, 600});
    for (int frame = 0; frame < 20; ++frame) game.update(longFrame);
    EXPECT_TRUE(game.capsules.empty());
    EXPECT_EQ(game.currentPaddleWidth(), paddleWidth);

    // Neither hard nor steel bricks ever drop one; about one normal brick in seven does.
    int drops = 0;
    // The hard brick is given a single hit left, so it breaks at once like the normal one and only
    // the kind makes the difference.
    for (const BrickKind kind : {BrickKind::Hard, BrickKind::Normal}) {
        // newGame does not start the random numbers over, so the rounds differ from one another,
        // while the fixed seed makes the total the same on every run.
        for (int i = 0; i < 700; ++i) {
            setUp(lone({5, 4, kind, 1}), {295, 216}, {0, -1});
            game.update(frameTime);
            if (kind == BrickKind::Hard) {
                ASSERT_TRUE(game.capsules.empty());
            }
            // Each round breaks one brick and so adds 0 or 1. The hard rounds add nothing.
            drops += static_cast<int>(game.capsules.size());
        }
    }
    // One in seven of 700 is 100. The limits leave 30 either way, about three standard deviations.
    EXPECT_GT(drops, 70);
    EXPECT_LT(drops, 130);
}

using DorvexLives = DorvexTest;

TEST_F(DorvexLives, OnlyTheLastBallLostCostsALife)
{
    // Already below the 720 px window and falling, so the next frame loses it.
    setUp(lone(target), {320, 726}, {0, 1});
    game.balls.push_back({{320, 400}, {0, -1}, false, 0});
    game.applyItem(Item::Laser);
    game.update(frameTime);
    EXPECT_EQ(game.balls.size(), 1u);
    EXPECT_EQ(game.lives, startLives);
    EXPECT_GT(game.laserLeft, 0) << "items stay while a ball is in play";

    game.capsules.push_back({Item::Wide, 100, 300});
    // Any value other than the starting speed will do: it shows below that losing a life sets the
    // speed back.
    game.ballSpeed = 600;
    // Index 0 is now the surviving ball, because the lost one was removed from the list.
    game.balls[0] = {{100, 726}, {0, 1}, false, 0};
    game.update(frameTime);
    // The last ball costs one life, takes away falling capsules and running items, and leaves a
    // new ball waiting on the paddle.
    EXPECT_EQ(game.lives, startLives - 1);
    ASSERT_EQ(game.balls.size(), 1u);
    EXPECT_TRUE(game.balls[0].held);
    EXPECT_TRUE(game.capsules.empty());
    EXPECT_EQ(game.laserLeft, 0);
    EXPECT_DOUBLE_EQ(game.ballSpeed, startSpeed);
}

TEST_F(DorvexLives, NoLifeLeftEndsTheGameAndANewBestIsStored)
{
    const struct {
        const char* name;
        int stored;
        int score;
        bool newBest;
    } cases[] = {{"beaten", 120, 450, true}, {"not beaten", 900, 450, false}, {"equalled", 450, 450, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the game is built on the next line, which has to find this best score
        // when it starts.
        dataHome.writeScoreFile(std::to_string(c.stored) + "\r\n");
        game = Dorvex(testSeed);
        setUp(lone(target), {320, 726}, {0, 1});
        game.lives = 1;
        // Has to follow setUp, whose newGame puts the score back to 0.
        game.score = c.score;
        game.update(frameTime);
        EXPECT_EQ(game.state, PlayState::GameOver);
        EXPECT_EQ(game.lives, 0);
        // Only a higher score counts; 450 against a stored 450 is no new best and leaves the file
        // as it was.
        EXPECT_EQ(game.newBest, c.newBest);
        EXPECT_EQ(dataHome.scoreFileContent(), std::to_string(c.newBest ? c.score : c.stored) + "\r\n");
        // A further frame after the end must not take another life or leave the game-over screen.
        game.update(frameTime);
        EXPECT_EQ(game.state, PlayState::GameOver);
    }
}

using DorvexInput = DorvexTest;

TEST_F(DorvexInput, HeldKeysMoveThePaddleUntilReleasedAndRepeatsAddNothing)
{
    struct Case {
        const char* name;
        std::function<void(Dorvex&)> keys;
        double expected;  // paddle centre after 0.1 s from 320
    };
    // The keys move the paddle at 720 px/s, so 0.1 s is 72 px: 320 - 72 = 248 and 320 + 72 = 392.
    // Two held keys cancel out, and releasing one lets the other act again. A repeat moves nothing
    // by itself, so one that arrives after the release cannot start the paddle again.
    const Case cases[] = {
        {"left held", [](Dorvex& g) { g.onKeyDown(left, false); }, 248},
        {"right held", [](Dorvex& g) { g.onKeyDown(right, false); }, 392},
        {"both held", [](Dorvex& g) { g.onKeyDown(left, false), g.onKeyDown(right, false); }, 320},
        {"pressed and released", [](Dorvex& g) { g.onKeyDown(left, false), g.onKeyUp(left); }, 320},
        {"a lone repeat", [](Dorvex& g) { g.onKeyDown(right, true); }, 320},
        {"a repeat after the release", [](Dorvex& g) { g.onKeyDown(right, false), g.onKeyUp(right), g.onKeyDown(right, true); }, 320},
        {"one released of two", [](Dorvex& g) { g.onKeyDown(left, false), g.onKeyDown(right, false), g.onKeyUp(left); }, 392},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(lone(target), {320, 400}, {0, -1});
        game.onMouseMove(320, 0);
        c.keys(game);
        game.update(0.05);
        game.update(0.05);
        EXPECT_NEAR(game.paddleX, c.expected, 1e-9);
        // The game is shared by the cases, so the keys are let go here and none stays held into
        // the next one.
        game.onKeyUp(left);
        game.onKeyUp(right);
    }
}

TEST_F(DorvexInput, ThePaddleFollowsTheMouseInsideTheWallsWithTheWaitingBall)
{
    game.newGame();
    // The centre stays between 20 + 50 = 70 and 620 - 50 = 570; 69 and 571 are the first values
    // beyond those limits.
    const struct {
        int x;
        double expected;
    } cases[] = {{200, 200}, {0, 70}, {69, 70}, {571, 570}, {640, 570}, {320, 320}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        game.onMouseMove(c.x, 300);
        EXPECT_DOUBLE_EQ(game.paddleX, c.expected);
        // Checked before the update: the waiting ball moves with the mouse event itself, not a
        // frame later.
        EXPECT_DOUBLE_EQ(game.balls[0].position.x, c.expected);
        game.update(frameTime);
        EXPECT_DOUBLE_EQ(game.balls[0].position.y, paddleTop - ballRadius);
    }
    game.onKeyDown(right, false);
    // Three seconds at 720 px/s are 2160 px, far more than the 250 px to the limit.
    for (int frame = 0; frame < 60; ++frame) game.update(longFrame);
    EXPECT_DOUBLE_EQ(game.paddleX, 570) << "the keys stop at the wall too";
}

TEST_F(DorvexInput, SpaceEnterAndAClickLaunchTheWaitingBallUpAndRightAtSixtyDegrees)
{
    const std::function<void(Dorvex&)> presses[] = {
        [](Dorvex& g) { g.onKeyDown(space, false); },
        [](Dorvex& g) { g.onKeyDown(enter, false); },
        [](Dorvex& g) { g.onClick(320, 500); },
    };
    for (const auto& press : presses) {
        game.newGame();
        game.onMouseMove(320, 0);
        // Half a second passes with no press, and the ball must not launch by itself.
        game.update(0.5);
        EXPECT_TRUE(game.balls[0].held) << "it waits";
        press(game);
        ASSERT_FALSE(game.balls[0].held);
        // A new ball sits at the paddle's centre, where the bounce rule would send it straight up;
        // its launch leans 30 degrees to the right instead.
        expectDirection(game.balls[0].direction, {0.5, -cos30});
        game.update(0.1);
        // 0.1 s at 380 px/s is 38 px along the path, half of it sideways, so x becomes 339.
        EXPECT_NEAR(game.balls[0].position.x, 320 + 0.5 * 38, 1e-9);
    }
}

TEST_F(DorvexInput, TheStatesFollowTheCollectionsKeys)
{
    struct Case {
        const char* name;
        PlayState from;
        std::function<void(Dorvex&)> act;
        PlayState to;
    };
    // Space, Enter and a click start a game but leave a paused one paused; P and Esc work both
    // ways. R starts over from a pause and is ignored on the title. The second P of the held key
    // comes as a repeat and must not resume.
    const Case cases[] = {
        {"Space starts", PlayState::Title, [](Dorvex& g) { g.onKeyDown(space, false); }, PlayState::Playing},
        {"Enter starts", PlayState::Title, [](Dorvex& g) { g.onKeyDown(enter, false); }, PlayState::Playing},
        {"a click starts", PlayState::Title, [](Dorvex& g) { g.onClick(5, 5); }, PlayState::Playing},
        {"R does nothing on the title", PlayState::Title, [](Dorvex& g) { g.onKeyDown('R', false); }, PlayState::Title},
        {"P pauses", PlayState::Playing, [](Dorvex& g) { g.onKeyDown('P', false); }, PlayState::Paused},
        {"Esc pauses", PlayState::Playing, [](Dorvex& g) { g.onKeyDown(escape, false); }, PlayState::Paused},
        {"losing the window pauses", PlayState::Playing, [](Dorvex& g) { g.onDeactivate(); }, PlayState::Paused},
        {"P resumes", PlayState::Paused, [](Dorvex& g) { g.onKeyDown('P', false); }, PlayState::Playing},
        {"Esc resumes", PlayState::Paused, [](Dorvex& g) { g.onKeyDown(escape, false); }, PlayState::Playing},
        {"Space does not resume", PlayState::Paused, [](Dorvex& g) { g.onKeyDown(space, false); }, PlayState::Paused},
        {"a click does not resume", PlayState::Paused, [](Dorvex& g) { g.onClick(5, 5); }, PlayState::Paused},
        {"a held P does not toggle twice", PlayState::Playing,
         [](Dorvex& g) { g.onKeyDown('P', false), g.onKeyDown('P', true); }, PlayState::Paused},
        {"Enter plays again", PlayState::GameOver, [](Dorvex& g) { g.onKeyDown(enter, false); }, PlayState::Playing},
        {"R while paused", PlayState::Paused, [](Dorvex& g) { g.onKeyDown('R', false); }, PlayState::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = Dorvex(testSeed);
        // A game that is under way, paused or over has had a level set up; the title case keeps
        // the state of a newly built game.
        if (c.from != PlayState::Title) game.newGame();
        game.state = c.from;
        c.act(game);
        EXPECT_EQ(game.state, c.to);
    }
}

TEST_F(DorvexInput, APauseFreezesEverythingAndRStartsOver)
{
    setUp(lone(target), {320, 400}, {0, -1});
    // Score and level are moved away from their starting values, so that the checks after R prove
    // a reset.
    game.score = 700;
    game.level = 3;
    game.onKeyDown('P', false);
    // While paused the mouse and the passing of time are both ignored: paddle and ball must be
    // exactly where they were.
    game.onMouseMove(100, 0);
    game.update(0.05);
    EXPECT_DOUBLE_EQ(game.balls[0].position.y, 400);
    EXPECT_DOUBLE_EQ(game.paddleX, 320);
    game.onKeyDown('R', false);
    EXPECT_EQ(game.state, PlayState::Playing);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.lives, startLives);
    EXPECT_EQ(game.bricks.size(), levelBricks(1).size());
    // No score file was written before this, so an empty result means that R did not create one.
    EXPECT_FALSE(dataHome.scoreFileContent()) << "an abandoned game saves nothing";
}

}  // namespace
}  // namespace dorvex
