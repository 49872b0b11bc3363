// Effects made from recipes: the same samples every time, as long as the recipe says, within
// its volume, and without a click at either end or between its tones.
#include "framework/sound_recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "testing/sound_check.h"

namespace {

using gamecore::SoundTone;
using gamecore::Waveform;

struct RecipeCase {
    const char* name;
    std::vector<SoundTone> tones;
};
// GoogleTest finds this overload through the argument's type and prints the case's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const RecipeCase& c, std::ostream* out) { *out << c.name; }

// Shared by two recipes. In ThreeTones it stands on both sides of a square tone, so a wave with a
// smooth start meets one that jumps.
const SoundTone sine{.waveform = Waveform::sine, .startHz = 440, .endHz = 440, .volume = 0.5F};

// Fields a recipe leaves out keep the defaults of SoundTone. Between them the cases use each
// waveform named here, slides both up and down, noise mixed into a tone, and edges of a single
// millisecond.
std::vector<RecipeCase> recipeCases()
{
    return {
        {"Sine", {sine}},
        {"SquareSlidingDown", {{.waveform = Waveform::square, .startHz = 1200, .endHz = 60, .volume = 0.8F}}},
        {"NarrowSquare", {{.waveform = Waveform::square, .volume = 0.4F, .duty = 0.125F}}},
        {"Triangle", {{.waveform = Waveform::triangle, .startHz = 90, .endHz = 3000, .volume = 0.6F}}},
        {"Sawtooth", {{.waveform = Waveform::sawtooth, .startHz = 5000, .endHz = 5000, .volume = 0.7F}}},
        {"Noise", {{.waveform = Waveform::noise, .volume = 0.9F}}},
        {"SquareWithNoiseAndVibrato",
         {{.waveform = Waveform::square, .volume = 0.5F, .noise = 0.5F, .vibratoHz = 7, .vibratoDepth = 0.05F}}},
        {"ShortestEdges", {{.waveform = Waveform::square, .startHz = 2000, .endHz = 2000, .attackSeconds = 0.001F,
                            .holdSeconds = 0, .releaseSeconds = 0.001F, .volume = 0.99F}}},
        {"ThreeTones", {sine, {.waveform = Waveform::square, .volume = 0.3F}, sine}},
    };
}

class RecipeTest : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(RecipeTest, GivesTheSameCleanSamplesEveryTime)
{
    const std::vector<SoundTone>& tones = GetParam().tones;
    const platform::SoundSamples samples = gamecore::synthesize(tones);
    // Compares sample by sample with no tolerance. This holds for the noise recipes too, so their
    // noise must start from the same state in every call.
    EXPECT_EQ(samples, gamecore::synthesize(tones));
    EXPECT_EQ(testsupport::effectProblems(samples), "");
}

TEST_P(RecipeTest, LastsAsLongAsItsTonesAndStaysWithinTheirVolume)
{
    const std::vector<SoundTone>& tones = GetParam().tones;
    const platform::SoundSamples samples = gamecore::synthesize(tones);
    std::size_t length = 0;
    float loudest = 0;
    for (const SoundTone& tone : tones) {
        // Rounds to the nearest whole sample at 48000 per second: 0.001 seconds is 48 samples.
        const auto count = [](float seconds) { return static_cast<std::size_t>(std::lround(seconds * 48000)); };
        // Each part is rounded on its own before adding, as rounding the total could differ by a
        // sample. An attack has at least one sample and a release at least two, while a hold may
        // have none: ShortestEdges gives 48 + 0 + 48 = 96.
        length += std::max<std::size_t>(1, count(tone.attackSeconds)) + count(tone.holdSeconds) +
                  std::max<std::size_t>(2, count(tone.releaseSeconds));
        // The limit is the loudest tone of the recipe, applied to the whole effect: 0.5 for
        // ThreeTones, even during its quieter middle tone.
        loudest = std::max(loudest, tone.volume);
    }
    EXPECT_EQ(samples.size(), length);
    // ASSERT ends the test at the first sample that is too loud, rather than reporting thousands
    // of them.
    for (float s : samples) ASSERT_LE(std::abs(s), loudest);
}

TEST_P(RecipeTest, PassesThroughSilenceBetweenItsTones)
{
    const std::vector<SoundTone>& tones = GetParam().tones;
    std::size_t end = 0;
    const platform::SoundSamples whole = gamecore::synthesize(tones);
    for (const SoundTone& tone : tones) {
        // Synthesizing the tone alone gives its length, so end is always one past the tone's last
        // sample in the whole effect. On the last tone this checks the end of the effect itself.
        end += gamecore::synthesize(std::vector<SoundTone>{tone}).size();
        EXPECT_EQ(whole[end - 1], 0.0F) << "a tone must end in silence before the next begins";
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Recipes, RecipeTest, ::testing::ValuesIn(recipeCases()),
                         [](const ::testing::TestParamInfo<RecipeCase>& info) { return std::string(info.param.name); });

TEST(Recipe, APitchRatioScalesEveryFrequency)
{
    // A square wave's first change of sign comes after half a period (give or take the sample
    // where the phase reaches it): an octave up, half as soon.
    const SoundTone tone{.waveform = Waveform::square, .startHz = 100, .endHz = 100, .attackSeconds = 0.001F,
                         .holdSeconds = 0.1F, .volume = 0.5F};
    // Gives the index of the first sample below zero, or the sample count if there is none, which
    // would miss the expected values clearly.
    const auto firstNegative = [](const platform::SoundSamples& samples) {
        return std::find_if(samples.begin(), samples.end(), [](float s) { return s < 0; }) - samples.begin();
    };
    // At 100 Hz a period is 48000 / 100 = 480 samples, so the sign changes near 240; with a ratio
    // of 2 the period is 240 and the change comes near 120.
    EXPECT_NEAR(firstNegative(gamecore::synthesize(std::vector{tone})), 240, 1);
    EXPECT_NEAR(firstNegative(gamecore::synthesize(std::vector{tone}, 2.0F)), 120, 1);
}

TEST(Recipe, SemitonesMakeOctavesAndFifthsAndStopAtTwoOctaves)
{
    EXPECT_FLOAT_EQ(gamecore::semitoneRatio(0), 1.0F);
    EXPECT_FLOAT_EQ(gamecore::semitoneRatio(12), 2.0F);
    EXPECT_FLOAT_EQ(gamecore::semitoneRatio(-12), 0.5F);
    // Seven semitones are 2 to the power 7/12, about 1.4983; five down are the inverse of 2 to the
    // power 5/12, about 1.3348.
    EXPECT_NEAR(gamecore::semitoneRatio(7), 1.4983F, 1e-4);
    EXPECT_NEAR(gamecore::semitoneRatio(-5), 1 / 1.3348F, 1e-4);
    // Forty semitones are held at 24, two octaves, so the ratio stops at 4 going up and at 1/4
    // going down.
    EXPECT_FLOAT_EQ(gamecore::semitoneRatio(40), 4.0F);
    EXPECT_FLOAT_EQ(gamecore::semitoneRatio(-40), 0.25F);
}

}  // namespace
