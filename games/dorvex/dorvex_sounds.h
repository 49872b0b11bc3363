// Dorvex's sound effects, made once at start-up: the ball off the paddle, a brick broken, a hard
// one cracked, steel struck, a capsule caught, the laser, a life lost, a level cleared and the
// end of a game.
#pragma once

#include "framework/sound_effect.h"

namespace dorvex {

struct DorvexSounds {
    gamecore::SoundEffect paddle;
    gamecore::SoundEffect brick;
    gamecore::SoundEffect crack;
    gamecore::SoundEffect steel;
    gamecore::SoundEffect capsule;
    gamecore::SoundEffect laser;
    gamecore::SoundEffect lifeLost;
    gamecore::SoundEffect levelCleared;
    gamecore::SoundEffect gameOver;

    DorvexSounds();
};

}  // namespace dorvex
