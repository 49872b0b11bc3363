// The mixer that sound outputs feed their device from: up to soundVoices voices summed in floating
// point, then a peak limiter, so that however many play at once nothing clips.
#pragma once

#include <array>
#include <cstdint>

#include "platform/sound.h"

namespace platform {

class SoundMixer {
public:
    // A voice cut short (a ninth voice, stopAll) fades out over this many samples: about 2 ms, too
    // short to hear as a fade and long enough not to click.
    static constexpr int fadeSamples = 96;
    // The limiter keeps every output sample within this.
    static constexpr float ceiling = 0.98F;

    // Starts samples on a free voice, or on the voice that started first, which then fades out
    // while the new one starts: the two overlap for fadeSamples.
    void start(const SoundSamples& samples);

    // Every voice fades out.
    void stopAll();

    // Writes the next frames samples of the mix to out.
    void mix(float* out, int frames);

    // No voice is playing or fading.
    bool silent() const;

private:
    struct Voice {
        const SoundSamples* samples = nullptr;  // nothing: the voice is free
        std::size_t position = 0;
        std::uint64_t order = 0;  // when it started, counted in starts
        int fadeLeft = 0;         // while fading out, the samples until it ends; else 0
    };

    // Adds the next frames samples of voice to out, fading as it must, and frees it at its end.
    static void addVoice(Voice& voice, float* out, int frames);
    // The limiter, over a mixed block in place.
    void limit(float* out, int frames);

    // The voices that play, and each one's fading predecessor: a stolen voice goes on in its
    // tail while the new effect starts in its place.
    std::array<Voice, soundVoices> voices_{};
    std::array<Voice, soundVoices> tails_{};
    std::uint64_t starts_ = 0;
    float gain_ = 1.0F;  // the limiter's
};

}  // namespace platform
