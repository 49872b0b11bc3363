// SDL's audio device for the desktop's sound output.
#include "platform/sdl/desktop_sound.h"

#include <dlfcn.h>

namespace platform {

namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library prints every problem with its configuration on standard error (on a machine
// with no sound card, a dozen lines as SDL looks for a device), and nothing may be printed in
// normal use. SDL loads the library by its name when it tries ALSA; loaded first here, the same
// library gets a handler that drops the messages. Where there is no ALSA, nothing is needed.
void silenceAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaMessage);
    // Kept loaded for the life of the process, so that the handler stays set for SDL's use.
}

}  // namespace

DesktopSound::~DesktopSound()
{
    close();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopSound::play(const SoundSamples& samples)
{
    if (muted_ || samples.empty()) return;
    const Clock::time_point now = Clock::now();
    if (device_ == 0 && !open(now)) return;
    SDL_LockAudioDevice(device_);
    mixer_.start(samples);
    SDL_UnlockAudioDevice(device_);
    lastSound_ = now;
}

void DesktopSound::stopAll()
{
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.stopAll();
    SDL_UnlockAudioDevice(device_);
}

void DesktopSound::setMuted(bool muted)
{
    muted_ = muted;
    if (muted) stopAll();
}

void DesktopSound::closeWhenIdle(Clock::time_point now)
{
    if (device_ == 0) return;
    // A device pulled out (a headset unplugged) stops; the next effect opens the new default.
    if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        close();
        return;
    }
    if (now - lastSound_ < closeAfter) return;
    SDL_LockAudioDevice(device_);
    const bool silent = mixer_.silent();
    SDL_UnlockAudioDevice(device_);
    if (silent) close();
}

bool DesktopSound::open(Clock::time_point now)
{
    if (now < retryAt_) return false;
    retryAt_ = now + retryAfter;
    if (!audioStarted_) {
        silenceAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        audioStarted_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = soundSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = bufferSamples;
    wanted.callback = fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the device takes, so the mix is made as asked.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) return false;
    mixer_ = SoundMixer{};
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void DesktopSound::close()
{
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    // The next effect may open at once.
    retryAt_ = {};
}

void DesktopSound::fill(void* self, Uint8* stream, int length)
{
    auto& sound = *static_cast<DesktopSound*>(self);
    sound.mixer_.mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)));
    sound.buffersFilled_.fetch_add(1, std::memory_order_release);
}

}  // namespace platform
