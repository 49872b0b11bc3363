// The canvas's innermost loops: filling and blending rows of stored pixels, a vector at a time.
// Only the canvas uses them.
//
// They work on the compiler's own vector types, which become SSE2 or AVX2 on x86-64 and NEON on
// ARM without a line written for any of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::pixelrows {

// The vector types of one register of size bytes: 16 is every x86-64 and ARM processor, 32 AVX2.
template <int size>
struct Vectors {
    typedef std::uint16_t Lanes __attribute__((vector_size(size)));  // two bytes of a pixel each
    typedef std::uint32_t Pixels __attribute__((vector_size(size)));
};

// How a row is filled: a row of at least one vector ends with a vector that may overlap the one
// before it, which costs a store where a loop over the last pixels costs a branch each. In a
// long row every store but the first and the last is aligned, so that none straddles two cache
// lines, which costs the most where the canvas is not in the cache yet; a short row, such as a
// board cell's, is quicker without the extra store that aligning takes. memcpy: the stored
// pixels may lie at any 4-byte boundary.
inline constexpr int alignedRowPixels = 64;

// One row of n pixels from p on set to stored. Inlined into the loops below, which build the
// solid vector once for all their rows.
template <int size>
[[gnu::always_inline]] inline void fillOne(std::uint32_t* p, int n, std::uint32_t stored)
{
    constexpr int perVector = size / 4;
    typename Vectors<size>::Pixels solid;
    for (int i = 0; i < perVector; ++i)
        solid[i] = stored;
    auto put = [&solid](std::uint32_t* at) { std::memcpy(at, &solid, sizeof solid); };
    if (n < perVector) {
        for (int i = 0; i < n; ++i)
            p[i] = stored;
        return;
    }
    // Up to four vectors, as a board cell is: the first two and the last two, overlapping as
    // they must, with no loop.
    if (n <= 4 * perVector) {
        put(p);
        put(p + n - perVector);
        if (n > 2 * perVector) {
            put(p + perVector);
            put(p + n - 2 * perVector);
        }
        return;
    }
    int i = 0;
    if (n >= alignedRowPixels) {
        put(p);
        i = static_cast<int>((size - reinterpret_cast<std::uintptr_t>(p) % size) % size / 4);
        for (; i + 2 * perVector <= n; i += 2 * perVector) {
            put(p + i);
            put(p + i + perVector);
        }
    }
    for (; i + perVector < n; i += perVector)
        put(p + i);
    put(p + n - perVector);
}

// rows rows of n pixels, one row every pitch pixels from p on, set to stored.
template <int size>
[[gnu::always_inline]] inline void fillIn(std::uint32_t* p, std::size_t pitch, int n, int rows,
                                          std::uint32_t stored)
{
    for (int row = 0; row < rows; ++row, p += pitch)
        fillOne<size>(p, n, stored);
}

// One row's pixels for fillRuns: n pixels from the from-th of the row on.
struct Run {
    int from;
    int n;
};

template <int size>
[[gnu::always_inline]] inline void fillRunsIn(std::uint32_t* p, std::size_t pitch, const Run* runs,
                                              int rows, std::uint32_t stored)
{
    for (int row = 0; row < rows; ++row, p += pitch)
        fillOne<size>(p + runs[row].from, runs[row].n, stored);
}

// The vectors the functions below work with: 16 bytes, which every x86-64 and ARM processor
// has, or the 32 of AVX2, twice the pixels per instruction on the processors made since 2013.
// Only the tests ask for one; the canvas takes the widest this processor runs.
enum class Width { narrow, wide };
Width widest();

// fillIn for boxes, one call per box and not per row.
void fillRows(std::uint32_t* p, std::size_t pitch, int n, int rows, std::uint32_t stored,
              Width width = widest());

// fillIn for rows that each have a run of their own, rows rows one every pitch pixels from p
// on, one call for them all: the rows of a rounded box or an ellipse, which would otherwise each
// pay a call or go with the narrow vectors inline.
void fillRuns(std::uint32_t* p, std::size_t pitch, const Run* runs, int rows, std::uint32_t stored,
              Width width = widest());

// fillIn for one row, inline, for the many short spans of polygons.
inline void fillRow(std::uint32_t* p, int n, std::uint32_t stored) { fillIn<16>(p, 0, n, 1, stored); }

// dst + (src - dst) * coverage / 255 per channel, rounded to nearest, for one pixel. Red and
// blue share one multiply, sixteen bits apart; (u + (u >> 8)) >> 8 with u = v + 128 is
// round(v / 255) exactly for every v up to 255 * 255, and 255 is odd, so no quotient is ever
// half way. Coverage 0 gives dst and 255 gives src exactly.
inline std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t src, std::uint32_t coverage)
{
    const std::uint32_t rest = 255 - coverage;
    std::uint32_t rb = (dst & 0xFF00FFu) * rest + (src & 0xFF00FFu) * coverage + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = ((dst >> 8) & 0xFFu) * rest + ((src >> 8) & 0xFFu) * coverage + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return rb | (g << 8);
}

// The pixels that blendBlocks takes at a time: a row's width must be a whole number of them.
inline constexpr int blockPixels = 8;

// blendPixel for rows pixels rows of width pixels, one row every pitch pixels from p on, weighted
// by as many weight words from weights on: each the coverage repeated in all four bytes, so that
// it lines up with the bytes of the pixel it weighs. Weights 0 and 255 come out exact like the
// others, with no branch that looks at them: the pixels of text take every weight from 0 to 255
// in an order that no processor predicts.
void blendBlocks(std::uint32_t* p, std::size_t pitch, const std::uint32_t* weights, int width,
                 int rows, std::uint32_t src, Width vectors = widest());

}  // namespace platform::pixelrows
