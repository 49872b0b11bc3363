// Blending rows of pixels a vector at a time, and the choice of the widest vectors this
// processor has.
#include "platform/core/pixel_rows.h"

#include <cstring>

// The helpers below are always inlined into the functions that have the wide units, so no
// vector ever crosses a call: the warning about how a call would pass or return one does not
// apply. GCC gives a note on vector parameters whatever this says, so they are references.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace platform::pixelrows {

namespace {

// v's bytes as another vector type of the same size. Not std::bit_cast: unlike the helpers here
// it is not always inlined, and a wide vector passed to a function compiled for the baseline
// arrives in the wrong registers.
template <typename To, typename From>
[[gnu::always_inline]] inline To as(const From& v)
{
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

// round((d * (255 - c) + s * c) / 255) in every lane; d * (255 - c) + s * c + 128 <= 65153 fits.
template <typename Lanes>
[[gnu::always_inline]] inline Lanes blended(const Lanes& d, const Lanes& s, const Lanes& c)
{
    const Lanes v = d * (255 - c) + s * c + 128;
    return (v + (v >> 8)) >> 8;
}

// The even bytes of the pixels (blue and red) and the odd ones (green and the unused top byte)
// each get a 16-bit lane of their own, by a mask and a shift: no byte moves across lanes, so no
// shuffle is needed. The weight words carry the coverage in every byte, so one mask gives it for
// both. The unused top byte comes out zero, as blendPixel leaves it.
template <int size>
[[gnu::always_inline]] inline void blendIn(std::uint32_t* p, std::size_t pitch, const std::uint32_t* weights,
                                           int width, int rows, std::uint32_t src)
{
    using Lanes = typename Vectors<size>::Lanes;
    using Pixels = typename Vectors<size>::Pixels;
    constexpr int perVector = size / 4;
    static_assert(blockPixels % perVector == 0);
    Pixels solid;
    for (int i = 0; i < perVector; ++i)
        solid[i] = src;
    const Lanes srcEven = as<Lanes>(solid) & 0xFF;
    const Lanes srcOdd = as<Lanes>(solid) >> 8;
    for (int row = 0; row < rows; ++row, p += pitch, weights += width) {
        for (int i = 0; i < width; i += perVector) {
            // memcpy: the stored pixels may lie at any 4-byte boundary.
            Lanes d;
            Lanes w;
            std::memcpy(&d, p + i, sizeof d);
            std::memcpy(&w, weights + i, sizeof w);
            const Lanes c = w & 0xFF;
            const Lanes even = blended<Lanes>(d & 0xFF, srcEven, c);
            const Lanes odd = blended<Lanes>(d >> 8, srcOdd, c);
            const Pixels out = as<Pixels>(even | (odd << 8)) & 0xFFFFFFu;
            std::memcpy(p + i, &out, sizeof out);
        }
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void fillWide(std::uint32_t* p, std::size_t pitch, int n, int rows,
                                              std::uint32_t stored)
{
    fillIn<32>(p, pitch, n, rows, stored);
}

__attribute__((target("avx2"))) void fillRunsWide(std::uint32_t* p, std::size_t pitch,
                                                  const Run* runs, int rows, std::uint32_t stored)
{
    fillRunsIn<32>(p, pitch, runs, rows, stored);
}

// Twice the pixels per instruction on the AVX2 units that processors have had since 2013.
__attribute__((target("avx2"))) void blendWide(std::uint32_t* p, std::size_t pitch,
                                               const std::uint32_t* weights, int width, int rows,
                                               std::uint32_t src)
{
    blendIn<32>(p, pitch, weights, width, rows, src);
}

#endif

}  // namespace

Width widest()
{
#if defined(__x86_64__)
    // Asked once; __builtin_cpu_init first, since the first call may come from a constructor.
    static const Width width = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? Width::wide : Width::narrow;
    }();
    return width;
#else
    return Width::narrow;
#endif
}

// The width goes unread where there is only the narrow loop (a build for another processor).
void fillRows(std::uint32_t* p, std::size_t pitch, int n, int rows, std::uint32_t stored,
              [[maybe_unused]] Width width)
{
#if defined(__x86_64__)
    if (width == Width::wide) {
        fillWide(p, pitch, n, rows, stored);
        return;
    }
#endif
    fillIn<16>(p, pitch, n, rows, stored);
}

void fillRuns(std::uint32_t* p, std::size_t pitch, const Run* runs, int rows, std::uint32_t stored,
              [[maybe_unused]] Width width)
{
#if defined(__x86_64__)
    if (width == Width::wide) {
        fillRunsWide(p, pitch, runs, rows, stored);
        return;
    }
#endif
    fillRunsIn<16>(p, pitch, runs, rows, stored);
}

void blendBlocks(std::uint32_t* p, std::size_t pitch, const std::uint32_t* weights, int width,
                 int rows, std::uint32_t src, [[maybe_unused]] Width vectors)
{
#if defined(__x86_64__)
    if (vectors == Width::wide) {
        blendWide(p, pitch, weights, width, rows, src);
        return;
    }
#endif
    blendIn<16>(p, pitch, weights, width, rows, src);
}

}  // namespace platform::pixelrows
