// Trundik, tanks with bouncing shells: its constants and the records of a round.
#pragma once

#include <cstdint>

#include "platform/color.h"

namespace trundik {

using platform::Color;

// The window, in client pixels (x to the right, y down).
constexpr const char* caption = "Trundik";
constexpr int canvasWidth = 800;
constexpr int canvasHeight = 600;

// The arena inside its outer walls; the HUD lies above it, the key help below.
constexpr double arenaLeft = 20;
constexpr double arenaTop = 50;
constexpr double arenaRight = 780;
constexpr double arenaBottom = 580;

// Tanks: a square hull that never turns in the world (it is what hits walls, shells and the
// other tank), and a barrel that does.
constexpr double tankSize = 30;
constexpr double tankHalf = tankSize / 2;
constexpr double tankSpeed = 120;     // px/s, forward or back
constexpr double turnRate = 3.141592653589793;  // rad/s: 180° a second
constexpr double barrelLength = 22;   // px from the hull's centre: where a shell leaves

// Shells.
constexpr double shellSpeed = 240;    // px/s
constexpr double shellRadius = 3;
constexpr int maxBounces = 4;         // the wall touched after these ends the shell
constexpr double shellLife = 6;       // s
constexpr int maxShellsPerTank = 4;   // in flight at once

// The match.
constexpr int winningPoints = 5;
constexpr double roundPause = 1.6;     // s between a hit and the next round, to see who scored
// A match that has just ended ignores the start keys this long, so that a shot fired in the
// last moment does not start the next match before anyone saw the winner.
constexpr double matchOverHold = 1.0;  // s

// The computer: how long it keeps a shot lined up before it fires, from the first round down
// by a step every round played, never below the floor.
constexpr double cpuFirstDelay = 0.8;  // s
constexpr double cpuDelayStep = 0.07;  // s per round played
constexpr double cpuFastestDelay = 0.3;  // s
constexpr double cpuRepathInterval = 0.5;  // s between route searches while it drives

// A point or a direction in arena pixels.
struct Vec {
    double x = 0;
    double y = 0;
    friend constexpr Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
    friend constexpr bool operator==(Vec, Vec) = default;
};
constexpr double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

// An axis-aligned box, left < right and top < bottom.
struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Whether two boxes share more than an edge.
constexpr bool overlaps(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// What a tank does this frame: its held controls, from the keys or the computer.
struct Controls {
    bool forward = false;
    bool back = false;
    bool left = false;   // turns counter-clockwise on the screen
    bool right = false;
};

struct Tank {
    Vec centre;
    double heading = 0;  // rad; 0 points right, π/2 down (screen y grows downwards)
    Controls controls;
    int points = 0;      // rounds won in this match
};

struct Shell {
    Vec position;
    Vec velocity;        // px/s
    int owner = 0;       // index of the tank that fired it
    int bounces = 0;
    double age = 0;      // s
};

}  // namespace trundik
