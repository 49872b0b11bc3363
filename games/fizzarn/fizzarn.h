// Fizzarn, one blast and a chain of bubbles: its constants and the records of its state.
#pragma once

#include <cstdint>

#include "framework/swept_circles.h"
#include "platform/color.h"

namespace fizzarn {

using gamecore::Vec2;
using platform::Color;

// The window, in client pixels.
constexpr int canvasWidth = 720;
constexpr int canvasHeight = 540;

// The field the bubbles drift in: their edges bounce off its walls.
constexpr double fieldLeft = 20;
constexpr double fieldTop = 60;
constexpr double fieldRight = 700;
constexpr double fieldBottom = 520;

// Level n has 10 + 5n bubbles, at most 60, each of a radius and a speed in these ranges.
constexpr int baseBubbles = 10;
constexpr int bubblesPerLevel = 5;
constexpr int maxBubbles = 60;
constexpr double minBubbleRadius = 9;     // px
constexpr double maxBubbleRadius = 13;    // px
constexpr double minBubbleSpeed = 40;     // px/s
constexpr double maxBubbleSpeed = 90;     // px/s

// A blast grows to its full radius, holds it, and shrinks away.
constexpr double blastRadius = 50;        // px
constexpr double growTime = 0.35;         // s
constexpr double holdTime = 1.0;          // s
constexpr double shrinkTime = 0.3;        // s
constexpr double blastLife = growTime + holdTime + shrinkTime;

// The share of a level's bubbles to pop: 10 % at level 1, 6 points more per level, at most 80 %.
constexpr int firstSharePercent = 10;
constexpr int sharePercentPerLevel = 6;
constexpr int maxSharePercent = 80;

constexpr int startTries = 3;
constexpr int pointsPerDepth = 10;        // a bubble pays this times its depth in the chain
constexpr int clearPointsPerLevel = 100;  // a met target pays this times the level

// The crosshair, moved by the arrows while they are held.
constexpr double crosshairSpeed = 320;    // px/s on each axis

// How long a try's outcome shows before the next layout.
constexpr double resultTime = 1.6;        // s

struct Bubble {
    Vec2 position;
    Vec2 velocity;    // px/s
    double radius = 0;
    Color color = 0;
};

// A blast stays where it went off. The player's has depth 0; one set off by a bubble is one
// deeper than the blast that touched that bubble.
struct Blast {
    Vec2 centre;
    double age = 0;   // s since it went off
    int depth = 0;
    Color color = 0;
};

// Where a try stands: the player aims, the chain runs, or its outcome is shown.
enum class Phase { aiming, chain, result };

enum class FizzarnState : std::int32_t { Title = 0, Playing = 1, Paused = 2, GameOver = 3 };

}  // namespace fizzarn
