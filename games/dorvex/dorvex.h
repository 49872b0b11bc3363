// Dorvex, the brick breaker with items: its constants, records and the game object.
//
// The state is public: the program, its tests and its tools set up walls of bricks, balls and
// capsules directly and read what the rules made of them.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/drawing.h"
#include "framework/game.h"
#include "framework/random.h"
#include "framework/circle_box_contact.h"
#include "games/dorvex/dorvex_sounds.h"
#include "platform/canvas.h"

namespace dorvex {

using gamecore::Box;
using gamecore::Vec2;

// The window, in client pixels (x to the right, y down).
constexpr int canvasWidth = 640;
constexpr int canvasHeight = 720;

// The field: the inner faces of the three walls; below the paddle it is open.
constexpr double wallLeft = 20;
constexpr double wallRight = 620;
constexpr double wallTop = 60;  // the HUD lies above it

// The wall of bricks: 12 columns with 2 px gaps, which leave 1 px beside each side wall.
constexpr int brickColumns = 12;
constexpr int maxBrickRows = 10;
constexpr double brickWidth = 48;
constexpr double brickHeight = 20;
constexpr double brickGap = 2;
constexpr double bricksLeft = wallLeft + brickGap / 2;
constexpr double bricksTop = 100;

// The paddle: its top edge is fixed; the width changes with WIDE and SHRINK.
constexpr double paddleTop = 660;
constexpr double paddleHeight = 14;
constexpr double paddleWidth = 100;
constexpr double wideWidth = 150;
constexpr double shrinkWidth = 70;
constexpr double paddleKeySpeed = 720;  // px/s while Left or Right is held

// The ball. Its speed is shared by every ball in play; a level starts at the speed of its round
// of eight layouts, and every broken brick adds to it up to the cap.
constexpr double ballRadius = 7;
constexpr double startSpeed = 380;        // px/s, the first round
constexpr double speedPerBrick = 5;       // px/s
constexpr double maxSpeed = 700;          // px/s
constexpr double roundSpeedFactor = 1.1;  // each repeat of the eight layouts
constexpr int layoutCount = 8;
constexpr double launchAngle = 60;       // degrees above the horizontal, to the right
constexpr double maxPaddleAngle = 60;    // degrees from the vertical, at either end of the paddle
// A ball that leaves a wall or a brick flatter than this (degrees from the horizontal) is
// steepened to it: a nearly level ball would cross the field for ever between the side walls.
constexpr double minFlatAngle = 15;
// A frame's motion is followed through at most this many touches; what is left of it after
// that is dropped, so the ball stays where it last touched rather than passing anything.
constexpr int maxTouchesPerStep = 16;

// Capsules: one in seven broken normal bricks drops one, falling at 180 px/s.
constexpr double capsuleChance = 1.0 / 7;
constexpr double capsuleSpeed = 180;
constexpr double capsuleWidth = 40;
constexpr double capsuleHeight = 16;

// What the capsules do, and for how long (s).
constexpr double wideDuration = 20;
constexpr double shrinkDuration = 12;
constexpr double catchDuration = 15;
constexpr double laserDuration = 12;
constexpr double slowFactor = 0.7;
constexpr double multiSpread = 30;  // degrees either side of the ball the two new ones leave at

// The laser: two shots from the paddle's ends per press, a pair at most this often.
constexpr double shotSpeed = 900;      // px/s
constexpr double shotLength = 12;
constexpr double shotInset = 8;        // from each end of the paddle
constexpr double laserCooldown = 0.25;  // s

// Points and lives.
constexpr int normalPoints = 50;
constexpr int hardPoints = 100;
constexpr int capsulePoints = 100;
constexpr int levelPoints = 1000;
constexpr int startLives = 3;
constexpr int maxLives = 9;  // what LIFE can bring the count to; the HUD shows one digit

enum class BrickKind : std::int32_t { Normal = 0, Hard = 1, Steel = 2 };

struct Brick {
    int column = 0;
    int row = 0;
    BrickKind kind = BrickKind::Normal;
    int hitsLeft = 1;  // 0 once broken; steel keeps its 1
};

// Every item a capsule brings; LIFE is the rare one.
enum class Item : std::int32_t { Wide = 0, Multi = 1, Slow = 2, Catch = 3, Laser = 4, Life = 5, Shrink = 6 };
constexpr int itemCount = 7;

struct Ball {
    Vec2 position;     // centre
    Vec2 direction;    // unit vector of travel; for a held ball, the way it will be launched
    bool held = true;  // waits on the paddle until launched
    double heldOffset = 0;  // centre x minus the paddle's centre while held
};

struct Capsule {
    Item item = Item::Wide;
    double x = 0;  // centre
    double y = 0;  // top edge
};

struct Shot {
    double x = 0;
    double y = 0;  // the tip, its top end
};

enum class PlayState : std::int32_t { Title = 0, Playing = 1, Paused = 2, GameOver = 3 };

// The game object the program hands to runGame.
class Dorvex final : public gamecore::Game {
public:
    // Seeds the generator (tests pass a fixed seed) and loads the best score.
    explicit Dorvex(std::uint32_t seed = gamecore::randomSeed());
    ~Dorvex() override = default;

