// A program's sound effects: each made from its recipe when the program starts, and played
// through the sound output of the running program's display.
#pragma once

#include <span>
#include <utility>

#include "framework/sound_recipe.h"
#include "platform/sound.h"

namespace gamecore {

class SoundEffect {
public:
    explicit SoundEffect(std::span<const SoundTone> tones, float pitchRatio = 1.0F)
        : samples_(synthesize(tones, pitchRatio))
    {
    }
    // An effect made of others (see layered()).
    explicit SoundEffect(platform::SoundSamples samples) : samples_(std::move(samples)) {}

    // Starts the effect on the running program's output; nothing where there is none (a game
    // driven by a test without a display) or while sound is off.
    void play() const;

    const platform::SoundSamples& samples() const { return samples_; }

private:
    platform::SoundSamples samples_;
};

// The output effects play on: set by the program's shell while its message loop runs (the
// application shell does it for every Game), cleared when the loop ends.
void setSoundOutput(platform::SoundOutput* output);

}  // namespace gamecore
