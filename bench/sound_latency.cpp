// How soon an effect reaches the sound device: the time from play() to the mixer's next buffer
// that holds it, with the device already open and with it closed (as after two seconds of
// silence), plus the buffer's own length, which the device takes to play before the next.
//
//     SDL_AUDIODRIVER=dummy build/bench/sound_latency [repeats]
//
// It measures and prints; it never fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "platform/sdl/desktop_sound.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// play() until the mixer's next buffer, in ms; negative when the device never took one.
double pickUp(platform::DesktopSound& sound, const platform::SoundSamples& effect)
{
    const Clock::time_point start = Clock::now();
    const std::uint64_t before = sound.buffersFilled();
    sound.play(effect);
    while (sound.buffersFilled() == before) {
        if (Clock::now() - start > std::chrono::seconds(2)) return -1;
        std::this_thread::yield();
    }
    return milliseconds(Clock::now() - start);
}

void report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    if (times.empty() || times.front() < 0) {
        std::printf("%-28s no device took the effect\n", what);
        return;
    }
    std::printf("%-28s median %6.2f ms   max %6.2f ms   (%zu effects)\n", what, times[times.size() / 2], times.back(),
                times.size());
}

}  // namespace

int main(int argc, char** argv)
{
    // SDL's disk driver announces itself on every open; the figures are what this prints.
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    std::printf("SDL audio driver: %s; buffer %d samples = %.2f ms at %d Hz\n", driver ? driver : "(SDL's choice)",
                platform::DesktopSound::bufferSamples,
                1000.0 * platform::DesktopSound::bufferSamples / platform::soundSampleRate, platform::soundSampleRate);
    const platform::SoundSamples effect(platform::soundSampleRate / 10, 0.1F);

    std::vector<double> open;
    std::vector<double> closed;
    for (int i = 0; i < repeats; ++i) {
        platform::DesktopSound sound;
        closed.push_back(pickUp(sound, effect));  // opens the device first
        std::this_thread::sleep_for(std::chrono::milliseconds(7 * (i % 5) + 3));
        open.push_back(pickUp(sound, effect));
    }
    report("device open:", open);
    report("device closed (opened):", closed);
    std::printf("to the device: add one buffer (%.2f ms) for it to play the buffer before\n",
                1000.0 * platform::DesktopSound::bufferSamples / platform::soundSampleRate);
    return 0;
}
