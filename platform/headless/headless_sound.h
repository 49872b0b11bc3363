// The headless back end's sound output: nothing is heard; every effect that would have started
// is noted, in order, for tests to check.
#pragma once

#include <vector>

#include "platform/sound.h"

namespace platform {

class HeadlessSound final : public SoundOutput {
public:
    void play(const SoundSamples& samples) override
    {
        if (!muted_) played_.push_back(&samples);
    }
    void stopAll() override { ++stops_; }
    void setMuted(bool muted) override
    {
        if (muted) stopAll();
        muted_ = muted;
    }
    bool muted() const override { return muted_; }

    // The effects started, in order (muted ones are not).
    const std::vector<const SoundSamples*>& played() const { return played_; }
    int stops() const { return stops_; }

private:
    std::vector<const SoundSamples*> played_;
    int stops_ = 0;
    bool muted_ = false;
};

}  // namespace platform
