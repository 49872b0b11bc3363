// Blending rows of pixels a vector at a time, and the choice of the widest vectors this
// processor has.
#include "platform/pixel_rows.h"

#include <cstring>
#include <utility>

// The helpers below are always inlined into the functions that have the wide units, so no
// vector ever crosses a call: the warning about how a call would pass one does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace platform::pixelrows {

namespace {

// v's bytes as another vector type of the same size. Not std::bit_cast: unlike the helpers here
// it is not always inlined, and a wide vector passed to a function compiled for the baseline
// arrives in the wrong registers.
template <typename To, typename From>
[[gnu::always_inline]] inline To as(From v)
{
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

// The elements of the low (or high) half of every 16-byte part of a, each followed by the one of
// b in the same place: the one interleave that SSE2, AVX2 and NEON all do in a single step.
template <bool high, typename V, std::size_t... i>
[[gnu::always_inline]] inline V interleave(V a, V b, std::index_sequence<i...>)
{
    constexpr std::size_t count = sizeof...(i);
    constexpr std::size_t part = count * 16 / sizeof(V);
    return __builtin_shufflevector(a, b, ((i / part) * part + (high ? part / 2 : 0) + (i % part) / 2 +
                                          (i % 2) * count)...);
}

// The even bytes of a and of b, in the order interleave took them apart.
template <typename V, std::size_t... i>
[[gnu::always_inline]] inline V evenBytes(V a, V b, std::index_sequence<i...>)
{
    return __builtin_shufflevector(a, b, ((i % 16 < 8 ? 0 : sizeof(V)) + (i / 16) * 16 + 2 * (i % 8))...);
}

// The bytes of the low (or high) half of every 16-byte part of v, one per 16-bit lane.
template <bool high, int size>
[[gnu::always_inline]] inline typename Vectors<size>::Lanes widened(typename Vectors<size>::Bytes v)
{
    const typename Vectors<size>::Bytes zero{};
    return as<typename Vectors<size>::Lanes>(interleave<high>(v, zero, std::make_index_sequence<size>{}));
}

// round((d * (255 - c) + s * c) / 255) in every lane; d * (255 - c) + s * c + 128 <= 65153 fits.
template <typename Lanes>
[[gnu::always_inline]] inline Lanes blended(Lanes d, Lanes s, Lanes c)
{
    const Lanes v = d * (255 - c) + s * c + 128;
    return (v + (v >> 8)) >> 8;
}

// Every byte of a pixel gets a 16-bit lane. The unused top byte comes out zero, as blendPixel
// leaves it.
template <int size>
[[gnu::always_inline]] inline void blendIn(std::uint32_t* p, std::size_t pitch, const std::uint32_t* weights,
                                           int width, int rows, std::uint32_t src)
{
    using Bytes = typename Vectors<size>::Bytes;
    using Lanes = typename Vectors<size>::Lanes;
    using Pixels = typename Vectors<size>::Pixels;
    constexpr int perVector = size / 4;
    static_assert(blockPixels % perVector == 0);
    Pixels solid;
    for (int i = 0; i < perVector; ++i)
        solid[i] = src;
    const Lanes srcLow = widened<false, size>(as<Bytes>(solid));
    const Lanes srcHigh = widened<true, size>(as<Bytes>(solid));
    for (int row = 0; row < rows; ++row, p += pitch, weights += width) {
        for (int i = 0; i < width; i += perVector) {
            // memcpy: the stored pixels may lie at any 4-byte boundary.
            Bytes d;
            Bytes c;
            std::memcpy(&d, p + i, sizeof d);
            std::memcpy(&c, weights + i, sizeof c);
            const Lanes low = blended(widened<false, size>(d), srcLow, widened<false, size>(c));
            const Lanes high = blended(widened<true, size>(d), srcHigh, widened<true, size>(c));
            const Bytes packed = evenBytes(as<Bytes>(low), as<Bytes>(high),
                                           std::make_index_sequence<size>{});
            const Pixels out = as<Pixels>(packed) & 0xFFFFFFu;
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

void fillRows(std::uint32_t* p, std::size_t pitch, int n, int rows, std::uint32_t stored, Width width)
{
#if defined(__x86_64__)
    if (width == Width::wide) {
        fillWide(p, pitch, n, rows, stored);
        return;
    }
#endif
    fillIn<16>(p, pitch, n, rows, stored);
}

void blendBlocks(std::uint32_t* p, std::size_t pitch, const std::uint32_t* weights, int width,
                 int rows, std::uint32_t src, Width vectors)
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
