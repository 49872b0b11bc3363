// Zentrop, the gravity-flip runner: its constants, records and the game class.
//
// Everything here lives in an unnamed namespace: the class belongs to the program alone.
// zentrop_game.h brings in the member definitions; only main.cpp and the game's own tests and
// tools include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "framework/game.h"
#include "framework/random.h"
#include "games/zentrop/zentrop_sounds.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace {

using platform::Color;

// The window and the corridor, in client pixels (x to the right, y down).
constexpr int canvasWidth = 780;
constexpr int canvasHeight = 440;
constexpr double ceilingSurface = 80;  // the ceiling band covers y 0 to 80
constexpr double floorSurface = 400;   // the floor band covers y 400 to 440

// The square: a fixed column, playerY is its top edge.
constexpr double playerX = 160;
constexpr double playerSize = 26;
constexpr double playerCentreX = playerX + playerSize / 2;
constexpr double restOnFloorY = floorSurface - playerSize;
constexpr double restOnCeilingY = ceilingSurface;
// The crash test uses the square shrunk by this much on every side, so grazes are forgiven.
constexpr double hitInset = 4;

// The course.
constexpr double spawnX = 800;     // new spikes appear 20 px beyond the right edge
constexpr double removalX = -20;   // and go once they are 20 px beyond the left one
constexpr double firstSpikeDistance = 150;
constexpr double pixelsPerMetre = 10;
constexpr double coinSpacing = 32;
constexpr double coinReach = 22;   // a coin is collected when its centre is closer than this
constexpr int coinValue = 25;

// Motion.
constexpr double startSpeed = 300;   // px/s
constexpr double maxSpeed = 650;
constexpr double speedGain = 7;      // px/s per second of play
constexpr double titleScrollSpeed = 120;
constexpr double gravity = 2900;     // px/s²
constexpr double flipSpeed = 120;    // the push off the surface at a flip, px/s
constexpr double tiltRate = 12;      // per second
constexpr double particleGravity = 600;
constexpr double pi = 3.141592653589793;

// Timing, in seconds of game time.
constexpr double flipBuffer = 0.12;    // how long a press in the air is remembered
constexpr double restartDelay = 0.4;   // presses this soon after a crash are not taken

constexpr int starCount = 90;
constexpr double starParallax = 0.3;
constexpr std::size_t trailLength = 12;
constexpr double trackMarkPeriod = 40;  // scrollPhase wraps at the spacing of the track marks
constexpr int crashParticleCount = 40;
constexpr int coinBurstCount = 8;
constexpr double coinBurstSpeed = 120;
constexpr double coinBurstLife = 0.35;
constexpr Color crashSparkOdd = platform::rgb(120, 230, 255);
constexpr Color crashSparkEven = platform::rgb(255, 90, 140);
constexpr Color coinSparkColor = platform::rgb(255, 220, 80);

struct Spike {
    double x = 0;       // left edge
    double width = 0;
    double height = 0;  // how far it reaches into the corridor from its surface
    bool onCeiling = false;
};

struct Coin {
    double x = 0;  // centre
    double y = 0;
    bool taken = false;
};

struct Particle {
    double x = 0;
    double y = 0;
    double vx = 0;  // px/s
    double vy = 0;
    double life = 0;  // seconds left
    Color color = 0;
};

struct Star {
    double x = 0;
    double y = 0;
    double depth = 0;  // in [0.1, 1): parallax factor, size and brightness
};

struct TrailPoint {
    double x = 0;
    double y = 0;
};

enum class RunState { Title = 0, Playing = 1, Paused = 2, Crashed = 3 };

// The game object the program hands to runGame. Its state is public: nothing outside the
// program can see the class, and its tests set up courses and read the state directly.
class Zentrop final : public gamecore::Game {
public:
    // Seeds the generator (tests pass a fixed seed), loads the best score and scatters the stars.
    explicit Zentrop(std::uint32_t seed = gamecore::randomSeed());
    ~Zentrop() override = default;

    void update(double dt) override;
    void draw(platform::Canvas& dc) override;
    void onKeyDown(std::uint64_t key, bool repeat) override;
    void onClick(int x, int y) override;
    void onDeactivate() override;

    // The one button: starts, flips or restarts depending on the state.
    void pressAction();
    // Resets the course and the square for a new run; the stars, the clock and a pending flip
    // request carry over.
    void startRun();
    // Appends one spike, perhaps a row of coins across from it, and sets the next countdown.
    void spawnSpike();
    // The distance in whole metres and the score of the current run.
    int metres() const;
    int runScore() const;

    gamecore::Random rng;
    ZentropSounds sounds;
    RunState state = RunState::Title;
    std::vector<Spike> spikes;  // spawn order, which is also left-to-right order
    std::vector<Coin> coins;
    std::vector<Particle> particles;
    std::vector<Star> stars;
    std::deque<TrailPoint> trail;  // newest first
    double playerY = restOnFloorY;
    double velocityY = 0;  // px/s, positive downwards
    double tilt = 0;       // radians: eases to 0 with gravity down, to pi with gravity up
    std::int32_t gravityDir = +1;  // +1 towards the floor, -1 towards the ceiling
    bool onGround = true;
    bool lastSpikeOnCeiling = true;
    bool newBest = false;
    double speed = startSpeed;
    double distance = 0;        // px scrolled in this run
    double spawnCountdown = 0;  // px of scrolling before the next spike
    double flipRequest = 0;     // seconds left on a press made in the air
    double clock = 0;           // game time; stands still while paused
    double crashTime = 0;
    double scrollPhase = 0;
    std::int32_t coinCount = 0;
    std::int32_t best = 0;

private:
    void togglePause();
    void restart();
    void flip();

    // The pieces of the frame step, in the order update calls them.
    double backgroundSpeed() const;
    void driftStars(double backgroundSpeed, double dt);
    void moveParticles(double dt);
    void movePlayer(double dt);
    bool land();
    void easeTilt(double dt);
    void recordTrail();
    void scrollCourse(double dt);
    void countDownToSpawn(double dt);
    bool hitsSpike(const Spike& spike) const;
    void crash();
    void collectCoins();
    void burstCoin(const Coin& coin);

    // The pieces of the frame, in the order draw paints them.
    Color accentColor() const;
    void drawSky(platform::Canvas& dc) const;
    void drawStars(platform::Canvas& dc) const;
    void drawTrackMarks(platform::Canvas& dc, Color accent) const;
    void drawSpikes(platform::Canvas& dc) const;
    void drawCoins(platform::Canvas& dc) const;
    void drawTrail(platform::Canvas& dc, Color accent) const;
    void drawPlayer(platform::Canvas& dc, Color color) const;
    void drawParticles(platform::Canvas& dc) const;
    void drawDisplay(platform::Canvas& dc) const;
    void drawPanel(platform::Canvas& dc, Color accent) const;
};

}  // namespace
