// The Windows back end's sound output: a waveOut device fed from the shared mixer, opened when an
// effect first plays and closed again once the program has been silent for a while, so that a
// quiet program has no audio thread waking it.
#pragma once

#include <windows.h>

#include <array>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/sound_mixer.h"
#include "platform/sound.h"

namespace platform {

class WindowsSound final : public SoundOutput {
public:
    using Clock = std::chrono::steady_clock;

    // Buffers of 512 samples, about 11 ms at 48 kHz each; four of them queued keep the device fed
    // through a late wake of the feeding thread, at about 43 ms between an effect and its sound.
    static constexpr int bufferSamples = 512;
    static constexpr int bufferCount = 4;
    // Silence this long closes the device.
    static constexpr Clock::duration closeAfter = std::chrono::seconds(2);
    // A device that would not open is not asked again before this.
    static constexpr Clock::duration retryAfter = std::chrono::seconds(5);

    WindowsSound() = default;
    ~WindowsSound() override;
    WindowsSound(const WindowsSound&) = delete;
    WindowsSound& operator=(const WindowsSound&) = delete;

    void play(const SoundSamples& samples) override;
    void stopAll() override;
    void setMuted(bool muted) override;
    bool muted() const override { return muted_; }

    // Called by the message loop on every turn: closes the device once it has been silent for
    // closeAfter.
    void closeWhenIdle(Clock::time_point now);
    // When closeWhenIdle next has something to look at, while a device is open: the loop wakes
    // for it, so that a program that goes quiet with nothing else due still closes its device.
    std::optional<Clock::time_point> nextClose() const;

private:
    struct Buffer {
        WAVEHDR header{};
        std::array<short, bufferSamples> samples{};
    };

    bool open(Clock::time_point now);
    void close();
    void feed();                 // the feeding thread: refills each buffer the device is done with
    void queue(Buffer& buffer);  // mixes into buffer and hands it to the device

    std::mutex mutex_;  // guards mixer_ between the loop's thread and the feeding thread
    SoundMixer mixer_;
    HWAVEOUT device_ = nullptr;
    HANDLE bufferDone_ = nullptr;  // signalled by the device as it finishes a buffer
    std::vector<Buffer> buffers_;
    std::thread feeder_;
    bool stopping_ = false;  // guarded by mutex_
    bool muted_ = false;
    Clock::time_point closeCheck_{};  // when closeWhenIdle next looks whether all is silent
    Clock::time_point retryAt_{};
};

}  // namespace platform
