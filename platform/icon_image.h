// A picture with transparency, for icons: a canvas has none, since every frame covers its window.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"

namespace platform {

// A square image whose pixels are 0xAARRGGBB with straight (not premultiplied) alpha, row
// after row: the layout of an X11 window icon and, byte-swapped, of an RGBA PNG.
class IconImage {
public:
    // The icon drawn oversampled: color holds the artwork and coverage, of the same size, is
    // white where the artwork is (black elsewhere, grey for part). Each factor x factor block
    // becomes one pixel: its alpha the block's mean coverage, its colour the mean of the
    // block's covered samples, weighted by their coverage. That gives smooth edges inside the
    // artwork and against the transparent background alike. Both canvases are
    // (size * factor) pixels square.
    static IconImage fromSamples(const Canvas& color, const Canvas& coverage, int factor);

    // Paints one band of an icon's oversampled canvases: the sample rows from firstRow on, as
    // many as the canvases have, drawn as if their top row were that row of the whole. Both
    // canvases come black.
    using SampleBandPainter = std::function<void(Canvas& color, Canvas& coverage, int firstRow)>;

    // The icon fromSamples makes of the whole canvases, (size * factor) pixels square, drawn a
    // band of rowsPerBand icon rows at a time: a large icon drawn oversampled then never needs
    // megabytes of canvas at once.
    static IconImage fromSampleBands(int size, int factor, int rowsPerBand, const SampleBandPainter& paint);

    int size() const { return size_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    // The pixel at (x, y), on the icon: its colour as a Color (0x00BBGGRR) and its alpha 0..255.
    Color color(int x, int y) const;
    int alpha(int x, int y) const;

private:
    IconImage(int size, std::vector<std::uint32_t> pixels) : size_(size), pixels_(std::move(pixels)) {}

    int size_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace platform
