// Fizzarn's game object: the state of a game, the crosshair, the blast and the pause, and the
// frame step that runs the chain from one touch to the next.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/game.h"
#include "framework/random.h"
#include "games/fizzarn/fizzarn.h"

namespace fizzarn {

// The game object the program hands to runGame. Its state is public, for the drawing, the
// tests and the tools to read and to set up; only its own members change it in play.
class Fizzarn final : public gamecore::Game {
public:
    // Seeds the generator (tests pass a fixed seed), loads the best score and lays out the
    // title's bubbles.
    explicit Fizzarn(std::uint32_t seed = gamecore::randomSeed());

    void update(double dt) override;
    void draw(platform::Canvas& dc) override;
    void onKeyDown(std::uint64_t key, bool repeat) override;
    void onKeyUp(std::uint64_t key) override;
    void onClick(int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onDeactivate() override;

    gamecore::Random rng;
    FizzarnState state = FizzarnState::Title;
    Phase phase = Phase::aiming;
    std::vector<Bubble> bubbles;  // those not popped yet
    std::vector<Blast> blasts;    // those not faded yet, in the order they went off
    Vec2 crosshair{(fieldLeft + fieldRight) / 2, (fieldTop + fieldBottom) / 2};
    int level = 1;
    int tries = startTries;
    int popped = 0;              // bubbles popped in this try
    int deepest = 0;             // the chain's depth in this try
    bool cleared = false;        // the outcome of the try whose result shows
    double resultLeft = 0;       // s the result still shows
    int score = 0;               // of the current or the last game
    int best = 0;
    bool newBest = false;
    // The arrows held down now (left, up, right, down), from their key-downs to their key-ups.
    bool held[4] = {};

private:
    void newGame();
    // Lays out the level's bubbles for a fresh try.
    void newTry();

    // What the keys, the button and the pointer do, by state.
    void pressAction();
    void togglePause();
    void restart();
    void setOff(Vec2 at);

    // The pieces of the frame step in play: the crosshair follows the held arrows; the world
    // runs on from touch to touch for up to limit seconds, or until the chain's last blast
    // fades, and says how long it ran; a finished chain is judged; a shown result gives way.
    void moveCrosshair(double dt);
    double runWorld(double limit);
    // The bubble at index becomes a blast of the given depth in the chain.
    void popBubble(std::size_t index, int depth);
    void judgeTry();
    void endGame();
};

}  // namespace fizzarn