    void update(double dt) override;
    void draw(platform::Canvas& dc) override;
    void onKeyDown(std::uint64_t key, bool repeat) override;
    void onKeyUp(std::uint64_t key) override;
    void onClick(int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onDeactivate() override;

    // Empties the field and starts level 1 with three lives: Enter, Space or a click on the
    // title and game-over screens, and R.
    void newGame();
    // Puts level's wall up with one ball on the paddle and no item running; score and lives
    // carry over. Called by newGame and when a wall is cleared.
    void startLevel(int level);

    // The paddle's width now: WIDE and SHRINK each last their own time, and while both run the
    // one caught last decides.
    double currentPaddleWidth() const;
    // The paddle's box at its current width, for the ball, the capsules and the drawing.
    Box paddleBox() const;
    // Whether only steel is left; the frame step asks after the balls and shots have moved.
    bool levelCleared() const;

    gamecore::Random rng;
    DorvexSounds sounds;
    PlayState state = PlayState::Title;
    std::vector<Brick> bricks;  // broken ones are removed at the end of each frame step
    std::vector<Ball> balls;
    std::vector<Capsule> capsules;
    std::vector<Shot> shots;
    double paddleX = (wallLeft + wallRight) / 2;  // centre
    double ballSpeed = startSpeed;
    double wideLeft = 0;    // s of WIDE still to run
    double shrinkLeft = 0;
    double catchLeft = 0;
    double laserLeft = 0;
    double laserReady = 0;  // s until the next pair may be fired
    bool shrinkIsLatest = false;  // of WIDE and SHRINK, SHRINK was caught last
    bool leftHeld = false;
    bool rightHeld = false;
    double clock = 0;  // seconds since start-up; runs on while paused
    int level = 1;
    int lives = startLives;
    int score = 0;  // of the current or the last game
    int best = 0;
    bool newBest = false;

    // What the keys, the button and the capsules do; the tests and tools call them too.
    // Space, Enter or a click: start a game, launch the balls waiting on the paddle, or else
    // fire the laser.
    void pressAction();
    // P or Esc: Playing to Paused and back.
    void togglePause();
    // R: a new game, from anywhere but the title.
    void restart();
    void launchHeldBalls();
    // Two shots from the paddle's ends, while LASER runs and its cooldown is over.
    void fireLaser();
    // What a caught capsule brings; its points are the caller's.
    void applyItem(Item item);

private:
    // The only ball, waiting on the paddle to be launched up and to the right, at the level's
    // start speed: at the start of a level and after a lost life.
    void serveBall();
    // The end of a run: the best is saved when beaten.
    void endGame();
    // The last ball was lost: a life goes, and with one left a new ball waits on the paddle.
    void loseLife();
    // One hit on bricks[i]: breaking it scores, speeds the balls and may drop a capsule.
    void hitBrick(std::size_t i);
    // Moves the paddle's centre to x, kept inside the walls, with the balls it holds.
    void setPaddleX(double x);

    // The pieces of the frame step, in the order update calls them.
    void runTimers(double dt);
    void movePaddle(double dt);
    void moveBall(Ball& ball, double dt);
    void touchPaddle(Ball& ball, Vec2 normal);
    void moveShots(double dt);
    void moveCapsules(double dt);

    // The pieces of the frame, in the order draw paints them. The rows the banner will cover
    // whole (an empty range in play) are left out of the field and the bricks.
    gamecore::PanelRows bannerRows() const;
    void drawField(platform::Canvas& dc, gamecore::PanelRows banner) const;
    void drawBricks(platform::Canvas& dc, gamecore::PanelRows banner) const;
    void drawCapsules(platform::Canvas& dc) const;
    void drawShots(platform::Canvas& dc) const;
    void drawPaddle(platform::Canvas& dc) const;
    void drawBalls(platform::Canvas& dc) const;
    void drawHud(platform::Canvas& dc) const;
    void drawHelp(platform::Canvas& dc) const;
    void drawPanel(platform::Canvas& dc) const;
};

}  // namespace dorvex
