// Zentrop's sound effects: a flip, a coin, a crash and a new best, each made once at start-up.
#pragma once

#include "framework/sound_effect.h"

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

// A flip: a soft quick rise, quiet enough to come many times a second.
constexpr SoundTone flipTones[] = {
    {.waveform = Waveform::triangle, .startHz = 330, .endHz = 660, .attackSeconds = 0.004F, .holdSeconds = 0.025F,
     .releaseSeconds = 0.04F, .volume = 0.22F},
};

// A coin: two bright notes, B5 then E6.
constexpr SoundTone coinTones[] = {
    {.waveform = Waveform::square, .startHz = 988, .endHz = 988, .attackSeconds = 0.003F, .holdSeconds = 0.045F,
     .releaseSeconds = 0.01F, .volume = 0.14F},
    {.waveform = Waveform::square, .startHz = 1319, .endHz = 1319, .attackSeconds = 0.003F, .holdSeconds = 0.1F,
     .releaseSeconds = 0.12F, .volume = 0.14F},
};

// A crash: a burst of noise over a low falling buzz.
constexpr SoundTone crashTones[] = {
    {.waveform = Waveform::square, .startHz = 200, .endHz = 45, .attackSeconds = 0.003F, .holdSeconds = 0.1F,
     .releaseSeconds = 0.35F, .volume = 0.32F, .noise = 0.6F},
};

// A new best: C5 E5 G5, and C6 held with a little vibrato.
constexpr SoundTone newBestTones[] = {
    {.waveform = Waveform::square, .startHz = 523, .endHz = 523, .holdSeconds = 0.06F, .releaseSeconds = 0.02F,
     .volume = 0.15F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 659, .endHz = 659, .holdSeconds = 0.06F, .releaseSeconds = 0.02F,
     .volume = 0.15F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 784, .endHz = 784, .holdSeconds = 0.06F, .releaseSeconds = 0.02F,
     .volume = 0.15F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 1047, .endHz = 1047, .holdSeconds = 0.25F, .releaseSeconds = 0.2F,
     .volume = 0.15F, .vibratoHz = 6, .vibratoDepth = 0.01F, .duty = 0.25F},
};

struct ZentropSounds {
    gamecore::SoundEffect flip{flipTones};
    gamecore::SoundEffect coin{coinTones};
    gamecore::SoundEffect crash{crashTones};
    gamecore::SoundEffect newBest{newBestTones};
};

}  // namespace
