// Krollan, the turret that guards a planet: its constants and records.
#pragma once

#include <cstdint>

#include "framework/swept_circles.h"
#include "platform/color.h"

namespace krollan {

using gamecore::Vec2;
using platform::Color;

// The window, in client pixels (x to the right, y down).
constexpr int canvasWidth = 720;
constexpr int canvasHeight = 720;

// The planet sits a little below the middle, leaving the top rows to the display.
constexpr Vec2 planetCentre{360, 390};
constexpr double planetRadius = 56;

// The turret stands on the planet's surface; its direction is in degrees from the +x axis,
// clockwise on the screen (y grows downwards), kept in [0, 360).
constexpr double turretTurnRate = 200;  // degrees per second while Left or Right is held
constexpr double startDirection = 270;  // straight up
constexpr double barrelLength = 20;     // px beyond the surface: shots leave from its end
constexpr double muzzleDistance = planetRadius + barrelLength;

// Shots.
constexpr double firePeriod = 0.2;  // s between two shots, held or tapped
// A reload with no more than a rounding error left counts as done, so that frames which add up
// to the period in binary fractions (four of 0.05 s) fire on time.
constexpr double reloadSlack = 1e-9;  // s
constexpr double shotSpeed = 600;   // px/s
constexpr double shotRadius = 3;

// Meteors come in three sizes; the smaller the faster, and the more a hit on one is worth.
enum class MeteorSize : std::int32_t { small = 0, medium = 1, large = 2 };

struct MeteorKind {
    double radius;   // px
    double speed;    // px/s
    int shieldCost;  // what it takes off the shield when it reaches the planet
    int points;      // shot down, times the wave number
};

// Indexed by MeteorSize. From the window's edge to the planet a meteor has 250 to 450 px to go:
// a large one takes six to ten seconds, about as long as its wave keeps sending, so that a
// whole wave can be in the sky at once; a small one two to five.
constexpr MeteorKind meteorKinds[] = {
    {10, 90, 10, 30},
    {18, 65, 20, 20},
    {28, 45, 30, 10},
};

constexpr const MeteorKind& kindOf(MeteorSize size) { return meteorKinds[static_cast<int>(size)]; }

// An incoming meteor heads for the planet's centre, turned by at most this many degrees.
constexpr double aimSpread = 10;
// The two halves of a split meteor fly this many degrees apart, one on each side of its path.
constexpr double splitAngle = 30;
// Of the meteors a wave sends, these shares are large and medium; the rest are small.
constexpr double largeShare = 0.55;
constexpr double mediumShare = 0.3;

// Waves.
constexpr double waveSpawnTime = 10;   // s over which a wave sends its meteors
constexpr double waveBannerTime = 2;   // s that "WAVE n" shows before a wave begins
constexpr int startShield = 100;
constexpr int waveShieldBonus = 10;    // for every wave cleared

// How a hit looks: a flash that shrinks while its sparks fly out, all fading into the sky, and
// the planet's rim lighting up.
constexpr double burstLife = 0.4;      // s
constexpr int burstSparks = 8;
constexpr double burstCore = 0.7;      // the flash's radius at first, as a share of the meteor's
constexpr double sparkStart = 0.6;     // how far out the sparks start and end, in the same shares
constexpr double sparkEnd = 1.5;
constexpr double sparkRadius = 2.5;    // px
constexpr double planetFlashTime = 0.35;  // s

struct Meteor {
    Vec2 position;
    Vec2 velocity;
    MeteorSize size = MeteorSize::large;
    int look = 0;  // which of the crater patterns it wears
};

struct Shot {
    Vec2 position;
    Vec2 velocity;
};

// What is left of a meteor that was shot or reached the planet, for a moment.
struct Burst {
    Vec2 position;
    double radius = 0;  // of the meteor
    double age = 0;     // s
};

enum class State : std::int32_t { title = 0, playing = 1, paused = 2, gameOver = 3 };

}  // namespace krollan
