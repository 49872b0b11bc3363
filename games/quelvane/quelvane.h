// Quelvane, orbit jumps from planet to planet: its constants and the records of its state.
//
// The world has x to the right and y downwards like the canvas; the camera is the world row at
// the canvas's top edge, so that screen y = world y - cameraY, and it only ever rises (cameraY
// falls) as the ship climbs.
#pragma once

#include <cstdint>

#include "framework/swept_circles.h"
#include "platform/color.h"

namespace quelvane {

using gamecore::Vec2;
using platform::Color;

// The window, in client pixels.
constexpr int canvasWidth = 480;
constexpr int canvasHeight = 720;

// The orbit: a ring this far outside the planet's surface, travelled at an angular speed that
// rises with every planet reached for the first time, up to a cap (reached with the 36th).
constexpr double ringGap = 34;                // px
constexpr double startAngularSpeed = 2.2;     // rad/s
constexpr double angularSpeedGain = 0.05;     // rad/s per planet reached
constexpr double maxAngularSpeed = 4.0;       // rad/s
constexpr double holdTime = 5;                // s a planet holds the ship before it throws it
constexpr double throwSpeed = 360;            // px/s, along the orbit's tangent

// Points.
constexpr int planetPoints = 10;
constexpr int starPoints = 5;

// Planets: each next one this far above the last, of a radius in this range, with its whole
// ring inside the canvas and sideMargin to spare. From the planet numbered driftFrom on (the
// first is 0), each drifts sideways with driftChance, bouncing between those same bounds.
constexpr double minSpacing = 150;            // px
constexpr double maxSpacing = 240;            // px
constexpr double minRadius = 22;              // px
constexpr double maxRadius = 44;              // px
constexpr double sideMargin = 6;              // px between a ring and the canvas's side
constexpr double ringClearance = 16;          // px kept between the rings of neighbours
constexpr int driftFrom = 10;
constexpr double driftChance = 0.5;
constexpr double minDriftSpeed = 25;          // px/s
constexpr double maxDriftSpeed = 60;          // px/s
constexpr int placementTries = 6;             // draws of x before the spacing is widened instead

// The first planet, where every run begins, low in the middle.
constexpr double firstPlanetX = canvasWidth / 2.0;
constexpr double firstPlanetY = 560;
constexpr double firstPlanetRadius = 36;

// Stars: up to two on the way between neighbours, a third and two thirds of the way up, moved
// sideways by up to starScatter; one whose place is not starRingClearance clear of both rings,
// or not inside the canvas by starSideMargin, is left out. A star is taken when the ship passes
// within starPickupRadius of it (its own size and the ship's).
constexpr double starChance = 0.6;
constexpr double starScatter = 60;            // px
constexpr double starRingClearance = 12;      // px
constexpr double starSideMargin = 20;         // px
constexpr double starPickupRadius = 14;       // px

// The camera eases towards keeping the current planet's centre on this screen row; the world
// ahead is laid out a screen and a half above the view, and what lies a whole ring below it is
// dropped, since nothing there can be reached any more.
constexpr double planetScreenY = 560;
constexpr double cameraEaseRate = 2.5;        // per second: the rest of the way shrinks by e each 0.4 s
constexpr double lookAhead = 1.5 * canvasHeight;

// One planet. Numbers count from 0 at the run's first planet, one per planet laid out.
struct Planet {
    int number = 0;
    Vec2 centre;
    double radius = 0;
    double drift = 0;     // px/s sideways, negative to the left; 0 for a planet that stays put
    double leftmost = 0;  // the bounds of the centre's drift
    double rightmost = 0;
    Color color = 0;

    double ring() const { return radius + ringGap; }
};

struct Star {
    Vec2 position;
    bool taken = false;
};

// The ship circles a planet, or flies straight after a throw.
struct Ship {
    bool orbiting = true;
    int planet = 0;          // the number of the planet circled, or last left when flying
    double angle = 0;        // rad, on the ring: position = centre + ring (cos, sin)
    double direction = +1;   // +1: the angle grows (clockwise on screen), -1: it shrinks
    double held = 0;         // s spent on this planet
    Vec2 position;           // while flying
    Vec2 velocity;           // px/s, while flying
};

// How a run ended, for the game-over screen.
enum class Ending { none, side, top, bottom };

enum class QuelvaneState : std::int32_t { Title = 0, Playing = 1, Paused = 2, GameOver = 3 };

}  // namespace quelvane
