// Icons with transparency: reducing oversampled artwork to coverage and colour, and their PNG files.
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "platform/canvas.h"
#include "platform/icon_image.h"
#include "platform/png_writer.h"
#include "testing/temporary_folder.h"

namespace {

using platform::Canvas;
using platform::IconImage;
using platform::rgb;

constexpr platform::Color white = rgb(255, 255, 255);
constexpr platform::Color red = rgb(200, 0, 0);
constexpr platform::Color blue = rgb(0, 0, 100);

// A 2 x 2 icon from 4 x 4 samples: the left column of blocks red, the right one blue, then
// covered in full (top left), half (top right), a quarter at half strength (bottom left) and
// not at all (bottom right).
IconImage sampleIcon()
{
    Canvas color(4, 4);
    color.fillRect(0, 0, 2, 4, red);
    color.fillRect(2, 0, 4, 4, blue);
    // Uncovered samples have a colour of their own, which must not leak into the pixel.
    color.setPixel(3, 0, rgb(0, 255, 0));
    Canvas coverage(4, 4);
    coverage.fillRect(0, 0, 2, 2, white);
    coverage.fillRect(2, 1, 4, 2, white);
    coverage.setPixel(0, 2, rgb(128, 128, 128));
    return IconImage::fromSamples(color, coverage, 2);
}

TEST(IconImage, EachPixelHasItsBlocksCoverageAndTheColourOfItsCoveredSamples)
{
    const IconImage icon = sampleIcon();
    ASSERT_EQ(icon.size(), 2);
    EXPECT_EQ(icon.alpha(0, 0), 255);
    EXPECT_EQ(icon.color(0, 0), red);
    EXPECT_EQ(icon.alpha(1, 0), 128);
    EXPECT_EQ(icon.color(1, 0), blue) << "an uncovered sample's colour leaked in";
    EXPECT_EQ(icon.alpha(0, 1), 32);
    EXPECT_EQ(icon.color(0, 1), red);
    EXPECT_EQ(icon.alpha(1, 1), 0);
    EXPECT_EQ(icon.pixels()[3], 0u) << "a transparent pixel is all zero";
    // Straight alpha, red in the third byte: the layout of an X11 window icon.
    EXPECT_EQ(icon.pixels()[1], 0x80000064u);
}

// Artwork of every kind of shape an icon is drawn with, on a canvas whose top row is sample row
// top of the whole: round boxes, ellipses and a slanted polygon, with edges in every band.
void paintArtwork(Canvas& color, Canvas& coverage, int top)
{
    color.fillRoundRect(3, 5 - top, 77, 74 - top, 23, 23, red);
    color.fillEllipse(11, 9 - top, 69, 61 - top, blue);
    const std::vector<platform::Point> wedge{{40, 30 - top}, {79, 52 - top}, {70, 79 - top}, {31, 57 - top}};
    color.fillPolygon(wedge, rgb(255, 190, 30));
    coverage.fillRoundRect(3, 5 - top, 77, 74 - top, 23, 23, white);
}

TEST(IconImage, DrawnInBandsItEqualsTheIconDrawnWhole)
{
    constexpr int size = 20;
    constexpr int factor = 4;
    Canvas color(size * factor, size * factor);
    Canvas coverage(size * factor, size * factor);
    paintArtwork(color, coverage, 0);
    const IconImage whole = IconImage::fromSamples(color, coverage, factor);
    // Bands that divide the icon, that do not (the last one short), and one band for all.
    for (int rowsPerBand : {1, 3, 5, 20, 64}) {
        const IconImage banded = IconImage::fromSampleBands(size, factor, rowsPerBand, paintArtwork);
        EXPECT_EQ(banded.size(), size);
        EXPECT_EQ(banded.pixels(), whole.pixels()) << rowsPerBand << " rows a band";
    }
}

TEST(IconImage, WritesAnRgbaPngThatKeepsTheTransparency)
{
    testsupport::TemporaryFolder folder;
    const IconImage icon = sampleIcon();
    const std::string path = folder.file("icon.png");
    ASSERT_TRUE(platform::writePng(icon, path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGBA)) << "8-bit RGB with alpha";
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(bytes.size(), 16u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            const png_byte* p = &bytes[(y * 2 + x) * 4];
            EXPECT_EQ(p[3], icon.alpha(x, y)) << "pixel (" << x << ", " << y << ")";
            if (p[3] != 0) {
                EXPECT_EQ(rgb(p[0], p[1], p[2]), icon.color(x, y)) << "pixel (" << x << ", " << y << ")";
            }
        }
    }
}

}  // namespace
