// The product's icon: a golden "Q" of shapes on a violet tile, with a bright spark, on a
// transparent background.
#include "framework/product_icon.h"

#include <array>
#include <cmath>

namespace gamecore {

namespace {

constexpr std::array iconSizes{16, 24, 32, 48, 64, 128, 256};
// The artwork is laid out on a 256-unit grid and scaled, so every size shows the same picture.
constexpr int gridSize = 256;

// Each icon is drawn at this many times its size in both directions and averaged down, which
// gives every edge 16 levels of coverage.
constexpr int oversampling = 4;

constexpr platform::Color tile = platform::rgb(72, 30, 128);
constexpr platform::Color tileShine = platform::rgb(94, 44, 160);
constexpr platform::Color gold = platform::rgb(255, 190, 30);
constexpr platform::Color goldShine = platform::rgb(255, 236, 130);
constexpr platform::Color spark = platform::rgb(90, 240, 255);

// Grid units to pixels of an icon of the given size.
class Scale {
public:
    explicit Scale(int size) : size_(size) {}
    int operator()(int units) const
    {
        return static_cast<int>(std::lround(static_cast<double>(units) * size_ / gridSize));
    }
    platform::Point operator()(int x, int y) const { return {(*this)(x), (*this)(y)}; }

private:
    int size_;
};

// The tile's outline, which is also the icon's: everything else is drawn inside it.
void fillTileShape(platform::Canvas& icon, const Scale& at, platform::Color color)
{
    icon.fillRoundRect(at(6), at(6), at(250), at(250), at(88), at(88), color);
}

void drawTile(platform::Canvas& icon, const Scale& at)
{
    fillTileShape(icon, at, tile);
    // Light from above: a lighter panel, covered again but for a band along its top edge.
    icon.fillRoundRect(at(22), at(18), at(234), at(120), at(72), at(72), tileShine);
    icon.fillRoundRect(at(22), at(40), at(234), at(236), at(72), at(72), tile);
}

void drawRing(platform::Canvas& icon, const Scale& at)
{
    icon.fillEllipse(at(34), at(30), at(214), at(210), gold);
    // The same light as a crescent on the ring's upper left: the inner gold disc covers all of
    // the highlight but its outer edge.
    icon.fillEllipse(at(48), at(40), at(140), at(120), goldShine);
    icon.fillEllipse(at(50), at(46), at(198), at(194), gold);
    icon.fillEllipse(at(80), at(76), at(168), at(164), tile);
}

void drawTail(platform::Canvas& icon, const Scale& at)
{
    const std::array tail{at(146, 138), at(242, 192), at(224, 230), at(126, 176)};
    icon.fillPolygon(tail, gold);
}

void drawSpark(platform::Canvas& icon, const Scale& at)
{
    const std::array star{at(208, 20), at(218, 46), at(244, 56), at(218, 66),
                          at(208, 92), at(198, 66), at(172, 56), at(198, 46)};
    icon.fillPolygon(star, spark);
}

platform::IconImage drawIcon(int size)
{
    const int samples = size * oversampling;
    const Scale at(samples);
    platform::Canvas artwork(samples, samples);
    drawTile(artwork, at);
    drawRing(artwork, at);
    drawTail(artwork, at);
    drawSpark(artwork, at);
    platform::Canvas coverage(samples, samples);
    fillTileShape(coverage, at, platform::rgb(255, 255, 255));
    return platform::IconImage::fromSamples(artwork, coverage, oversampling);
}

}  // namespace

std::vector<platform::IconImage> productIcons()
{
    std::vector<platform::IconImage> icons;
    icons.reserve(iconSizes.size());
    for (int size : iconSizes) {
        icons.push_back(drawIcon(size));
    }
    return icons;
}

}  // namespace gamecore
