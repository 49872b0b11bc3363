// Trundik's sound effects, each made once at start-up: a shot, a shell bouncing off a wall, a tank
// hit, and the match won.
#pragma once

#include "framework/sound_effect.h"

namespace trundik {

// Played by the game object as the events happen (trundik_game.cpp).
struct TrundikSounds {
    TrundikSounds();

    gamecore::SoundEffect fire;
    gamecore::SoundEffect bounce;  // quiet and short: eight shells may bounce within a second
    gamecore::SoundEffect hit;
    gamecore::SoundEffect matchWon;
};

}  // namespace trundik
