// Sound effects described by a few numbers and synthesized from them, so that no audio file is
// shipped and every effect comes out the same, sample for sample, on every machine and back end.
#pragma once

#include <span>

#include "platform/sound.h"

namespace gamecore {

enum class Waveform { sine, square, triangle, sawtooth, noise };

// One tone: a waveform whose pitch slides linearly from startHz to endHz, shaped by a linear
// attack, a hold and a linear release, with optional vibrato and a share of noise. Effects of
// several tones (a two-note chime) list them one after the other.
struct SoundTone {
    Waveform waveform = Waveform::square;
    float startHz = 440.0F;
    float endHz = 440.0F;
    float attackSeconds = 0.005F;  // from silence; at least a few ms, so a tone starts without a click
    float holdSeconds = 0.05F;
    float releaseSeconds = 0.05F;  // back to silence, for the same reason
    float volume = 0.3F;           // the peak of the envelope
    float noise = 0.0F;            // 0: the pure waveform, 1: noise alone
    float vibratoHz = 0.0F;
    float vibratoDepth = 0.0F;     // the pitch's swing, as a fraction of it (0.02: 2 %)
    float duty = 0.5F;             // square waves: the share of each period spent high
};

// The samples of the tones played one after the other, at platform::soundSampleRate, every pitch
// scaled by pitchRatio (a family of one effect, higher with a streak, say). Uses only
// arithmetic that every IEEE machine does alike (no libm), so the same recipe gives the same
// samples natively and in the browser.
platform::SoundSamples synthesize(std::span<const SoundTone> tones, float pitchRatio = 1.0F);

// Two effects sounding together as one, sample by sample (a thud under a chime), as long as the
// longer of them.
platform::SoundSamples layered(const platform::SoundSamples& a, const platform::SoundSamples& b);

// The frequency ratio of a number of semitones up (negative: down), from a table: 2^(n/12)
// without pow, for the same reason. n is clamped to two octaves either way.
float semitoneRatio(int semitones);

}  // namespace gamecore
