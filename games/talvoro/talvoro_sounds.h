// Talvoro's sound effects, each made once at start-up: a block landing trimmed, a PERFECT that
// climbs with the streak, and a miss. Both landings have the same thud of a block set down under
// them; each event is one effect, so that it takes one voice.
#pragma once

#include <algorithm>
#include <array>
#include <utility>

#include "framework/sound_effect.h"

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

// A block set down: a short low thud.
constexpr SoundTone dropTones[] = {
    {.waveform = Waveform::sine, .startHz = 180, .endHz = 80, .attackSeconds = 0.003F, .holdSeconds = 0.02F,
     .releaseSeconds = 0.09F, .volume = 0.45F, .noise = 0.15F},
};

// The overhang cut away: a hiss that falls.
constexpr SoundTone trimTones[] = {
    {.waveform = Waveform::sawtooth, .startHz = 900, .endHz = 300, .attackSeconds = 0.004F, .holdSeconds = 0.03F,
     .releaseSeconds = 0.08F, .volume = 0.14F, .noise = 0.7F},
};

// A PERFECT: a bell-like chime, two semitones higher with every PERFECT in a row.
constexpr SoundTone perfectTones[] = {
    {.waveform = Waveform::triangle, .startHz = 660, .endHz = 660, .attackSeconds = 0.003F, .holdSeconds = 0.05F,
     .releaseSeconds = 0.25F, .volume = 0.3F, .vibratoHz = 7, .vibratoDepth = 0.004F},
};
// How many steps the chime climbs; a longer streak keeps the highest.
constexpr int perfectSteps = 12;
constexpr int semitonesPerStep = 2;

// A miss: a long falling slide.
constexpr SoundTone missTones[] = {
    {.waveform = Waveform::sawtooth, .startHz = 440, .endHz = 70, .attackSeconds = 0.005F, .holdSeconds = 0.3F,
     .releaseSeconds = 0.25F, .volume = 0.2F},
};

struct TalvoroSounds {
    gamecore::SoundEffect trimmedDrop{gamecore::layered(gamecore::synthesize(dropTones), gamecore::synthesize(trimTones))};
    gamecore::SoundEffect miss{missTones};
    std::array<gamecore::SoundEffect, perfectSteps> perfect = perfectFamily();

    // The landing of the streak-th PERFECT in a row (1 for the first).
    const gamecore::SoundEffect& perfectOf(int streak) const
    {
        return perfect[static_cast<std::size_t>(std::clamp(streak, 1, perfectSteps) - 1)];
    }

private:
    static std::array<gamecore::SoundEffect, perfectSteps> perfectFamily()
    {
        const platform::SoundSamples thud = gamecore::synthesize(dropTones);
        return [&]<std::size_t... step>(std::index_sequence<step...>) {
            return std::array<gamecore::SoundEffect, perfectSteps>{gamecore::SoundEffect(gamecore::layered(
                thud, gamecore::synthesize(perfectTones, gamecore::semitoneRatio(static_cast<int>(step) * semitonesPerStep))))...};
        }(std::make_index_sequence<perfectSteps>{});
    }
};

}  // namespace
