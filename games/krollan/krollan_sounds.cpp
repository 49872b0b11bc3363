// What Krollan sounds like.
#include "games/krollan/krollan_sounds.h"

namespace krollan {

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

// A shot: a quick falling zap, quiet, for it comes five times a second.
constexpr SoundTone shotTones[] = {
    {.waveform = Waveform::square, .startHz = 1400, .endHz = 500, .attackSeconds = 0.002F, .holdSeconds = 0.015F,
     .releaseSeconds = 0.03F, .volume = 0.08F, .duty = 0.25F},
};

// A meteor breaking up: a burst of noise over a falling tone, scaled down in pitch with its size.
constexpr SoundTone breakUpTones[] = {
    {.waveform = Waveform::triangle, .startHz = 520, .endHz = 160, .attackSeconds = 0.002F, .holdSeconds = 0.03F,
     .releaseSeconds = 0.14F, .volume = 0.3F, .noise = 0.65F},
};
constexpr float breakUpPitch[] = {1.5F, 1.0F, 0.6F};  // small, medium, large

// The planet hit: a heavy low thump.
constexpr SoundTone planetHitTones[] = {
    {.waveform = Waveform::sine, .startHz = 110, .endHz = 40, .attackSeconds = 0.003F, .holdSeconds = 0.06F,
     .releaseSeconds = 0.3F, .volume = 0.5F, .noise = 0.3F},
};

// A wave cleared: G5 C6 E6, bright.
constexpr SoundTone waveClearedTones[] = {
    {.waveform = Waveform::square, .startHz = 784, .endHz = 784, .holdSeconds = 0.06F, .releaseSeconds = 0.02F,
     .volume = 0.13F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 1047, .endHz = 1047, .holdSeconds = 0.06F, .releaseSeconds = 0.02F,
     .volume = 0.13F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 1319, .endHz = 1319, .holdSeconds = 0.16F, .releaseSeconds = 0.2F,
     .volume = 0.13F, .vibratoHz = 6, .vibratoDepth = 0.008F, .duty = 0.25F},
};

// The end of a run: a long slide down.
constexpr SoundTone gameOverTones[] = {
    {.waveform = Waveform::sawtooth, .startHz = 330, .endHz = 55, .attackSeconds = 0.005F, .holdSeconds = 0.5F,
     .releaseSeconds = 0.35F, .volume = 0.22F},
};

}  // namespace

KrollanSounds::KrollanSounds()
    : shot(shotTones),
      breakUp{gamecore::SoundEffect(breakUpTones, breakUpPitch[0]), gamecore::SoundEffect(breakUpTones, breakUpPitch[1]),
              gamecore::SoundEffect(breakUpTones, breakUpPitch[2])},
      planetHit(planetHitTones),
      waveCleared(waveClearedTones),
      gameOver(gameOverTones)
{
}

}  // namespace krollan
