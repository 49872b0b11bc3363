// Fizzarn's sound effects: the player's blast, a bubble popping (higher the deeper it lies in the
// chain), a target met and a try missed.
#pragma once

#include <array>

#include "framework/sound_effect.h"

namespace fizzarn {

// How many steps the pop climbs, two semitones each; a deeper chain keeps the highest.
inline constexpr int popSteps = 12;

// Made once, before main; the game object plays them as the events happen.
struct FizzarnSounds {
    gamecore::SoundEffect blast;
    std::array<gamecore::SoundEffect, popSteps> pops;
    gamecore::SoundEffect cleared;
    gamecore::SoundEffect missed;

    FizzarnSounds();

    // The pop of a bubble at depth in the chain (1 for the first blast's victims).
    const gamecore::SoundEffect& popAt(int depth) const;
};

extern const FizzarnSounds sounds;

}  // namespace fizzarn
