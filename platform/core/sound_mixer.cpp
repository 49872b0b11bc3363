// The voices' sum and its limiter, a device buffer at a time.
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

void SoundMixer::addVoice(Voice& voice, float* out, int frames)
{
    if (voice.samples == nullptr) return;
    const SoundSamples& samples = *voice.samples;
    const bool fading = voice.fadeLeft > 0;
    int count = static_cast<int>(std::min(samples.size() - voice.position, static_cast<std::size_t>(frames)));
    if (fading) count = std::min(count, voice.fadeLeft);
    const float* from = samples.data() + voice.position;
    if (fading) {
        // Down a step per sample, from full to 1/fadeSamples.
        for (int i = 0; i < count; ++i) {
            out[i] += from[i] * static_cast<float>(voice.fadeLeft - i) / static_cast<float>(fadeSamples);
        }
        voice.fadeLeft -= count;
    } else {
        for (int i = 0; i < count; ++i) out[i] += from[i];
    }
    voice.position += static_cast<std::size_t>(count);
    if (voice.position >= samples.size() || (fading && voice.fadeLeft == 0)) voice.samples = nullptr;
}

void SoundMixer::limit(float* out, int frames)
{
    for (int i = 0; i < frames; ++i) {
        const float level = std::abs(out[i]);
        // The gain recovers slowly, and drops at once to what keeps this sample within the ceiling.
        gain_ = std::min(1.0F, gain_ + (1.0F - gain_) * releasePerSample);
        if (level * gain_ > ceiling) gain_ = ceiling / level;
        out[i] *= gain_;
    }
}

void SoundMixer::mix(float* out, int frames)
{
    std::fill(out, out + frames, 0.0F);
    for (Voice& voice : voices_) addVoice(voice, out, frames);
    for (Voice& tail : tails_) addVoice(tail, out, frames);
    limit(out, frames);
}

}  // namespace platform
