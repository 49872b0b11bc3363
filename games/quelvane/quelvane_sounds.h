// Quelvane's sound effects: a throw, a catch, a star taken and a run lost.
#pragma once

#include "framework/sound_effect.h"

namespace quelvane {

// Made once, before main; the game object plays them as the events happen.
struct QuelvaneSounds {
    gamecore::SoundEffect throwShip;
    gamecore::SoundEffect caught;
    gamecore::SoundEffect star;
    gamecore::SoundEffect lost;

    QuelvaneSounds();
};

extern const QuelvaneSounds sounds;

}  // namespace quelvane
