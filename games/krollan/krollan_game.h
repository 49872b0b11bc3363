// Krollan's game object: the state of a run, the keys and the mouse, the frame step, and the
// frame it draws (krollan_drawing.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/game.h"
#include "framework/random.h"
#include "games/krollan/krollan.h"
#include "games/krollan/krollan_sounds.h"
#include "platform/canvas.h"

namespace krollan {

// The game object the program hands to runGame. Its state is public so that the tests, the
// screenshot tool and the benchmark can set up a scene and read it back; the shell reaches it
// only through Game.
class Krollan final : public gamecore::Game {
public:
    // Seeds the generator (tests pass a fixed seed) and loads the best score.
    explicit Krollan(std::uint32_t seed = gamecore::randomSeed());

    void update(double dt) override;
    void draw(platform::Canvas& dc) override;
    void onKeyDown(std::uint64_t key, bool repeat) override;
    void onKeyUp(std::uint64_t key) override;
    void onClick(int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onDeactivate() override;

    gamecore::Random rng;
    KrollanSounds sounds;
    State state = State::title;
    std::vector<Meteor> meteors;
    std::vector<Shot> shots;
    std::vector<Burst> bursts;
    double direction = startDirection;  // the turret's, degrees in [0, 360)
    int wave = 1;
    int sent = 0;              // meteors the wave has sent so far
    double waveClock = 0;      // s since the wave began; negative while its banner shows
    double fireCooldown = 0;   // s until the turret may fire again; 0 when it may now
    double planetFlash = 0;    // s left of the rim's flash after a hit
    double clock = 0;          // s since start-up; runs on while paused, for the stars
    int shield = startShield;  // never below 0
    int score = 0;             // of the current or the last run
    int best = 0;
    bool newBest = false;
    // What is held down: the turning keys, and the fire keys pressed during a run.
    bool leftHeld = false;
    bool rightHeld = false;
    bool spaceFiring = false;
    bool enterFiring = false;
    bool fireQueued = false;  // a tap came while the turret was reloading: it fires when it may

    // A new run from wave 1; the clock carries over.
    void newGame();

private:
    // What the keys and the button do, by state.
    void pressSpace();
    void pressEnter();
    void startOrFire(bool& firing);
    void togglePause();
    void restart();
    void pressFire();

    // The pieces of the frame step, in the order update calls them.
    void aimAndFire(double dt);
    void sendMeteors();
    void moveAndCollide(double dt);
    void shotDown(std::size_t meteor, std::size_t shot);
    void planetHit(std::size_t meteor);
    void dropLeavers();
    void endWaveIfCleared();
    void endRun();

    // The pieces of the frame, in the order draw paints them.
    void drawSky(platform::Canvas& dc) const;
    void drawBursts(platform::Canvas& dc) const;
    void drawPlanet(platform::Canvas& dc) const;
    void drawMeteors(platform::Canvas& dc) const;
    void drawShots(platform::Canvas& dc) const;
    void drawDisplay(platform::Canvas& dc) const;
    void drawPanel(platform::Canvas& dc) const;
};

}  // namespace krollan
