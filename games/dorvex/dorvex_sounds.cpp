// What Dorvex sounds like.
#include "games/dorvex/dorvex_sounds.h"

namespace dorvex {

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

// The ball off the paddle: a round low blip.
constexpr SoundTone paddleTones[] = {
    {.waveform = Waveform::triangle, .startHz = 330, .endHz = 300, .attackSeconds = 0.002F, .holdSeconds = 0.02F,
     .releaseSeconds = 0.04F, .volume = 0.3F},
};

// A brick broken: a short bright blip.
constexpr SoundTone brickTones[] = {
    {.waveform = Waveform::square, .startHz = 880, .endHz = 990, .attackSeconds = 0.002F, .holdSeconds = 0.02F,
     .releaseSeconds = 0.035F, .volume = 0.12F, .duty = 0.25F},
};

// A hard brick cracked: a dry metallic tick.
constexpr SoundTone crackTones[] = {
    {.waveform = Waveform::square, .startHz = 1600, .endHz = 1200, .attackSeconds = 0.001F, .holdSeconds = 0.01F,
     .releaseSeconds = 0.04F, .volume = 0.1F, .noise = 0.4F},
};

// Steel struck: a ringing clank that does not break.
constexpr SoundTone steelTones[] = {
    {.waveform = Waveform::triangle, .startHz = 1250, .endHz = 1250, .attackSeconds = 0.001F, .holdSeconds = 0.01F,
     .releaseSeconds = 0.18F, .volume = 0.22F, .vibratoHz = 30, .vibratoDepth = 0.01F},
};

// A capsule caught: a quick rise.
constexpr SoundTone capsuleTones[] = {
    {.waveform = Waveform::square, .startHz = 523, .endHz = 1047, .attackSeconds = 0.003F, .holdSeconds = 0.08F,
     .releaseSeconds = 0.06F, .volume = 0.12F, .duty = 0.25F},
};

// The laser: a thin falling zap.
constexpr SoundTone laserTones[] = {
    {.waveform = Waveform::sawtooth, .startHz = 1800, .endHz = 700, .attackSeconds = 0.002F, .holdSeconds = 0.02F,
     .releaseSeconds = 0.03F, .volume = 0.08F},
};

// A life lost: a falling two-step.
constexpr SoundTone lifeLostTones[] = {
    {.waveform = Waveform::square, .startHz = 392, .endHz = 370, .holdSeconds = 0.12F, .releaseSeconds = 0.03F,
     .volume = 0.16F},
    {.waveform = Waveform::square, .startHz = 262, .endHz = 196, .holdSeconds = 0.22F, .releaseSeconds = 0.15F,
     .volume = 0.16F},
};

// A level cleared: C5 E5 G5 C6, the last held.
constexpr SoundTone levelClearedTones[] = {
    {.waveform = Waveform::triangle, .startHz = 523, .endHz = 523, .holdSeconds = 0.07F, .releaseSeconds = 0.02F,
     .volume = 0.3F},
    {.waveform = Waveform::triangle, .startHz = 659, .endHz = 659, .holdSeconds = 0.07F, .releaseSeconds = 0.02F,
     .volume = 0.3F},
    {.waveform = Waveform::triangle, .startHz = 784, .endHz = 784, .holdSeconds = 0.07F, .releaseSeconds = 0.02F,
     .volume = 0.3F},
    {.waveform = Waveform::triangle, .startHz = 1047, .endHz = 1047, .holdSeconds = 0.25F, .releaseSeconds = 0.25F,
     .volume = 0.3F, .vibratoHz = 6, .vibratoDepth = 0.008F},
};

// The end of a game: a long slide down.
constexpr SoundTone gameOverTones[] = {
    {.waveform = Waveform::sawtooth, .startHz = 300, .endHz = 50, .attackSeconds = 0.005F, .holdSeconds = 0.5F,
     .releaseSeconds = 0.35F, .volume = 0.22F},
};

}  // namespace

DorvexSounds::DorvexSounds()
    : paddle(paddleTones),
      brick(brickTones),
      crack(crackTones),
      steel(steelTones),
      capsule(capsuleTones),
      laser(laserTones),
      lifeLost(lifeLostTones),
      levelCleared(levelClearedTones),
      gameOver(gameOverTones)
{
}

}  // namespace dorvex
