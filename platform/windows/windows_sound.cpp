// The waveOut device for the Windows sound output, fed by a thread of its own.
#include "platform/windows/windows_sound.h"

#include <algorithm>
#include <cmath>

namespace platform {

WindowsSound::~WindowsSound() { close(); }

void WindowsSound::play(const SoundSamples& samples)
{
    if (muted_ || samples.empty()) return;
    const Clock::time_point now = Clock::now();
    if (!device_ && !open(now)) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        mixer_.start(samples);
    }
    closeCheck_ = now + closeAfter;
}

void WindowsSound::stopAll()
{
    if (!device_) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    mixer_.stopAll();
}

void WindowsSound::setMuted(bool muted)
{
    muted_ = muted;
    if (muted) stopAll();
}

void WindowsSound::closeWhenIdle(Clock::time_point now)
{
    if (!device_ || now < closeCheck_) return;
    bool silent = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        silent = mixer_.silent();
    }
    // An effect longer than closeAfter is still playing: it is looked at again as long after.
    if (silent) close();
    else closeCheck_ = now + closeAfter;
}

std::optional<WindowsSound::Clock::time_point> WindowsSound::nextClose() const
{
    if (!device_) return std::nullopt;
    return closeCheck_;
}

bool WindowsSound::open(Clock::time_point now)
{
    if (now < retryAt_) return false;
    retryAt_ = now + retryAfter;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = soundSampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    bufferDone_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!bufferDone_) return false;
    // The system converts to whatever the device takes, so the mix is made as every back end makes it.
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone_), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        device_ = nullptr;
        CloseHandle(bufferDone_);
        bufferDone_ = nullptr;
        return false;
    }
    mixer_ = SoundMixer{};
    stopping_ = false;
    buffers_ = std::vector<Buffer>(bufferCount);
    for (Buffer& buffer : buffers_) {
        buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.samples.data());
        buffer.header.dwBufferLength = sizeof buffer.samples;
        waveOutPrepareHeader(device_, &buffer.header, sizeof buffer.header);
        queue(buffer);
    }
    feeder_ = std::thread([this] { feed(); });
    return true;
}

void WindowsSound::close()
{
    if (!device_) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    SetEvent(bufferDone_);
    feeder_.join();
    // Returns every queued buffer to us, marked done, so that each can be unprepared.
    waveOutReset(device_);
    for (Buffer& buffer : buffers_) waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
    waveOutClose(device_);
    device_ = nullptr;
    buffers_.clear();
    CloseHandle(bufferDone_);
    bufferDone_ = nullptr;
    // The next effect may open at once.
    retryAt_ = {};
}

void WindowsSound::queue(Buffer& buffer)
{
    std::array<float, bufferSamples> mixed{};
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        mixer_.mix(mixed.data(), bufferSamples);
    }
    constexpr float fullScale = 32767.0F;
    for (int i = 0; i < bufferSamples; ++i)
        buffer.samples[i] = static_cast<short>(std::lround(std::clamp(mixed[i], -1.0F, 1.0F) * fullScale));
    waveOutWrite(device_, &buffer.header, sizeof buffer.header);
}

void WindowsSound::feed()
{
    for (;;) {
        WaitForSingleObject(bufferDone_, INFINITE);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        for (Buffer& buffer : buffers_)
            if (buffer.header.dwFlags & WHDR_DONE) queue(buffer);
    }
}

}  // namespace platform
