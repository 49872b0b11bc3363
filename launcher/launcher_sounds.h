// The menu's sound effects: moving between cards, starting a game, and a game that is not there.
#pragma once

#include "framework/sound_effect.h"

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

// Moving to another card: a faint tick.
constexpr SoundTone moveTones[] = {
    {.waveform = Waveform::square, .startHz = 880, .endHz = 880, .attackSeconds = 0.002F, .holdSeconds = 0.012F,
     .releaseSeconds = 0.015F, .volume = 0.08F, .duty = 0.25F},
};

// Starting a game: C5 then G5.
constexpr SoundTone startTones[] = {
    {.waveform = Waveform::triangle, .startHz = 523, .endHz = 523, .holdSeconds = 0.06F, .releaseSeconds = 0.02F,
     .volume = 0.3F},
    {.waveform = Waveform::triangle, .startHz = 784, .endHz = 784, .holdSeconds = 0.1F, .releaseSeconds = 0.15F,
     .volume = 0.3F},
};

// A game that is not installed: a low dull buzz.
constexpr SoundTone unavailableTones[] = {
    {.waveform = Waveform::square, .startHz = 150, .endHz = 110, .attackSeconds = 0.004F, .holdSeconds = 0.12F,
     .releaseSeconds = 0.06F, .volume = 0.18F},
};

struct LauncherSounds {
    gamecore::SoundEffect move{moveTones};
    gamecore::SoundEffect start{startTones};
    gamecore::SoundEffect unavailable{unavailableTones};
};

}  // namespace
