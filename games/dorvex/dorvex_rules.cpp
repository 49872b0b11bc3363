// Dorvex's rules: construction and reset, input, and the frame step with the balls swept
// through the field, the laser, the capsules and their items.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "framework/best_score.h"
#include "framework/key_bindings.h"
#include "games/dorvex/dorvex.h"
#include "games/dorvex/dorvex_ball.h"
#include "games/dorvex/dorvex_levels.h"
#include "platform/window.h"

namespace dorvex {

namespace {

// The three walls as boxes reaching far beyond the field, so that their only faces a ball can
// touch are the inner ones and the top corners meet without a seam.
constexpr double farAway = 10000;
constexpr Box walls[] = {
    {-farAway, -farAway, wallLeft, farAway},
    {wallRight, -farAway, farAway, farAway},
    {-farAway, -farAway, farAway, wallTop},
};

// Whether a circle swept over the box of motion could touch box at all.
bool mayTouch(const Box& sweep, const Box& box)
{
    return sweep.left <= box.right && box.left <= sweep.right && sweep.top <= box.bottom && box.top <= sweep.bottom;
}

}  // namespace

// ---- construction and reset ----

// The title shows the first wall behind its panel.
Dorvex::Dorvex(std::uint32_t seed) : rng(seed), bricks(levelBricks(1)), best(gamecore::loadBest()) {}

void Dorvex::newGame()
{
    score = 0;
    lives = startLives;
    newBest = false;
    startLevel(1);
    state = PlayState::Playing;
}

void Dorvex::startLevel(int number)
{
    level = number;
    bricks = levelBricks(level);
    capsules.clear();
    shots.clear();
    wideLeft = shrinkLeft = catchLeft = laserLeft = laserReady = 0;
    serveBall();
}

void Dorvex::serveBall()
{
    balls.clear();
    ballSpeed = levelStartSpeed(level);
    setPaddleX(paddleX);
    const double angle = launchAngle * std::numbers::pi / 180;
    balls.push_back({{paddleX, paddleTop - ballRadius}, {std::cos(angle), -std::sin(angle)}, true, 0});
}

double Dorvex::currentPaddleWidth() const
{
    if (wideLeft > 0 && shrinkLeft > 0) return shrinkIsLatest ? shrinkWidth : wideWidth;
    if (wideLeft > 0) return wideWidth;
    if (shrinkLeft > 0) return shrinkWidth;
    return paddleWidth;
}

Box Dorvex::paddleBox() const
{
    const double half = currentPaddleWidth() / 2;
    return {paddleX - half, paddleTop, paddleX + half, paddleTop + paddleHeight};
}

bool Dorvex::levelCleared() const
{
    return std::none_of(bricks.begin(), bricks.end(),
                        [](const Brick& b) { return b.kind != BrickKind::Steel && b.hitsLeft > 0; });
}

// Held balls ride along at their offsets.
void Dorvex::setPaddleX(double x)
{
    const double half = currentPaddleWidth() / 2;
    paddleX = std::clamp(x, wallLeft + half, wallRight - half);
    for (Ball& ball : balls) {
        if (!ball.held) continue;
        ball.heldOffset = std::clamp(ball.heldOffset, -half, half);
        ball.position = {paddleX + ball.heldOffset, paddleTop - ballRadius};
    }
}

// ---- input ----

void Dorvex::onKeyDown(std::uint64_t key, bool repeat)
{
    // The paddle follows a held key until its release; key repeat adds nothing.
    if (repeat) return;
    if (key == platform::keys::left) leftHeld = true;
    if (key == platform::keys::right) rightHeld = true;
    static constexpr gamecore::KeyBinding<Dorvex> bindings[] = {
        {platform::keys::enter, &Dorvex::pressAction},  {platform::keys::space, &Dorvex::pressAction},
        {platform::keys::escape, &Dorvex::togglePause}, {'P', &Dorvex::togglePause},
        {'R', &Dorvex::restart},
    };
    gamecore::runKeyBinding(*this, bindings, key);
}

void Dorvex::onKeyUp(std::uint64_t key)
{
    if (key == platform::keys::left) leftHeld = false;
    if (key == platform::keys::right) rightHeld = false;
}

// The pointer is where the click is: the paddle goes there before the press acts.
void Dorvex::onClick(int x, int)
{
    if (state == PlayState::Playing) setPaddleX(x);
    pressAction();
}

void Dorvex::onMouseMove(int x, int)
{
    if (state == PlayState::Playing) setPaddleX(x);
}

void Dorvex::onDeactivate()
{
    if (state == PlayState::Playing) state = PlayState::Paused;
}

void Dorvex::pressAction()
{
    switch (state) {
    case PlayState::Title:
    case PlayState::GameOver:
        newGame();
        break;
    case PlayState::Playing:
        // A ball waiting on the paddle goes first; the laser fires only when none waits.
        if (std::any_of(balls.begin(), balls.end(), [](const Ball& b) { return b.held; })) {
            launchHeldBalls();
        } else {
            fireLaser();
        }
        break;
    case PlayState::Paused:
        break;
    }
}

void Dorvex::togglePause()
{
    if (state == PlayState::Playing) {
        state = PlayState::Paused;
    } else if (state == PlayState::Paused) {
        state = PlayState::Playing;
    }
}

// An abandoned game's score is neither compared with the best nor saved.
void Dorvex::restart()
{
    if (state != PlayState::Title) newGame();
}

void Dorvex::launchHeldBalls()
{
    for (Ball& ball : balls) ball.held = false;
}

void Dorvex::fireLaser()
{
    if (laserLeft <= 0 || laserReady > 0) return;
    const Box paddle = paddleBox();
    shots.push_back({paddle.left + shotInset, paddleTop});
    shots.push_back({paddle.right - shotInset, paddleTop});
    laserReady = laserCooldown;
    sounds.laser.play();
}

void Dorvex::applyItem(Item item)
{
    switch (item) {
    case Item::Wide:
        wideLeft = wideDuration;
        shrinkIsLatest = false;
        break;
    case Item::Shrink:
        shrinkLeft = shrinkDuration;
        shrinkIsLatest = true;
        break;
    case Item::Multi: {
        if (balls.empty()) break;
        const auto free = std::find_if(balls.begin(), balls.end(), [](const Ball& b) { return !b.held; });
        const Ball source = free != balls.end() ? *free : balls.front();
        for (const double turn : {-multiSpread, multiSpread}) {
            balls.push_back({source.position, steepen(rotate(source.direction, turn)), false, 0});
        }
        break;
    }
    case Item::Slow:
        ballSpeed *= slowFactor;
        break;
    case Item::Catch:
        catchLeft = catchDuration;
        break;
    case Item::Laser:
        laserLeft = laserDuration;
        break;
    case Item::Life:
        lives = std::min(lives + 1, maxLives);
        break;
    }
    // A change of width keeps the paddle inside the walls.
    setPaddleX(paddleX);
}

void Dorvex::endGame()
{
    state = PlayState::GameOver;
    sounds.gameOver.play();
    if (score > best) {
        best = score;
        newBest = true;
        gamecore::saveBest(score);
    }
}

// What the last ball had caught goes with it: capsules and shots on the way, and every item.
void Dorvex::loseLife()
{
    --lives;
    capsules.clear();
    shots.clear();
    wideLeft = shrinkLeft = catchLeft = laserLeft = laserReady = 0;
    if (lives <= 0) {
        lives = 0;
        endGame();
        return;
    }
    sounds.lifeLost.play();
    serveBall();
}

void Dorvex::hitBrick(std::size_t i)
{
    Brick& brick = bricks[i];
    if (brick.hitsLeft <= 0) return;
    if (brick.kind == BrickKind::Steel) {
        sounds.steel.play();
        return;
    }
    if (--brick.hitsLeft > 0) {
        sounds.crack.play();
        return;
    }
    sounds.brick.play();
    score += brick.kind == BrickKind::Hard ? hardPoints : normalPoints;
    ballSpeed = std::min(ballSpeed + speedPerBrick, maxSpeed);
    if (brick.kind != BrickKind::Normal) return;
    // The chance is drawn for every normal brick, the item only for a drop.
    if (gamecore::randomReal(rng, 0, 1) >= capsuleChance) return;
    // Six items weigh the same; LIFE is a quarter as likely as each of them.
    constexpr double lifeWeight = 0.25;
    const double pick = gamecore::randomReal(rng, 0, itemCount - 1 + lifeWeight);
    constexpr Item common[] = {Item::Wide, Item::Multi, Item::Slow, Item::Catch, Item::Laser, Item::Shrink};
    const int index = static_cast<int>(pick);
    const Item item = index < itemCount - 1 ? common[index] : Item::Life;
    const Box box = brickBox(brick);
    capsules.push_back({item, (box.left + box.right) / 2, box.top + (brickHeight - capsuleHeight) / 2});
}

// ---- the frame step ----

void Dorvex::update(double dt)
{
    clock += dt;
    if (state != PlayState::Playing) return;
    runTimers(dt);
    movePaddle(dt);
    for (Ball& ball : balls) moveBall(ball, dt);
    moveShots(dt);
    moveCapsules(dt);
    std::erase_if(bricks, [](const Brick& b) { return b.hitsLeft <= 0; });
    std::erase_if(balls, [](const Ball& b) { return b.position.y - ballRadius > canvasHeight; });
    if (state != PlayState::Playing) return;
    if (levelCleared()) {
        score += levelPoints;
        sounds.levelCleared.play();
        startLevel(level + 1);
    } else if (balls.empty()) {
        loseLife();
    }
}

void Dorvex::runTimers(double dt)
{
    const double widthBefore = currentPaddleWidth();
    for (double* left : {&wideLeft, &shrinkLeft, &catchLeft, &laserLeft, &laserReady}) {
        *left = std::max(0.0, *left - dt);
    }
    if (currentPaddleWidth() != widthBefore) setPaddleX(paddleX);
    // A ball caught and still held when CATCH runs out waits on for the launch.
}

void Dorvex::movePaddle(double dt)
{
    const int way = (rightHeld ? 1 : 0) - (leftHeld ? 1 : 0);
    if (way != 0) setPaddleX(paddleX + way * paddleKeySpeed * dt);
}

// The ball travels its whole frame's distance, touch after touch: to the first contact with a
// wall, a brick or the paddle, off it, and on with the rest of the distance.
void Dorvex::moveBall(Ball& ball, double dt)
{
    if (ball.held) return;
    double distance = ballSpeed * dt;
    for (int touch = 0; touch < maxTouchesPerStep && distance > 0; ++touch) {
        const Vec2 motion{ball.direction.x * distance, ball.direction.y * distance};
        const Vec2 end{ball.position.x + motion.x, ball.position.y + motion.y};
        const Box sweep{std::min(ball.position.x, end.x) - ballRadius, std::min(ball.position.y, end.y) - ballRadius,
                        std::max(ball.position.x, end.x) + ballRadius, std::max(ball.position.y, end.y) + ballRadius};
        enum class Hit { Wall, Brick, Paddle };
        std::optional<gamecore::Contact> first;
        Hit what = Hit::Wall;
        std::size_t which = 0;
        const auto offer = [&](const Box& box, Hit kind, std::size_t index) {
            if (!mayTouch(sweep, box)) return;
            const auto contact = gamecore::sweepCircleBox(ball.position, motion, ballRadius, box);
            if (contact && (!first || contact->time < first->time)) {
                first = contact;
                what = kind;
                which = index;
            }
        };
        for (const Box& wall : walls) offer(wall, Hit::Wall, 0);
        for (std::size_t i = 0; i < bricks.size(); ++i) {
            if (bricks[i].hitsLeft > 0) offer(brickBox(bricks[i]), Hit::Brick, i);
        }
        offer(paddleBox(), Hit::Paddle, 0);
        if (!first) {
            ball.position = end;
            return;
        }
        ball.position = {ball.position.x + motion.x * first->time, ball.position.y + motion.y * first->time};
        distance *= 1 - first->time;
        if (what == Hit::Paddle) {
            touchPaddle(ball, first->normal);
            if (ball.held) return;
            continue;
        }
        if (what == Hit::Brick) hitBrick(which);
        ball.direction = steepen(gamecore::reflect(ball.direction, first->normal));
    }
}

// The top face and its corners send the ball up by where it hit, or hold it with CATCH; a side
// face below the top only turns it aside, on its way out.
void Dorvex::touchPaddle(Ball& ball, Vec2 normal)
{
    if (normal.y >= 0) {
        ball.direction = gamecore::reflect(ball.direction, normal);
        return;
    }
    ball.direction = paddleBounce(ball.position.x, paddleX, currentPaddleWidth());
    sounds.paddle.play();
    if (catchLeft > 0) {
        ball.held = true;
        ball.heldOffset = ball.position.x - paddleX;
        setPaddleX(paddleX);
    }
}

// A shot is a point on its way up: it takes the first brick whose bottom face its tip crosses
// this frame, or the top wall.
void Dorvex::moveShots(double dt)
{
    const double travel = shotSpeed * dt;
    for (Shot& shot : shots) {
        const double to = shot.y - travel;
        std::optional<std::size_t> target;
        double targetBottom = -std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < bricks.size(); ++i) {
            if (bricks[i].hitsLeft <= 0) continue;
            const Box box = brickBox(bricks[i]);
            if (shot.x < box.left || shot.x > box.right || box.bottom > shot.y || box.bottom < to) continue;
            if (box.bottom > targetBottom) {
                target = i;
                targetBottom = box.bottom;
            }
        }
        if (target) {
            hitBrick(*target);
            shot.y = -farAway;  // spent
        } else {
            shot.y = to;
        }
    }
    std::erase_if(shots, [](const Shot& s) { return s.y < wallTop; });
}

// A capsule is caught when its box meets the paddle's anywhere along this frame's fall.
void Dorvex::moveCapsules(double dt)
{
    const Box paddle = paddleBox();
    const double fall = capsuleSpeed * dt;
    for (Capsule& capsule : capsules) {
        const double from = capsule.y;
        capsule.y += fall;
        const bool across = capsule.x + capsuleWidth / 2 >= paddle.left && capsule.x - capsuleWidth / 2 <= paddle.right;
        if (across && capsule.y + capsuleHeight >= paddle.top && from <= paddle.bottom) {
            score += capsulePoints;
            sounds.capsule.play();
            applyItem(capsule.item);
            capsule.y = farAway;  // caught
        }
    }
    std::erase_if(capsules, [](const Capsule& c) { return c.y > canvasHeight; });
}

}  // namespace dorvex
