// What Quelvane sounds like.
#include "games/quelvane/quelvane_sounds.h"

namespace quelvane {

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

// A throw: a soft rising whoosh, the ship let go.
constexpr SoundTone throwTones[] = {
    {.waveform = Waveform::triangle, .startHz = 260, .endHz = 620, .attackSeconds = 0.004F, .holdSeconds = 0.05F,
     .releaseSeconds = 0.06F, .volume = 0.22F, .noise = 0.25F},
};

// A catch: E5 then B5, round, as the ring takes the ship.
constexpr SoundTone caughtTones[] = {
    {.waveform = Waveform::sine, .startHz = 659, .endHz = 659, .holdSeconds = 0.05F, .releaseSeconds = 0.02F,
     .volume = 0.3F},
    {.waveform = Waveform::sine, .startHz = 988, .endHz = 988, .holdSeconds = 0.09F, .releaseSeconds = 0.18F,
     .volume = 0.3F, .vibratoHz = 6, .vibratoDepth = 0.006F},
};

// A star: one bright short ping.
constexpr SoundTone starTones[] = {
    {.waveform = Waveform::square, .startHz = 1568, .endHz = 1760, .attackSeconds = 0.003F, .holdSeconds = 0.03F,
     .releaseSeconds = 0.07F, .volume = 0.12F, .duty = 0.25F},
};

// A run lost: a long slide down into the dark.
constexpr SoundTone lostTones[] = {
    {.waveform = Waveform::sawtooth, .startHz = 520, .endHz = 60, .attackSeconds = 0.005F, .holdSeconds = 0.35F,
     .releaseSeconds = 0.3F, .volume = 0.2F},
};

}  // namespace

QuelvaneSounds::QuelvaneSounds() : throwShip(throwTones), caught(caughtTones), star(starTones), lost(lostTones) {}

const QuelvaneSounds sounds;

}  // namespace quelvane
