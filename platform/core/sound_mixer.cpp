// The voices' sum and its limiter, one sample at a time.
#include "platform/core/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// How fast the limiter's gain comes back to 1 after a peak: about 1/e in 50 ms at 48 kHz, slow
// enough that the gain does not follow the waveform and distort it.
constexpr float releasePerSample = 1.0F / 2400.0F;

void fadeOut(auto& voice)
{
    if (voice.samples != nullptr && voice.fadeLeft == 0) voice.fadeLeft = SoundMixer::fadeSamples;
}

}  // namespace

void SoundMixer::start(const SoundSamples& samples)
{
    if (samples.empty()) return;
    auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples == nullptr; });
    if (slot == voices_.end()) {
        slot = std::min_element(voices_.begin(), voices_.end(),
                                [](const Voice& a, const Voice& b) { return a.order < b.order; });
        Voice& tail = tails_[static_cast<std::size_t>(slot - voices_.begin())];
        tail = *slot;
        fadeOut(tail);
    }
    *slot = Voice{&samples, 0, ++starts_, 0};
}

void SoundMixer::stopAll()
{
    for (Voice& voice : voices_) fadeOut(voice);
    for (Voice& tail : tails_) fadeOut(tail);
}

bool SoundMixer::silent() const
{
    const auto idle = [](const Voice& v) { return v.samples == nullptr; };
    return std::all_of(voices_.begin(), voices_.end(), idle) && std::all_of(tails_.begin(), tails_.end(), idle);
}

float SoundMixer::voiceSample(Voice& voice)
{
    if (voice.samples == nullptr) return 0.0F;
    float sample = (*voice.samples)[voice.position++];
    if (voice.fadeLeft > 0) {
        sample *= static_cast<float>(voice.fadeLeft) / static_cast<float>(fadeSamples);
        --voice.fadeLeft;
        if (voice.fadeLeft == 0) voice.samples = nullptr;
    }
    if (voice.samples != nullptr && voice.position >= voice.samples->size()) voice.samples = nullptr;
    return sample;
}

float SoundMixer::nextSample()
{
    float sum = 0.0F;
    for (Voice& voice : voices_) sum += voiceSample(voice);
    for (Voice& tail : tails_) sum += voiceSample(tail);
    // The gain recovers slowly, and drops at once to what keeps this sample within the ceiling.
    gain_ = std::min(1.0F, gain_ + (1.0F - gain_) * releasePerSample);
    if (std::abs(sum) * gain_ > ceiling) gain_ = ceiling / std::abs(sum);
    return sum * gain_;
}

void SoundMixer::mix(float* out, int frames)
{
    for (int i = 0; i < frames; ++i) out[i] = nextSample();
}

}  // namespace platform
