// Krollan's sound effects, made once at start-up: a shot, a meteor breaking (deeper the larger
// it was), a hit on the planet, a wave cleared and the end of a run.
#pragma once

#include <array>

#include "framework/sound_effect.h"
#include "games/krollan/krollan.h"

namespace krollan {

struct KrollanSounds {
    gamecore::SoundEffect shot;
    std::array<gamecore::SoundEffect, 3> breakUp;  // by MeteorSize: small, medium, large
    gamecore::SoundEffect planetHit;
    gamecore::SoundEffect waveCleared;
    gamecore::SoundEffect gameOver;

    KrollanSounds();

    const gamecore::SoundEffect& breakUpOf(MeteorSize size) const
    {
        return breakUp[static_cast<std::size_t>(size)];
    }
};

}  // namespace krollan
