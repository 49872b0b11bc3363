// The mixer: one voice passes untouched, eight at full level never clip, a ninth takes the place
// of the first, and voices cut short fade instead of clicking.
#include "platform/core/sound_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using platform::SoundMixer;
using platform::SoundSamples;

// A constant voice turns the mix into a plain sum of levels, so a change between neighbouring
// samples can only come from how the mixer starts, fades and ends voices.
SoundSamples level(float value, std::size_t count = 4800) { return SoundSamples(count, value); }

std::vector<float> mixed(SoundMixer& mixer, int frames)
{
    std::vector<float> out(static_cast<std::size_t>(frames));
    mixer.mix(out.data(), frames);
    return out;
}

TEST(SoundMixer, PassesOneQuietVoiceThroughSampleForSampleAndThenFallsSilent)
{
    SoundSamples ramp;
    // The ramp runs from -0.25 up to 0.24 and starts over every 50 samples, quiet enough that the
    // limiter must leave each value exactly as it is.
    for (int i = 0; i < 300; ++i) ramp.push_back(static_cast<float>(i % 50) / 100.0F - 0.25F);
    SoundMixer mixer;
    EXPECT_TRUE(mixer.silent());
    mixer.start(ramp);
    EXPECT_FALSE(mixer.silent());
    const std::vector<float> out = mixed(mixer, 400);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 300), ramp);
    EXPECT_TRUE(std::all_of(out.begin() + 300, out.end(), [](float s) { return s == 0; }));
    EXPECT_TRUE(mixer.silent());
}

TEST(SoundMixer, EightVoicesAtFullLevelNeverClip)
{
    SoundSamples square;
    // The sign flips every 24 samples and all voices start in step, so eight of them would add up
    // to plus or minus 8 without a limiter.
    for (int i = 0; i < 4800; ++i) square.push_back((i / 24) % 2 == 0 ? 1.0F : -1.0F);
    SoundMixer mixer;
    for (int voice = 0; voice < platform::soundVoices; ++voice) mixer.start(square);
    const std::vector<float> out = mixed(mixer, 4800);
    // Compared by magnitude, since a negative peak beyond the ceiling would clip just as a
    // positive one does.
    const float loudest = std::abs(*std::max_element(out.begin(), out.end(), [](float a, float b) {
        return std::abs(a) < std::abs(b);
    }));
    EXPECT_LE(loudest, SoundMixer::ceiling);
    EXPECT_GT(loudest, 0.9F) << "the limiter should hold the sum at its ceiling, not far below";
}

TEST(SoundMixer, ANinthVoiceTakesThePlaceOfTheFirstWhichFadesOut)
{
    const SoundSamples first = level(0.05F);
    const SoundSamples others = level(0.01F);
    const SoundSamples ninth = level(0.02F);
    SoundMixer mixer;
    mixer.start(first);
    for (int voice = 1; voice < platform::soundVoices; ++voice) mixer.start(others);
    // One frame is played before the ninth voice arrives, so the first is already sounding when it
    // loses its place: 0.05 + 7 * 0.01 = 0.12.
    EXPECT_FLOAT_EQ(mixed(mixer, 1).front(), 0.05F + 7 * 0.01F);
    mixer.start(ninth);
    // The ten frames beyond the fade let the last sample show the settled sum, 0.07 + 0.02 = 0.09.
    const std::vector<float> out = mixed(mixer, SoundMixer::fadeSamples + 10);
    // The first voice fades a step at a time; afterwards the seven others and the ninth remain.
    for (int i = 1; i < SoundMixer::fadeSamples; ++i) {
        EXPECT_LE(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i - 1)] + 1e-6F) << i;
        // An even fade from 0.05 loses 0.05 / fadeSamples with each sample; a hard cut would drop
        // the whole 0.05 at once. The 1e-6 absorbs float rounding.
        EXPECT_LE(out[static_cast<std::size_t>(i - 1)] - out[static_cast<std::size_t>(i)], 0.05F / SoundMixer::fadeSamples + 1e-6F);
    }
    EXPECT_NEAR(out.back(), 7 * 0.01F + 0.02F, 1e-6F);
}

TEST(SoundMixer, StopAllFadesEveryVoiceToSilence)
{
    const SoundSamples loud = level(0.5F);
    SoundMixer mixer;
    mixer.start(loud);
    mixer.start(loud);
    mixed(mixer, 10);
    mixer.stopAll();
    const std::vector<float> out = mixed(mixer, SoundMixer::fadeSamples + 5);
    // Two voices at 0.5 sum to 1.0, so fading together they may move the mix by 1.0 / fadeSamples
    // per sample.
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LE(std::abs(out[i] - out[i - 1]), 1.0F / SoundMixer::fadeSamples + 1e-6F);
    EXPECT_EQ(out.back(), 0.0F);
    EXPECT_TRUE(mixer.silent());
}

TEST(SoundMixer, AnEmptyEffectStartsNoVoice)
{
    const SoundSamples none;
    SoundMixer mixer;
    mixer.start(none);
    EXPECT_TRUE(mixer.silent());
}

}  // namespace
