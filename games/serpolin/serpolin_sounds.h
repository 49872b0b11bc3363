// Serpolin's sound effects: a fruit eaten, the golden bonus caught, a level up and a crash.
#pragma once

#include "framework/sound_effect.h"

namespace serpolin {

// Made once, with the rest of the program's state, before main.
struct SerpolinSounds {
    gamecore::SoundEffect eat;
    gamecore::SoundEffect bonus;
    gamecore::SoundEffect levelUp;
    gamecore::SoundEffect crash;

    SerpolinSounds();
};

extern const SerpolinSounds sounds;

}  // namespace serpolin
