// Uniform reals from the games' generator: the formula and the two draws per number.
#include "framework/random.h"

#include <gtest/gtest.h>

namespace {

using gamecore::Random;
using gamecore::randomReal;

TEST(RandomReal, ConsumesExactlyTwoOutputs)
{
    Random rng(1234);
    Random reference(1234);
    randomReal(rng, 0, 780);
    // The generators are compared as a whole, so one draw or three inside randomReal would leave
    // them unequal.
    reference.discard(2);
    EXPECT_EQ(rng, reference);
}

TEST(RandomReal, LowWordFirstThenHighWord)
{
    Random rng(99);
    Random copy(99);
    const double w0 = static_cast<double>(copy());
    const double w1 = static_cast<double>(copy());
    // The second word supplies the upper 32 bits: w0 = 0 and w1 = 2147483648 give a share of 0.5,
    // hence 15.
    const double expected = 10 + (w0 + w1 * 4294967296.0) / 18446744073709551616.0 * (20 - 10);
    EXPECT_DOUBLE_EQ(randomReal(rng, 10, 20), expected);
}

TEST(RandomReal, StaysWithinItsBounds)
{
    Random rng(7);
    for (int i = 0; i < 10000; ++i) {
        const double v = randomReal(rng, 0.1, 1.0);
        ASSERT_GE(v, 0.1);
        // The upper bound counts as inside: two words of all ones round to a share of 1.
        ASSERT_LE(v, 1.0);
    }
}

}  // namespace
