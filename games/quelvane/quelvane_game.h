// Quelvane's game object: the state of a run, the one button and the pause, and the frame step
// that carries the ship round its planet and along its throws.
#pragma once

#include <cstdint>
#include <deque>

#include "framework/game.h"
#include "framework/random.h"
#include "games/quelvane/quelvane.h"

namespace quelvane {

// The game object the program hands to runGame. Its state is public, for the drawing, the
// tests and the tools to read and to set up; only its own members change it in play.
class Quelvane final : public gamecore::Game {
public:
    // Seeds the generator (tests pass a fixed seed), loads the best score and lays out the
    // title's world.
    explicit Quelvane(std::uint32_t seed = gamecore::randomSeed());

    void update(double dt) override;
    void draw(platform::Canvas& dc) override;
    void onKeyDown(std::uint64_t key, bool repeat) override;
    void onClick(int x, int y) override;
    void onDeactivate() override;

    // The planet numbered number, which must still be laid out.
    const Planet& planet(int number) const;

    // The ship's place: on its ring, or in flight.
    Vec2 shipPosition() const;

    gamecore::Random rng;
    QuelvaneState state = QuelvaneState::Title;
    std::deque<Planet> planets;  // by number, the lowest first, none that can no longer be reached
    std::deque<Star> stars;      // from the lowest up, likewise
    Ship ship;
    double cameraY = 0;
    double cameraTarget = 0;
    double runTime = 0;    // s of play in this run, which every planet's drift is counted from
    Planet layoutTip;      // the highest planet as laid out, before it drifted: the next is laid out from it
    int reached = 0;       // planets reached for the first time in this run
    int highest = 0;       // the highest planet number reached
    int score = 0;         // of the current or the last run
    int best = 0;
    bool newBest = false;
    Ending ending = Ending::none;

private:
    // Lays out a fresh world with the ship on the first planet; the best carries over.
    void newWorld();
    void newGame();

    // What the keys and the button do, by state.
    void pressAction();
    void togglePause();
    void restart();
    void throwShip();

    // The pieces of a frame step in play, each taking up to limit seconds and returning how
    // many it used: circling until the planet lets go, flying until a ring or an edge.
    double orbitFor(double limit);
    double flyFor(double limit);
    void capture(const Planet& planet);
    void endRun(Ending way);
    // Drifts the planets and eases the camera.
    void advanceWorld(double dt);
    // Between steps: keeps the world laid out ahead of the view and forgets what fell below it.
    void tidyWorld();
    void layOutAhead();
};

}  // namespace quelvane
