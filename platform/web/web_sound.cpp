// Web Audio for the page's sound output. The page keeps its state in Module.quorbelSound, where
// the browser tests find the buffers too.
#include "platform/web/web_sound.h"

#include <emscripten.h>

namespace platform {

namespace {

// How long a voice cut short fades out, in seconds: as on the desktop, about 2 ms.
constexpr double fadeSeconds = 0.002;

// clang-format off
EM_JS(void, webSoundUnlock, (), {
    const sound = Module.quorbelSound || (Module.quorbelSound = {buffers: [], voices: []});
    if (!sound.context) {
        // The prefixed constructor serves older Safari. Where neither exists, sound.context stays
        // unset, and fading and playing return at once.
        const AudioContextClass = window.AudioContext || window.webkitAudioContext;
        if (!AudioContextClass) return;
        try {
            sound.context = new AudioContextClass();
        } catch (error) {
            // The context is still unset here, so the next key or click tries again.
            return;
        }
        // A limiter: a hard knee just under full scale, reacting within a millisecond.
        const limiter = sound.context.createDynamicsCompressor();
        limiter.threshold.value = -0.5;
        limiter.knee.value = 0;
        limiter.ratio.value = 20;
        limiter.attack.value = 0.001;
        limiter.release.value = 0.05;
        limiter.connect(sound.context.destination);
        // Set together with the context, so a play that finds a context also has an output to
        // connect to.
        sound.output = limiter;
    }
    if (sound.context.state === 'suspended') sound.context.resume().catch(() => {});
});

EM_JS(void, webSoundFade, (double seconds), {
    const sound = Module.quorbelSound;
    if (!sound || !sound.context) return;
    for (const voice of sound.voices.splice(0)) {
        // splice(0) has emptied the list, so voices fading out no longer count towards the limit
        // and are not faded twice.
        const end = sound.context.currentTime + seconds;
        // Anchors the ramp at the present moment; a linear ramp runs from the event before it.
        voice.gain.gain.setValueAtTime(1, sound.context.currentTime);
        voice.gain.gain.linearRampToValueAtTime(0, end);
        voice.source.stop(end);
    }
});

EM_JS(void, webSoundPlay, (int id, const float* samples, int count, int rate, int voices, double fade), {
    const sound = Module.quorbelSound;
    if (!sound || !sound.context) return;
    let buffer = sound.buffers[id];
    if (!buffer) {
        buffer = sound.context.createBuffer(1, count, rate);
        // samples is a byte address, while HEAPF32 counts floats: address 4096 is index 1024. The
        // copy keeps the buffer independent of the program's memory.
        buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
        sound.buffers[id] = buffer;
    }
    while (sound.voices.length >= voices) {
        // Voices are appended as they start, so the first is the oldest. With a limit of 8 and 8
        // playing, one goes and the new one makes 8 again.
        const oldest = sound.voices.shift();
        const end = sound.context.currentTime + fade;
        oldest.gain.gain.setValueAtTime(1, sound.context.currentTime);
        oldest.gain.gain.linearRampToValueAtTime(0, end);
        oldest.source.stop(end);
    }
    const source = sound.context.createBufferSource();
    const gain = sound.context.createGain();
    source.buffer = buffer;
    source.connect(gain);
    gain.connect(sound.output);
    const voice = {source, gain};
    source.onended = () => {
        const index = sound.voices.indexOf(voice);
        if (index >= 0) sound.voices.splice(index, 1);
    };
    sound.voices.push(voice);
    source.start();
});
// clang-format on

}  // namespace

// Before unlock has made a context, an effect is dropped, not queued.
void WebSound::play(const SoundSamples& samples)
{
    // An empty effect must stop here, since createBuffer throws on a length of zero.
    if (muted_ || samples.empty()) return;
    // The key is the object's address, not its contents, so an effect must stay in place and
    // unchanged once played. New effects get 0, 1, 2 and so on; a known one keeps its number.
    const auto [entry, added] = buffers_.try_emplace(&samples, static_cast<int>(buffers_.size()));
    webSoundPlay(entry->second, samples.data(), static_cast<int>(samples.size()), soundSampleRate, soundVoices,
                 fadeSeconds);
}

void WebSound::stopAll() { webSoundFade(fadeSeconds); }

void WebSound::setMuted(bool muted)
{
    muted_ = muted;
    // Voices cut here do not come back on unmuting.
    if (muted) stopAll();
}

void WebSound::unlock() { webSoundUnlock(); }

}  // namespace platform
