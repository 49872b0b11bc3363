// The product icon: every size is square and shows the same mark.
#include "framework/product_icon.h"

#include <gtest/gtest.h>

namespace {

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

TEST(ProductIcon, EverySizeIsSquareAndShowsTheRingWithItsTail)
{
    const Probe probes[] = {
        {"ring, left side", 0.20, 0.47, true},
        {"ring, right side", 0.78, 0.47, true},
        {"tail", 0.84, 0.84, true},
        {"hole", 0.48, 0.47, false},
        {"lower-left corner", 0.12, 0.88, false},
    };
    const std::vector<platform::Canvas> icons = gamecore::productIcons();
    ASSERT_EQ(icons.size(), 7u);
    int previous = 0;
    for (const platform::Canvas& icon : icons) {
        const int size = icon.width();
        EXPECT_EQ(icon.height(), size);
        EXPECT_GT(size, previous) << "smallest first";
        previous = size;
        for (const Probe& p : probes) {
            const platform::Color c = icon.pixel(static_cast<int>(p.x * size), static_cast<int>(p.y * size));
            EXPECT_EQ(looksGold(c), p.gold) << size << " px, " << p.name;
        }
    }
}

}  // namespace
