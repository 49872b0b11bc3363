// Mirkolt's sound effects, made once at start-up: a flask of oil taken, a ghost's touch, the exit
// reached and the lantern gone out.
#pragma once

#include "framework/sound_effect.h"

namespace mirkolt {

struct MirkoltSounds {
    gamecore::SoundEffect flask;
    gamecore::SoundEffect ghostTouch;
    gamecore::SoundEffect exit;
    gamecore::SoundEffect lanternOut;

    MirkoltSounds();
};

}  // namespace mirkolt
