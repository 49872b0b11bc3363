// Turning tones into samples with nothing but IEEE arithmetic.
#include "framework/sound_recipe.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace gamecore {

namespace {

// Turns lists of tones into float samples. For one effect, a single noise generator and a single
// buffer pass through every tone in order, so a tone that draws noise changes what later tones
// draw. Within a tone, one phase drives the waveform and another the vibrato, and the envelope
// scales the result. Adding or reordering noise draws therefore alters the samples of existing
// recipes.
constexpr float sampleRate = static_cast<float>(platform::soundSampleRate);

// Adding 0.5 before the cut rounds to the nearest sample; a negative length becomes 0.
int sampleCount(float seconds) { return std::max(0, static_cast<int>(seconds * sampleRate + 0.5F)); }

// sin(2 pi phase) for phase in [0, 1), by Bhaskara's rational approximation on each half period
// (within 0.2 % of full scale: far below what a short effect lets anyone hear).
float sine(float phase)
{
    const float half = phase < 0.5F ? phase : phase - 0.5F;
    const float a = half * (0.5F - half);
    const float value = 64.0F * a / (5.0F - 16.0F * a);
    return phase < 0.5F ? value : -value;
}

// The same noise on every machine: xorshift32 from a fixed seed, as a value in [-1, 1).
class Noise {
public:
    float next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The shift leaves 24 bits, which a float holds exactly, so the largest value stays just
        // below 1.
        return static_cast<float>(state_ >> 8) / 8388608.0F - 1.0F;
    }

private:
    // Must not be zero: xorshift would stay at zero and each draw would be -1.
    std::uint32_t state_ = 0x9E3779B9U;
};

float waveAt(Waveform waveform, float phase, float duty, Noise& noise)
{
    switch (waveform) {
    case Waveform::sine: return sine(phase);
    case Waveform::square: return phase < duty ? 1.0F : -1.0F;
    case Waveform::triangle: return phase < 0.5F ? 4.0F * phase - 1.0F : 3.0F - 4.0F * phase;
    case Waveform::sawtooth: return 2.0F * phase - 1.0F;
    case Waveform::noise: return noise.next();
    }
    return 0.0F;
}

// Drops whole periods, so 2.25 becomes 0.25.
float wrapped(float phase) { return phase >= 1.0F ? phase - static_cast<float>(static_cast<int>(phase)) : phase; }

// Appends one tone to samples: its envelope rises from 0 and falls back to exactly 0.
void appendTone(const SoundTone& tone, float pitchRatio, Noise& noise, platform::SoundSamples& samples)
{
    const int attack = std::max(1, sampleCount(tone.attackSeconds));
    const int hold = sampleCount(tone.holdSeconds);
    // At least 2, because the falling envelope divides by release - 1.
    const int release = std::max(2, sampleCount(tone.releaseSeconds));
    const int total = attack + hold + release;
    float phase = 0.0F;
    float vibratoPhase = 0.0F;
    for (int i = 0; i < total; ++i) {
        float envelope = 1.0F;
        if (i < attack) {
            envelope = static_cast<float>(i) / static_cast<float>(attack);
        } else if (i >= attack + hold) {
            // With a release of 4 samples this gives 1, 2/3, 1/3 and 0.
            envelope = static_cast<float>(total - 1 - i) / static_cast<float>(release - 1);
        }
        const float progress = static_cast<float>(i) / static_cast<float>(total);
        float hz = (tone.startHz + (tone.endHz - tone.startHz) * progress) * pitchRatio;
        if (tone.vibratoDepth != 0.0F) hz *= 1.0F + tone.vibratoDepth * sine(vibratoPhase);
        const float wave = waveAt(tone.waveform, phase, tone.duty, noise);
        // A tone without a noise share skips the draw, leaving the generator as it was.
        const float mixed = tone.noise == 0.0F ? wave : (1.0F - tone.noise) * wave + tone.noise * noise.next();
        samples.push_back(tone.volume * envelope * mixed);
        // The phase adds up step by step from the current pitch, so a slide or vibrato bends the
        // wave without a jump.
        phase = wrapped(phase + hz / sampleRate);
        vibratoPhase = wrapped(vibratoPhase + tone.vibratoHz / sampleRate);
    }
}

// 2^(n/12) for n = 0 to 24.
constexpr std::array<float, 25> semitonesUp{
    1.0F,          1.0594630944F, 1.1224620483F, 1.1892071150F, 1.2599210499F,
    1.3348398542F, 1.4142135624F, 1.4983070769F, 1.5874010520F, 1.6817928305F,
    1.7817974363F, 1.8877486254F, 2.0F,          2.1189261887F, 2.2449240966F,
    2.3784142300F, 2.5198420998F, 2.6696797083F, 2.8284271247F, 2.9966141538F,
    3.1748021039F, 3.3635856610F, 3.5635948725F, 3.7754972507F, 4.0F,
};

}  // namespace

platform::SoundSamples synthesize(std::span<const SoundTone> tones, float pitchRatio)
{
    platform::SoundSamples samples;
    Noise noise;
    for (const SoundTone& tone : tones) appendTone(tone, pitchRatio, noise, samples);
    return samples;
}

platform::SoundSamples layered(const platform::SoundSamples& a, const platform::SoundSamples& b)
{
    platform::SoundSamples sum(std::max(a.size(), b.size()), 0.0F);
    for (std::size_t i = 0; i < a.size(); ++i) sum[i] += a[i];
    for (std::size_t i = 0; i < b.size(); ++i) sum[i] += b[i];
    return sum;
}

float semitoneRatio(int semitones)
{
    // Keeps the index within the table's 25 entries; -12 gives 1 / 2 = 0.5.
    const int n = std::clamp(semitones, -24, 24);
    return n >= 0 ? semitonesUp[static_cast<std::size_t>(n)] : 1.0F / semitonesUp[static_cast<std::size_t>(-n)];
}

}  // namespace gamecore
