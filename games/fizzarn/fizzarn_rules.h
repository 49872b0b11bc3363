// Fizzarn's rules as functions of their inputs: a level's bubbles and target, a blast's radius
// over its life, the bubbles' bounces, and when a drifting bubble first touches a blast. The
// game object (fizzarn_game.h) calls them from its frame step, which goes from one touch to the
// next, so that no frame rate changes the chain.
#pragma once

#include <optional>
#include <vector>

#include "framework/random.h"
#include "games/fizzarn/fizzarn.h"

namespace fizzarn {

// The number of bubbles of level n: 10 + 5n, at most 60.
int bubbleCount(int level);

// The bubbles to pop at level n: the level's share of its bubbles, rounded half up.
int target(int level);

// A blast's radius at age: growing steadily to 50 px over 0.35 s, holding it for 1 s,
// shrinking to nothing over 0.3 s; 0 before and after.
double radiusAt(double age);

// How fast the radius changes at age (px/s), on the stretch that starts there.
double growthAt(double age);

// The next age after age at which the radius changes its rate (or the blast is gone).
double nextPhaseAge(double age);

// Moves bubble for dt seconds, bouncing off the field's walls exactly where its edge meets them.
void move(Bubble& bubble, double dt);

// How long bubble keeps its velocity before its edge meets a wall.
double timeToBounce(const Bubble& bubble);

// The first time within limit at which bubble, drifting and bouncing, touches blast as it grows,
// holds or shrinks; nothing when it does not (or the blast is gone first).
std::optional<double> firstTouch(const Bubble& bubble, const Blast& blast, double limit);

// Lays out level n's bubbles with rng: anywhere in the field, each heading a random way.
std::vector<Bubble> layOut(gamecore::Random& rng, int level);

}  // namespace fizzarn
