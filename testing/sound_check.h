// What every sound effect must be: no click where it starts or ends, and never at full scale.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "platform/sound.h"

namespace testsupport {

// An effect may not jump in or out: over its first and last millisecond its level stays under a
// line that rises from 0 to its peak, as an envelope of at least that length keeps it.
inline constexpr std::size_t soundEdgeSamples = platform::soundSampleRate / 1000;

// What is wrong with samples as an effect, or nothing.
inline std::string effectProblems(const platform::SoundSamples& samples)
{
    std::ostringstream problems;
    if (samples.size() < 2 * soundEdgeSamples) return "shorter than two milliseconds";
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak >= 1.0F) problems << "reaches full scale (" << peak << "); ";
    if (peak == 0.0F) problems << "silent; ";
    for (std::size_t i = 0; i < soundEdgeSamples; ++i) {
        const float limit = peak * static_cast<float>(i + 1) / static_cast<float>(soundEdgeSamples);
        const float start = std::abs(samples[i]);
        const float end = std::abs(samples[samples.size() - 1 - i]);
        if (start > limit) problems << "starts with a jump at sample " << i << " (" << start << "); ";
        if (end > limit) problems << "ends with a jump " << i << " samples before its end (" << end << "); ";
    }
    return problems.str();
}

// The samples in a file of raw 32-bit floats in the machine's order, as SDL's disk audio driver
// writes what a program plays; nothing when there is no such file.
inline std::optional<platform::SoundSamples> readRawSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    platform::SoundSamples samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// Where effect begins, sample for sample, in samples at or after from; nothing when it is not
// there whole.
inline std::optional<std::size_t> findEffect(const platform::SoundSamples& samples, const platform::SoundSamples& effect,
                                             std::size_t from = 0)
{
    if (effect.empty() || from > samples.size()) return std::nullopt;
    const auto found = std::search(samples.begin() + static_cast<std::ptrdiff_t>(from), samples.end(), effect.begin(), effect.end());
    if (found == samples.end()) return std::nullopt;
    return static_cast<std::size_t>(found - samples.begin());
}

}  // namespace testsupport
