// For tests of a game's sounds: while one lives, every effect the program plays is noted here
// instead of reaching a device.
#pragma once

#include <vector>

#include "framework/sound_effect.h"
#include "platform/headless/headless_sound.h"

namespace testsupport {

class CapturedSound {
public:
    CapturedSound() { gamecore::setSoundOutput(&output_); }
    ~CapturedSound() { gamecore::setSoundOutput(nullptr); }
    CapturedSound(const CapturedSound&) = delete;
    CapturedSound& operator=(const CapturedSound&) = delete;

    const std::vector<const platform::SoundSamples*>& played() const { return output_.played(); }

private:
    platform::HeadlessSound output_;
};

// The samples of effects, in order, in the form played() gives them.
inline std::vector<const platform::SoundSamples*> effects(std::initializer_list<const gamecore::SoundEffect*> list)
{
    std::vector<const platform::SoundSamples*> samples;
    for (const gamecore::SoundEffect* effect : list) samples.push_back(&effect->samples());
    return samples;
}

}  // namespace testsupport
