// What Brimbo sounds like.
#include "games/brimbo/brimbo_sounds.h"

namespace brimbo {

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

// A shift: the faintest tick, for it comes twenty times a second while a key is held.
constexpr SoundTone shiftTones[] = {
    {.waveform = Waveform::square, .startHz = 1200, .endHz = 1200, .attackSeconds = 0.001F, .holdSeconds = 0.004F,
     .releaseSeconds = 0.01F, .volume = 0.05F, .duty = 0.25F},
};

// A turn: a short rising blip.
constexpr SoundTone turnTones[] = {
    {.waveform = Waveform::triangle, .startHz = 600, .endHz = 900, .attackSeconds = 0.002F, .holdSeconds = 0.015F,
     .releaseSeconds = 0.025F, .volume = 0.18F},
};

// A hold: a soft swap, down and up.
constexpr SoundTone holdTones[] = {
    {.waveform = Waveform::sine, .startHz = 700, .endHz = 450, .attackSeconds = 0.003F, .holdSeconds = 0.03F,
     .releaseSeconds = 0.02F, .volume = 0.25F},
    {.waveform = Waveform::sine, .startHz = 450, .endHz = 700, .attackSeconds = 0.003F, .holdSeconds = 0.03F,
     .releaseSeconds = 0.03F, .volume = 0.25F},
};

// A piece set down: a light low knock.
constexpr SoundTone lockTones[] = {
    {.waveform = Waveform::sine, .startHz = 220, .endHz = 120, .attackSeconds = 0.002F, .holdSeconds = 0.01F,
     .releaseSeconds = 0.06F, .volume = 0.35F, .noise = 0.1F},
};

// A hard drop: a heavier thud with a little crunch.
constexpr SoundTone hardDropTones[] = {
    {.waveform = Waveform::sine, .startHz = 160, .endHz = 60, .attackSeconds = 0.002F, .holdSeconds = 0.02F,
     .releaseSeconds = 0.1F, .volume = 0.5F, .noise = 0.25F},
};

// Rows cleared: a bright sweep upwards.
constexpr SoundTone clearTones[] = {
    {.waveform = Waveform::square, .startHz = 660, .endHz = 1320, .attackSeconds = 0.003F, .holdSeconds = 0.12F,
     .releaseSeconds = 0.08F, .volume = 0.12F, .duty = 0.25F},
};

// Four rows at once: a run up an arpeggio, the top held.
constexpr SoundTone fourRowsTones[] = {
    {.waveform = Waveform::square, .startHz = 523, .endHz = 523, .holdSeconds = 0.05F, .releaseSeconds = 0.015F,
     .volume = 0.13F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 659, .endHz = 659, .holdSeconds = 0.05F, .releaseSeconds = 0.015F,
     .volume = 0.13F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 784, .endHz = 784, .holdSeconds = 0.05F, .releaseSeconds = 0.015F,
     .volume = 0.13F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 1047, .endHz = 1047, .holdSeconds = 0.2F, .releaseSeconds = 0.2F,
     .volume = 0.13F, .vibratoHz = 6, .vibratoDepth = 0.01F, .duty = 0.25F},
};

// A new level: two warm notes a fifth apart.
constexpr SoundTone levelUpTones[] = {
    {.waveform = Waveform::triangle, .startHz = 440, .endHz = 440, .holdSeconds = 0.08F, .releaseSeconds = 0.02F,
     .volume = 0.3F},
    {.waveform = Waveform::triangle, .startHz = 659, .endHz = 659, .holdSeconds = 0.15F, .releaseSeconds = 0.2F,
     .volume = 0.3F},
};

// The end of a game: a long slide down.
constexpr SoundTone gameOverTones[] = {
    {.waveform = Waveform::sawtooth, .startHz = 330, .endHz = 55, .attackSeconds = 0.005F, .holdSeconds = 0.5F,
     .releaseSeconds = 0.35F, .volume = 0.22F},
};

}  // namespace

BrimboSounds::BrimboSounds()
    : shift(shiftTones),
      turn(turnTones),
      hold(holdTones),
      lock(lockTones),
      hardDrop(hardDropTones),
      clear(clearTones),
      fourRows(fourRowsTones),
      levelUp(levelUpTones),
      gameOver(gameOverTones)
{
}

}  // namespace brimbo
