// What Fizzarn sounds like.
#include "games/fizzarn/fizzarn_sounds.h"

#include <algorithm>
#include <utility>

namespace fizzarn {

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

// The player's blast: a soft low boom.
constexpr SoundTone blastTones[] = {
    {.waveform = Waveform::sine, .startHz = 150, .endHz = 50, .attackSeconds = 0.004F, .holdSeconds = 0.08F,
     .releaseSeconds = 0.3F, .volume = 0.4F, .noise = 0.35F},
};

// A pop: a short bubbly blip, quiet, since a chain sets off dozens of them.
constexpr SoundTone popTones[] = {
    {.waveform = Waveform::sine, .startHz = 500, .endHz = 900, .attackSeconds = 0.003F, .holdSeconds = 0.02F,
     .releaseSeconds = 0.05F, .volume = 0.16F},
};
constexpr int semitonesPerStep = 2;

// A target met: G5 C6 E6, bright.
constexpr SoundTone clearedTones[] = {
    {.waveform = Waveform::square, .startHz = 784, .endHz = 784, .holdSeconds = 0.06F, .releaseSeconds = 0.02F,
     .volume = 0.14F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 1047, .endHz = 1047, .holdSeconds = 0.06F, .releaseSeconds = 0.02F,
     .volume = 0.14F, .duty = 0.25F},
    {.waveform = Waveform::square, .startHz = 1319, .endHz = 1319, .holdSeconds = 0.2F, .releaseSeconds = 0.2F,
     .volume = 0.14F, .vibratoHz = 6, .vibratoDepth = 0.008F, .duty = 0.25F},
};

// A try missed: two low notes going down.
constexpr SoundTone missedTones[] = {
    {.waveform = Waveform::triangle, .startHz = 330, .endHz = 330, .holdSeconds = 0.12F, .releaseSeconds = 0.03F,
     .volume = 0.3F},
    {.waveform = Waveform::triangle, .startHz = 247, .endHz = 220, .holdSeconds = 0.25F, .releaseSeconds = 0.2F,
     .volume = 0.3F},
};

std::array<gamecore::SoundEffect, popSteps> popFamily()
{
    return []<std::size_t... step>(std::index_sequence<step...>) {
        return std::array<gamecore::SoundEffect, popSteps>{
            gamecore::SoundEffect(popTones, gamecore::semitoneRatio(static_cast<int>(step) * semitonesPerStep))...};
    }(std::make_index_sequence<popSteps>{});
}

}  // namespace

FizzarnSounds::FizzarnSounds() : blast(blastTones), pops(popFamily()), cleared(clearedTones), missed(missedTones) {}

const gamecore::SoundEffect& FizzarnSounds::popAt(int depth) const
{
    return pops[static_cast<std::size_t>(std::clamp(depth, 1, popSteps) - 1)];
}

const FizzarnSounds sounds;

}  // namespace fizzarn
