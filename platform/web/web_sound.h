// The page's sound output: Web Audio, started by the first key or click (browsers let a page
// make sound only after the player has done something), each effect an AudioBuffer made once.
// The browser mixes the voices; at most soundVoices play, the oldest fading when a ninth starts,
// and a limiter keeps their sum from clipping.
#pragma once

#include <map>

#include "platform/sound.h"

namespace platform {

class WebSound final : public SoundOutput {
public:
    void play(const SoundSamples& samples) override;
    void stopAll() override;
    void setMuted(bool muted) override;
    bool muted() const override { return muted_; }

    // From inside a key or click handler: makes or resumes the page's audio context.
    void unlock();

private:
    // Each effect's buffer in the page, by the order it was first played.
    std::map<const SoundSamples*, int> buffers_;
    bool muted_ = false;
};

}  // namespace platform
