// Talvoro, the block stacker: its constants, records and the game class.
//
// Everything here lives in an unnamed namespace: the class belongs to the program alone.
// talvoro_game.h brings in the member definitions; only main.cpp and the game's own tests and
// tools include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/drawing.h"
#include "framework/game.h"
#include "framework/random.h"
#include "games/talvoro/talvoro_sounds.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace {

using platform::Color;

// The window, in client pixels (x to the right, y down). The world differs from the screen only
// vertically: screen y = world y + cameraY.
constexpr int canvasWidth = 480;
constexpr int canvasHeight = 700;
constexpr double groundY = 610;      // world y of the ground line, the base block's bottom edge
constexpr double blockHeight = 26;   // every level, the slider and every falling piece

// The blocks.
constexpr double fullWidth = 220;    // the base, the first slider, and the widest a block grows
constexpr double baseX = (canvasWidth - fullWidth) / 2;
constexpr double perfectTolerance = 5;  // a drop at most this far off snaps onto the block below
constexpr int widenFromStreak = 3;      // the PERFECT in a row from which blocks grow again
constexpr double maxGrowth = 10;        // px per PERFECT, shared equally by both sides

// The slider turns round when this share of its width hangs beyond an edge of the window.
constexpr double overhangShare = 0.3;
constexpr double startSlideSpeed = 190;  // px/s
constexpr double slideSpeedGain = 7;     // px/s per placed block
constexpr double maxSlideSpeed = 560;    // reached with the 53rd placed block

// Once the tower is tall enough the camera keeps the slider's top edge at this screen row.
constexpr double sliderScreenY = 230;
constexpr double cameraEaseRate = 6;  // per second

// What falls, rises and fades.
constexpr double pieceGravity = 1400;    // px/s²
constexpr double missDrift = 60;         // px/s: a missed block tumbles on the way it went
constexpr double trimDrift = 50;         // px/s: an overhang moves off to its own side
constexpr double pieceRemovalY = canvasHeight + 50;  // screen y of the top edge past which a piece goes
constexpr double floatRiseSpeed = 40;    // px/s
constexpr double floatLife = 1.2;        // s
constexpr double floatTextLift = 10;     // a PERFECT's text starts this far above the slider's top
constexpr double flashFadeRate = 2.5;    // per second: a flash lasts 0.4 s
constexpr Color perfectTextColor = platform::rgb(255, 250, 200);

// Block colours: bright pastels stepping round the hue circle, one colour every 40 levels again.
constexpr double hueStep = 9;  // degrees per level
constexpr double blockSaturation = 0.55;
constexpr double blockValue = 0.95;

// One tower level.
struct Block {
    double x = 0;  // left edge
    double width = 0;
    Color color = 0;
};

// A cut-off overhang or a missed block on its way down, blockHeight high like every block.
struct FallingPiece {
    double x = 0;  // left edge
    double y = 0;  // top edge, world
    double width = 0;
    double vx = 0;  // px/s
    double vy = 0;  // px/s, positive downwards
    Color color = 0;
};

// A text that rises and fades.
struct FloatText {
    std::string text;  // UTF-8
    double x = 0;      // centre
    double y = 0;      // centre, world
    double age = 0;    // seconds since it appeared
    Color color = 0;
};

enum class StackState : std::int32_t { Title = 0, Playing = 1, Paused = 2, GameOver = 3 };

// The game object the program hands to runGame. Its state is public: nothing outside the
// program can see the class, and its tests set up towers and read the state directly. Once the
// first game has begun the tower always holds the base, and slideWidth is the top block's width.
class Talvoro final : public gamecore::Game {
public:
    // Seeds the generator (tests pass a fixed seed) and loads the best score.
    explicit Talvoro(std::uint32_t seed = gamecore::randomSeed());
    ~Talvoro() override = default;

    void update(double dt) override;
    void draw(platform::Canvas& dc) override;
    void onKeyDown(std::uint64_t key, bool repeat) override;
    void onClick(int x, int y) override;
    void onDeactivate() override;

    gamecore::Random rng;
    TalvoroSounds sounds;
    StackState state = StackState::Title;
    std::vector<Block> tower;  // base first, top last
    std::vector<FallingPiece> pieces;
    std::vector<FloatText> floatTexts;
    double slideX = 0;  // left edge of the sliding block
    double slideWidth = fullWidth;
    double slideDir = +1;  // +1 sliding right, -1 sliding left
    double slideSpeed = startSlideSpeed;
    Color slideColor = platform::rgb(255, 255, 255);
    double cameraY = 0;
    double cameraTarget = 0;  // what cameraY eases towards
    double hueBase = 0;       // hue of the base block, degrees
    double clock = 0;         // seconds since start-up; runs on while paused
    double perfectFlash = 0;  // 1 right after a PERFECT, fading to 0
    int score = 0;            // of the current or the last game
    int best = 0;
    int streak = 0;  // PERFECT drops in a row
    bool newBest = false;

private:
    // The tests reach the private steps below through their fixture.
    friend class TalvoroTest;

    // Empties the scene and starts a game on a fresh base; the clock and the flash carry over.
    void newGame();
    // Puts the next block of the given width in motion at the side its level comes from, and
    // aims the camera at it.
    void spawnSlider(double width);
    // Drops the sliding block where the last update left it: trims it, or snaps it on with a
    // PERFECT, or misses and ends the game.
    void dropBlock();
    // The colour of tower level index (the base is 0).
    Color blockColor(int index) const;

    // What the keys and the button do, by state.
    void pressAction();
    void togglePause();
    void restart();

    // The outcomes of a drop on the block top whose top edge is at world y: the block placed
    // on the tower, or the end of the game.
    Block placePerfect(const Block& top, double y);
    Block trim(const Block& top, double y, double left, double overlap);
    void miss(double y);

    // The pieces of the frame step, in the order update calls them.
    void movePieces(double dt);
    void ageFloatTexts(double dt);
    void slide(double dt);

    // The pieces of the frame, in the order draw paints them.
    struct Sky {
        Color top;     // at the top edge of the window
        Color bottom;  // at the bottom edge
    };
    Sky skyColors() const;
    gamecore::PanelRows bannerRows() const;
    void drawSky(platform::Canvas& dc, const Sky& sky, gamecore::PanelRows banner) const;
    void drawStars(platform::Canvas& dc, const Sky& sky) const;
    void drawClouds(platform::Canvas& dc, const Sky& sky) const;
    void drawGround(platform::Canvas& dc) const;
    void drawTower(platform::Canvas& dc, gamecore::PanelRows banner) const;
    void drawPerfectOutline(platform::Canvas& dc, const Sky& sky) const;
    void drawPieces(platform::Canvas& dc) const;
    void drawFloatTexts(platform::Canvas& dc, const Sky& sky) const;
    void drawDisplay(platform::Canvas& dc) const;
    void drawPanel(platform::Canvas& dc) const;
    // One block, blockHeight high, with its left edge at x and its top edge at screen row y.
    void drawBlock(platform::Canvas& dc, double x, double y, double width, Color color) const;
};

// World y of the top edge of tower level i.
constexpr double levelTop(std::size_t i) { return groundY - static_cast<double>(i + 1) * blockHeight; }

}  // namespace
