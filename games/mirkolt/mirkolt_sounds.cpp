// What Mirkolt sounds like: soft and low, as a dark maze wants.
#include "games/mirkolt/mirkolt_sounds.h"

namespace mirkolt {

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

// A flask taken: a warm rising glug.
constexpr SoundTone flaskTones[] = {
    {.waveform = Waveform::sine, .startHz = 300, .endHz = 600, .attackSeconds = 0.004F, .holdSeconds = 0.06F,
     .releaseSeconds = 0.06F, .volume = 0.35F, .vibratoHz = 18, .vibratoDepth = 0.04F},
};

// A ghost's touch: a cold wavering moan that sinks.
constexpr SoundTone ghostTouchTones[] = {
    {.waveform = Waveform::triangle, .startHz = 520, .endHz = 260, .attackSeconds = 0.02F, .holdSeconds = 0.25F,
     .releaseSeconds = 0.2F, .volume = 0.3F, .noise = 0.2F, .vibratoHz = 7, .vibratoDepth = 0.05F},
};

// The exit: an open fifth, and the octave above.
constexpr SoundTone exitTones[] = {
    {.waveform = Waveform::triangle, .startHz = 392, .endHz = 392, .holdSeconds = 0.09F, .releaseSeconds = 0.02F,
     .volume = 0.3F},
    {.waveform = Waveform::triangle, .startHz = 587, .endHz = 587, .holdSeconds = 0.09F, .releaseSeconds = 0.02F,
     .volume = 0.3F},
    {.waveform = Waveform::triangle, .startHz = 784, .endHz = 784, .holdSeconds = 0.2F, .releaseSeconds = 0.25F,
     .volume = 0.3F, .vibratoHz = 5, .vibratoDepth = 0.008F},
};

// The lantern gone out: a breath of noise falling away.
constexpr SoundTone lanternOutTones[] = {
    {.waveform = Waveform::sine, .startHz = 240, .endHz = 60, .attackSeconds = 0.01F, .holdSeconds = 0.3F,
     .releaseSeconds = 0.6F, .volume = 0.3F, .noise = 0.5F},
};

}  // namespace

MirkoltSounds::MirkoltSounds()
    : flask(flaskTones), ghostTouch(ghostTouchTones), exit(exitTones), lanternOut(lanternOutTones)
{
}

}  // namespace mirkolt
