// Brimbo's sound effects, made once at start-up: a piece shifted, turned, held, set down, dropped
// at once, rows cleared (four at once has its own), a new level and the end of a game.
#pragma once

#include "framework/sound_effect.h"

namespace brimbo {

struct BrimboSounds {
    gamecore::SoundEffect shift;
    gamecore::SoundEffect turn;
    gamecore::SoundEffect hold;
    gamecore::SoundEffect lock;
    gamecore::SoundEffect hardDrop;
    gamecore::SoundEffect clear;
    gamecore::SoundEffect fourRows;
    gamecore::SoundEffect levelUp;
    gamecore::SoundEffect gameOver;

    BrimboSounds();
};

}  // namespace brimbo
