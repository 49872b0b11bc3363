// The desktop back end's sound output: SDL's audio device, opened when an effect first plays and
// closed again once the program has been silent for a while, so that a quiet program has no audio
// thread waking it (a paused SDL device would still be fed silence every few milliseconds).
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/sound.h"
#include "platform/core/sound_mixer.h"

namespace platform {

class DesktopSound final : public SoundOutput {
public:
    using Clock = std::chrono::steady_clock;

    // A device buffer of 512 samples: about 11 ms at 48 kHz, the wait between an effect and the
    // device starting to play it.
    static constexpr int bufferSamples = 512;
    // Silence this long closes the device.
    static constexpr Clock::duration closeAfter = std::chrono::seconds(2);
    // A device that would not open is not asked again before this.
    static constexpr Clock::duration retryAfter = std::chrono::seconds(5);

    DesktopSound() = default;
    ~DesktopSound() override;
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

    void play(const SoundSamples& samples) override;
    void stopAll() override;
    void setMuted(bool muted) override;
    bool muted() const override { return muted_; }

    // Called by the message loop on every turn: closes the device once it has been silent for
    // closeAfter, and when it has failed or vanished.
    void closeWhenIdle(Clock::time_point now);

    // How many buffers the device has taken from the mixer since the program started; for
    // measuring how soon an effect reaches it (bench/sound_latency.cpp).
    std::uint64_t buffersFilled() const { return buffersFilled_.load(std::memory_order_acquire); }

private:
    bool open(Clock::time_point now);
    void close();
    static void fill(void* self, Uint8* stream, int length);

    SoundMixer mixer_;  // the audio thread's; touched elsewhere only with the device locked
    std::atomic<std::uint64_t> buffersFilled_{0};
    SDL_AudioDeviceID device_ = 0;
    bool audioStarted_ = false;  // SDL's audio part is up
    bool muted_ = false;
    Clock::time_point lastSound_{};
    Clock::time_point retryAt_{};
};

}  // namespace platform
