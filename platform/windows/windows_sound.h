// The Windows back end's sound output.
#pragma once

#include "platform/sound.h"

namespace platform {

// Plays nothing: a program with no sound goes on as it would.
class WindowsSound final : public SoundOutput {
public:
    void play(const SoundSamples&) override {}
    void stopAll() override {}
    void setMuted(bool muted) override { muted_ = muted; }
    bool muted() const override { return muted_; }

private:
    bool muted_ = false;
};

}  // namespace platform
