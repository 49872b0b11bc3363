// Icons with transparency, reduced from oversampled colour and coverage canvases.
#include "platform/icon_image.h"

#include <algorithm>
#include <cassert>

namespace platform {

namespace {

// The canvas stores 0x00RRGGBB; the coverage is read from its low (blue) byte, which a grey
// has in common with every other channel.
constexpr std::uint32_t channel(std::uint32_t stored, int shift) { return (stored >> shift) & 0xFFu; }

// One block's pixel: the sums are of coverage-weighted channels and of the coverage itself.
std::uint32_t blockPixel(std::uint64_t red, std::uint64_t green, std::uint64_t blue, std::uint64_t covered,
                         std::uint64_t samples)
{
    if (covered == 0) return 0;
    auto mean = [covered](std::uint64_t weighted) { return (weighted + covered / 2) / covered; };
    const std::uint64_t alpha = (covered + samples / 2) / samples;
    return static_cast<std::uint32_t>(alpha << 24 | mean(red) << 16 | mean(green) << 8 | mean(blue));
}

}  // namespace

namespace {

// Reduces the rows of blocks of color and coverage that make icon rows [firstRow, firstRow +
// rows) into pixels, whose rows are size pixels apart; the canvases' top row is the first
// block's.
void reduceBlocks(const Canvas& color, const Canvas& coverage, int factor, int size, int firstRow, int rows,
                  std::vector<std::uint32_t>& pixels)
{
    const int stride = color.width();
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint64_t red = 0, green = 0, blue = 0, covered = 0;
            for (int sy = y * factor; sy < (y + 1) * factor; ++sy) {
                const std::uint32_t* colors = color.storage() + static_cast<std::size_t>(sy) * stride + x * factor;
                const std::uint32_t* weights = coverage.storage() + static_cast<std::size_t>(sy) * stride + x * factor;
                for (int sx = 0; sx < factor; ++sx) {
                    const std::uint32_t weight = channel(weights[sx], 0);
                    red += weight * channel(colors[sx], 16);
                    green += weight * channel(colors[sx], 8);
                    blue += weight * channel(colors[sx], 0);
                    covered += weight;
                }
            }
            pixels[static_cast<std::size_t>(firstRow + y) * size + x] =
                blockPixel(red, green, blue, covered, static_cast<std::uint64_t>(factor) * factor);
        }
    }
}

}  // namespace

IconImage IconImage::fromSamples(const Canvas& color, const Canvas& coverage, int factor)
{
    assert(factor > 0 && color.width() == color.height() && color.width() % factor == 0);
    assert(coverage.width() == color.width() && coverage.height() == color.height());
    const int size = color.width() / factor;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    reduceBlocks(color, coverage, factor, size, 0, size, pixels);
    return IconImage(size, std::move(pixels));
}

IconImage IconImage::fromSampleBands(int size, int factor, int rowsPerBand, const SampleBandPainter& paint)
{
    assert(size > 0 && factor > 0 && rowsPerBand > 0);
    const int bandRows = std::min(rowsPerBand, size);
    Canvas color(size * factor, bandRows * factor);
    Canvas coverage(size * factor, bandRows * factor);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    for (int first = 0; first < size; first += bandRows) {
        if (first > 0) {
            color.fillRect(0, 0, color.width(), color.height(), rgb(0, 0, 0));
            coverage.fillRect(0, 0, coverage.width(), coverage.height(), rgb(0, 0, 0));
        }
        paint(color, coverage, first * factor);
        reduceBlocks(color, coverage, factor, size, first, std::min(bandRows, size - first), pixels);
    }
    return IconImage(size, std::move(pixels));
}

Color IconImage::color(int x, int y) const
{
    const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * size_ + x];
    return rgb(static_cast<int>(channel(p, 16)), static_cast<int>(channel(p, 8)), static_cast<int>(channel(p, 0)));
}

int IconImage::alpha(int x, int y) const
{
    return static_cast<int>(pixels_[static_cast<std::size_t>(y) * size_ + x] >> 24);
}

}  // namespace platform
