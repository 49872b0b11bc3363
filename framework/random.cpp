// Seeding the games' generators and drawing uniform reals from them.
#include "framework/random.h"

namespace gamecore {

std::uint32_t randomSeed()
{
    std::random_device source;
    return static_cast<std::uint32_t>(source());
}

double randomReal(Random& rng, double lo, double hi)
{
    // Two outputs because a double's 53-bit mantissa needs more than one 32-bit draw; the
    // first draw is the low word.
    const double w0 = static_cast<double>(rng());
    const double w1 = static_cast<double>(rng());
    const double u = (w0 + w1 * 4294967296.0) / 18446744073709551616.0;
    return lo + u * (hi - lo);
}

}  // namespace gamecore
