// The games' random numbers: one MT19937 per game and uniform reals drawn from it.
#pragma once

#include <cstdint>
#include <random>

namespace gamecore {

using Random = std::mt19937;

// One 32-bit value from the system's non-deterministic source, to seed a game's generator once.
std::uint32_t randomSeed();

// A uniform real between lo and hi from exactly two outputs of rng, so that a game's random
// decisions keep their order. It can equal hi through rounding.
double randomReal(Random& rng, double lo, double hi);

}  // namespace gamecore
