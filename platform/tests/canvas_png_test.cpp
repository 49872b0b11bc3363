// PNG output of a canvas, read back with libpng.
#include <cstdio>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "platform/canvas.h"
#include "platform/png_writer.h"
#include "testing/temporary_folder.h"

namespace {

using platform::Canvas;
using platform::rgb;

TEST(CanvasPng, WritesAnRgbImageThatReadsBackPixelForPixel)
{
    testsupport::TemporaryFolder folder;
    // Unequal sides show up a swap of width and height, and the colours below a swap of channels.
    // Pixel (1, 1) stays unset, so the canvas's initial colour is compared too.
    Canvas canvas(3, 2);
    canvas.setPixel(0, 0, rgb(255, 0, 0));
    canvas.setPixel(1, 0, rgb(0, 255, 0));
    canvas.setPixel(2, 0, rgb(0, 0, 255));
    canvas.setPixel(0, 1, rgb(1, 2, 3));
    canvas.setPixel(2, 1, rgb(255, 255, 255));
    std::string path = folder.file("frame.png");
    ASSERT_TRUE(platform::writePng(canvas, path));

    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, file), 8u);
    std::fclose(file);
    EXPECT_EQ(png_sig_cmp(signature, 0, 8), 0);

    png_image image{};
    // libpng refuses the read unless the version is set and the rest of the struct is zero.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    // Until it is overwritten below, this field describes the file itself; afterwards it is the
    // layout asked of libpng.
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB)) << "8-bit RGB without alpha";
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, so the buffer holds 3 * 2 * 3 = 18 bytes and
    // pixel (2, 1) starts at byte 15.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) << image.message;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const png_byte* p = &bytes[(y * 3 + x) * 3];
            EXPECT_EQ(rgb(p[0], p[1], p[2]), canvas.pixel(x, y)) << "pixel (" << x << ", " << y << ")";
        }
    }
}

TEST(CanvasPng, ReportsWhatCannotBeWrittenAndLeavesNoFile)
{
    testsupport::TemporaryFolder folder;
    // The parent folder does not exist here, and the writer is expected to fail, not create it.
    // PNG has no images of zero width.
    EXPECT_FALSE(platform::writePng(Canvas(4, 4), folder.file("missing/frame.png")));
    EXPECT_FALSE(platform::writePng(Canvas(0, 4), folder.file("empty.png")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("empty.png")));
}

}  // namespace
