// What Serpolin sounds like.
#include "games/serpolin/serpolin_sounds.h"

namespace serpolin {

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

// A fruit: a short upward chirp.
constexpr SoundTone eatTones[] = {
    {.waveform = Waveform::square, .startHz = 520, .endHz = 880, .attackSeconds = 0.003F, .holdSeconds = 0.025F,
     .releaseSeconds = 0.03F, .volume = 0.16F, .duty = 0.25F},
};

// The bonus: a quick run up A5 D6 G6.
constexpr SoundTone bonusTones[] = {
    {.waveform = Waveform::square, .startHz = 880, .endHz = 880, .holdSeconds = 0.035F, .releaseSeconds = 0.015F,
     .volume = 0.14F},
    {.waveform = Waveform::square, .startHz = 1175, .endHz = 1175, .holdSeconds = 0.035F, .releaseSeconds = 0.015F,
     .volume = 0.14F},
    {.waveform = Waveform::square, .startHz = 1568, .endHz = 1568, .holdSeconds = 0.08F, .releaseSeconds = 0.1F,
     .volume = 0.14F},
};

// A level up: A4 C#5 E5 A5, round and warm.
constexpr SoundTone levelUpTones[] = {
    {.waveform = Waveform::triangle, .startHz = 440, .endHz = 440, .holdSeconds = 0.07F, .releaseSeconds = 0.02F,
     .volume = 0.3F},
    {.waveform = Waveform::triangle, .startHz = 554, .endHz = 554, .holdSeconds = 0.07F, .releaseSeconds = 0.02F,
     .volume = 0.3F},
    {.waveform = Waveform::triangle, .startHz = 659, .endHz = 659, .holdSeconds = 0.07F, .releaseSeconds = 0.02F,
     .volume = 0.3F},
    {.waveform = Waveform::triangle, .startHz = 880, .endHz = 880, .holdSeconds = 0.18F, .releaseSeconds = 0.2F,
     .volume = 0.3F, .vibratoHz = 6, .vibratoDepth = 0.008F},
};

// A crash: noise over a low buzz that sinks.
constexpr SoundTone crashTones[] = {
    {.waveform = Waveform::square, .startHz = 160, .endHz = 40, .attackSeconds = 0.003F, .holdSeconds = 0.12F,
     .releaseSeconds = 0.35F, .volume = 0.3F, .noise = 0.55F},
};

}  // namespace

SerpolinSounds::SerpolinSounds() : eat(eatTones), bonus(bonusTones), levelUp(levelUpTones), crash(crashTones) {}

const SerpolinSounds sounds;

}  // namespace serpolin
