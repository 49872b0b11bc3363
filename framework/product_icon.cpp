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

// Each band of an icon is this many of its rows, so that the largest, drawn oversampled, needs
// a quarter of a megabyte of canvas rather than eight.
constexpr int rowsPerBand = 16;

// Grid units to sample pixels of an icon of the given size, for a band whose top is sample row
// top: lengths and x as they are, y moved up by the band's top.
class Scale {
public:
    Scale(int size, int top) : size_(size), top_(top) {}
    int length(int units) const
    {
        return static_cast<int>(std::lround(static_cast<double>(units) * size_ / gridSize));
    }
    int x(int units) const { return length(units); }
    int y(int units) const { return length(units) - top_; }
    platform::Point operator()(int x, int y) const { return {this->x(x), this->y(y)}; }

private:
    int size_;
    int top_;
};

void fillRoundBox(platform::Canvas& icon, const Scale& at, int left, int top, int right, int bottom, int corner,
                  platform::Color color)
{
    icon.fillRoundRect(at.x(left), at.y(top), at.x(right), at.y(bottom), at.length(corner), at.length(corner), color);
}

void fillOval(platform::Canvas& icon, const Scale& at, int left, int top, int right, int bottom, platform::Color color)
{
    icon.fillEllipse(at.x(left), at.y(top), at.x(right), at.y(bottom), color);
}

// The tile's outline, which is also the icon's: everything else is drawn inside it.
void fillTileShape(platform::Canvas& icon, const Scale& at, platform::Color color)
{
    fillRoundBox(icon, at, 6, 6, 250, 250, 88, color);
}

void drawTile(platform::Canvas& icon, const Scale& at)
{
    fillTileShape(icon, at, tile);
    // Light from above: a lighter panel, covered again but for a band along its top edge.
    fillRoundBox(icon, at, 22, 18, 234, 120, 72, tileShine);
    fillRoundBox(icon, at, 22, 40, 234, 236, 72, tile);
}

void drawRing(platform::Canvas& icon, const Scale& at)
{
    fillOval(icon, at, 34, 30, 214, 210, gold);
    // The same light as a crescent on the ring's upper left: the inner gold disc covers all of
    // the highlight but its outer edge.
    fillOval(icon, at, 48, 40, 140, 120, goldShine);
    fillOval(icon, at, 50, 46, 198, 194, gold);
    fillOval(icon, at, 80, 76, 168, 164, tile);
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
    return platform::IconImage::fromSampleBands(
        size, oversampling, rowsPerBand, [samples](platform::Canvas& artwork, platform::Canvas& coverage, int top) {
            const Scale at(samples, top);
            drawTile(artwork, at);
            drawRing(artwork, at);
            drawTail(artwork, at);
            drawSpark(artwork, at);
            fillTileShape(coverage, at, platform::rgb(255, 255, 255));
        });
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
