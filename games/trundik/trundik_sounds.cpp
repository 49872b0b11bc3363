// Trundik's sound effects, from their recipes.
#include "games/trundik/trundik_sounds.h"

namespace trundik {

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

// A shot: a short falling pop with a puff of noise.
constexpr SoundTone fireTones[] = {
    {.waveform = Waveform::square, .startHz = 520, .endHz = 220, .attackSeconds = 0.002F, .holdSeconds = 0.03F,
     .releaseSeconds = 0.05F, .volume = 0.16F, .noise = 0.3F},
};

// A bounce: a faint high tick.
constexpr SoundTone bounceTones[] = {
    {.waveform = Waveform::triangle, .startHz = 1400, .endHz = 1000, .attackSeconds = 0.002F, .holdSeconds = 0.01F,
     .releaseSeconds = 0.03F, .volume = 0.1F},
};

// A tank hit: a low rumbling blast.
constexpr SoundTone hitTones[] = {
    {.waveform = Waveform::square, .startHz = 150, .endHz = 40, .attackSeconds = 0.003F, .holdSeconds = 0.15F,
     .releaseSeconds = 0.45F, .volume = 0.32F, .noise = 0.75F},
};

// The match won: G4 C5 E5, and G5 held with a little vibrato.
constexpr SoundTone matchWonTones[] = {
    {.waveform = Waveform::square, .startHz = 392, .endHz = 392, .holdSeconds = 0.08F, .releaseSeconds = 0.02F,
     .volume = 0.15F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 523, .endHz = 523, .holdSeconds = 0.08F, .releaseSeconds = 0.02F,
     .volume = 0.15F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 659, .endHz = 659, .holdSeconds = 0.08F, .releaseSeconds = 0.02F,
     .volume = 0.15F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 784, .endHz = 784, .holdSeconds = 0.3F, .releaseSeconds = 0.25F,
     .volume = 0.15F, .vibratoHz = 6, .vibratoDepth = 0.01F, .duty = 0.25F},
};

}  // namespace

TrundikSounds::TrundikSounds() : fire(fireTones), bounce(bounceTones), hit(hitTones), matchWon(matchWonTones) {}

}  // namespace trundik
