// The Windows build's PNG writer, read back chunk by chunk: every chunk's CRC, the header, and the
// pixels after inflating, for a canvas (RGB) and an icon (RGBA with its transparency).
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/icon_image.h"
#include "platform/png_writer.h"
#include "testing/temporary_folder.h"

namespace {

using platform::Canvas;
using platform::rgb;

// Reads four bytes as PNG stores its numbers, most significant first: 00 00 00 0d gives 13. The
// caller makes sure that at + 4 does not pass the end.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // Without the cast, a byte of 0x80 or more would sign-extend where char is signed and set the
    // bits above it.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The chunks of a PNG file by type, each one's CRC checked; empty when the file is no PNG.
std::map<std::string, std::string> chunksOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string file(std::istreambuf_iterator<char>(in), {});
    std::map<std::string, std::string> chunks;
    // A missing or too short file fails this comparison too, so it also gives an empty map.
    if (file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return chunks;
    // 12 bytes is the smallest chunk: length, type and CRC of four bytes each, with no data.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = bigEndian(file, at);
        // The CRC covers the type and the data but not the length, so those two are cut out
        // together.
        const std::string typeAndData = file.substr(at + 4, 4 + length);
        const auto* bytes = reinterpret_cast<const Bytef*>(typeAndData.data());
        EXPECT_EQ(crc32(0, bytes, static_cast<uInt>(typeAndData.size())), bigEndian(file, at + 8 + length))
            << typeAndData.substr(0, 4);
        // Appending joins image data split over several IDAT chunks into the one zlib stream they
        // form. An empty chunk such as IEND still gets its entry.
        chunks[typeAndData.substr(0, 4)] += typeAndData.substr(4);
        at += 12 + length;
    }
    return chunks;
}

// The filtered rows of the image data, inflated.
std::string rowsOf(const std::string& deflated, std::size_t size)
{
    // size is the exact length expected: longer data makes uncompress fail, and shorter data shows
    // in length, which uncompress sets to the bytes it wrote.
    std::string rows(size, '\0');
    uLongf length = static_cast<uLongf>(size);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &length,
                         reinterpret_cast<const Bytef*>(deflated.data()), static_cast<uLong>(deflated.size())),
              Z_OK);
    EXPECT_EQ(length, size);
    return rows;
}

TEST(WindowsPng, ACanvasIsWrittenAsEightBitRgb)
{
    testsupport::TemporaryFolder folder;
    Canvas canvas(3, 2);
    canvas.fillRect(0, 0, 3, 2, rgb(0, 0, 0));
    canvas.setPixel(0, 0, rgb(255, 0, 0));
    canvas.setPixel(1, 0, rgb(0, 255, 0));
    canvas.setPixel(2, 1, rgb(1, 2, 3));
    ASSERT_TRUE(platform::writePng(canvas, folder.file("frame.png")));

    auto chunks = chunksOf(folder.file("frame.png"));
    // A missing chunk reads as an empty string here, so this stops the test before the header is
    // indexed.
    ASSERT_EQ(chunks["IHDR"].size(), 13u);
    EXPECT_EQ(bigEndian(chunks["IHDR"], 0), 3u);
    EXPECT_EQ(bigEndian(chunks["IHDR"], 4), 2u);
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    EXPECT_EQ(chunks["IHDR"].substr(8), std::string("\x08\x02\0\0\0", 5)) << "8 bits, RGB";
    EXPECT_TRUE(chunks.count("IEND"));
    const std::string rows = rowsOf(chunks["IDAT"], 2 * (1 + 3 * 3));
    // Each row is a filter byte of 0 and three RGB pixels, 10 bytes, so the samples stand
    // unchanged.
    EXPECT_EQ(rows, std::string("\0\xff\0\0\0\xff\0\0\0\0"
                                "\0\0\0\0\0\0\0\x01\x02\x03", 20));
}

TEST(WindowsPng, AnIconKeepsItsTransparency)
{
    testsupport::TemporaryFolder folder;
    Canvas colour(2, 2);
    colour.fillRect(0, 0, 2, 2, rgb(10, 20, 30));
    Canvas coverage(2, 2);
    coverage.fillRect(0, 0, 2, 2, rgb(0, 0, 0));
    coverage.fillRect(0, 0, 2, 1, rgb(255, 255, 255));
    const platform::IconImage icon = platform::IconImage::fromSamples(colour, coverage, 1);
    ASSERT_TRUE(platform::writePng(icon, folder.file("icon.png")));

    auto chunks = chunksOf(folder.file("icon.png"));
    ASSERT_EQ(chunks["IHDR"].size(), 13u);
    EXPECT_EQ(chunks["IHDR"][9], '\x06') << "RGBA";
    // A row is 9 bytes, the filter byte and two RGBA pixels, so the first alphas are at 4 and 9 +
    // 4 = 13.
    const std::string rows = rowsOf(chunks["IDAT"], 2 * (1 + 2 * 4));
    EXPECT_EQ(static_cast<unsigned char>(rows[4]), 255) << "the covered row is opaque";
    EXPECT_EQ(rows.substr(1, 3), "\x0a\x14\x1e");
    EXPECT_EQ(static_cast<unsigned char>(rows[9 + 4]), 0) << "the uncovered row is transparent";
}

TEST(WindowsPng, ReportsWhatCannotBeWrittenAndLeavesNoFile)
{
    testsupport::TemporaryFolder folder;
    // The folder "missing" is never created, so there is nowhere to put the file.
    EXPECT_FALSE(platform::writePng(Canvas(4, 4), folder.file("missing/frame.png")));
    EXPECT_FALSE(platform::writePng(Canvas(0, 4), folder.file("empty.png")));
    EXPECT_FALSE(std::ifstream(folder.file("empty.png")).good());
}

}  // namespace
