// Short sound effects: what a program hands the back end to play, and the output that plays them.
//
// A program makes each of its effects once, as samples at soundSampleRate, and plays it by
// reference; the back end mixes at most soundVoices at a time. Every back end plays the same
// samples: on the desktop through SDL's audio, in the browser through Web Audio, and the headless
// one only notes what was played. Where no device can be had, nothing is heard and nothing is
// said: a program with no sound goes on as it would.
#pragma once

#include <vector>

namespace platform {

// Every effect is made at this rate, so that its samples are the same on every back end; a device
// at another rate is fed through its driver's conversion.
inline constexpr int soundSampleRate = 48000;

// The most effects heard at once; a further one takes the place of the one that started first.
inline constexpr int soundVoices = 8;

// One effect: mono samples in [-1, 1] at soundSampleRate, which start and end at silence.
using SoundSamples = std::vector<float>;

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Starts samples as a voice of its own, at once or within a device buffer (about 10 ms).
    // samples must stay as they are for as long as the output exists: effects are made once and
    // kept. Nothing happens while muted.
    virtual void play(const SoundSamples& samples) = 0;

    // Ends every voice, each faded out over a couple of milliseconds so that none ends in a click.
    virtual void stopAll() = 0;

    // Muting stops every voice and keeps later ones from starting; unmuting lets them start again.
    virtual void setMuted(bool muted) = 0;
    virtual bool muted() const = 0;
};

}  // namespace platform
