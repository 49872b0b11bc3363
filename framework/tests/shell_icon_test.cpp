// The product icon: every size is square, shows the same mark, and has smooth edges on a
// transparent background.
#include "framework/product_icon.h"

#include <gtest/gtest.h>

namespace {

using platform::IconImage;

// Where, on a 0..1 square, the mark has gold (the ring's left side and the tail) and where it has
// none (the hole of the ring, the tile's lower-left corner).
struct Probe {
    const char* name;
    double x;
    double y;
    bool gold;
};

bool looksGold(platform::Color c)
{
    return platform::redOf(c) > 200 && platform::greenOf(c) > 140 && platform::blueOf(c) < 120;
}

int at(const IconImage& icon, double share) { return static_cast<int>(share * icon.size()); }

TEST(ProductIcon, EverySizeIsSquareAndShowsTheRingWithItsTail)
{
    const Probe probes[] = {
        {"ring, left side", 0.20, 0.47, true},
        {"ring, right side", 0.78, 0.47, true},
        {"tail", 0.84, 0.84, true},
        {"hole", 0.48, 0.47, false},
        {"lower-left corner", 0.16, 0.84, false},
    };
    const std::vector<IconImage> icons = gamecore::productIcons();
    ASSERT_EQ(icons.size(), 7u);
    int previous = 0;
    for (const IconImage& icon : icons) {
        EXPECT_GT(icon.size(), previous) << "smallest first";
        previous = icon.size();
        for (const Probe& p : probes) {
            const int x = at(icon, p.x), y = at(icon, p.y);
            EXPECT_EQ(looksGold(icon.color(x, y)), p.gold) << icon.size() << " px, " << p.name;
            EXPECT_EQ(icon.alpha(x, y), 255) << icon.size() << " px, " << p.name;
        }
    }
}

TEST(ProductIcon, OutsideTheRoundedTileIsTransparentAndItsCornersFadeOut)
{
    for (const IconImage& icon : gamecore::productIcons()) {
        const int last = icon.size() - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            EXPECT_EQ(icon.alpha(x, y), 0) << icon.size() << " px, corner (" << x << ", " << y << ")";
        }
        // A rounded corner that is not a staircase has pixels the tile covers in part.
        int partial = 0;
        for (int y = 0; y < icon.size() / 4; ++y) {
            for (int x = 0; x < icon.size() / 4; ++x) partial += icon.alpha(x, y) > 0 && icon.alpha(x, y) < 255;
        }
        EXPECT_GT(partial, 0) << icon.size() << " px: the corner has a hard edge";
    }
}

TEST(ProductIcon, TheRingBlendsIntoTheTileAcrossItsEdge)
{
    // Across the ring's outer edge, where it runs slanted on its upper left, at least one pixel
    // lies between the tile's colour and the gold: an aliased edge jumps from one to the other.
    for (const IconImage& icon : gamecore::productIcons()) {
        if (icon.size() < 32) continue;  // at the smallest sizes the band is a pixel or two anyway
        const int y = at(icon, 0.30);
        int between = 0;
        for (int x = at(icon, 0.06); x < at(icon, 0.30); ++x) {
            const int red = platform::redOf(icon.color(x, y));
            between += red > 80 && red < 245;  // the tile has 72, the golds 255
        }
        EXPECT_GT(between, 0) << icon.size() << " px";
    }
}

}  // namespace
