// The canvas's row loops at each vector width this processor runs, against one pixel at a time.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/pixel_rows.h"

namespace {

using platform::pixelrows::Width;

class PixelRows : public testing::TestWithParam<Width> {
protected:
    void SetUp() override
    {
        if (GetParam() == Width::wide && platform::pixelrows::widest() != Width::wide)
            GTEST_SKIP() << "this processor has no wide vectors";
    }
};

// A fixed spread of stored pixels and weights, with plenty of 0 and 255 among them.
std::uint32_t scrambled(std::uint32_t i) { return (i * 2654435761u) ^ (i >> 3); }
std::uint32_t weightAt(std::uint32_t i)
{
    const std::uint32_t pick = scrambled(i) % 4;
    return pick == 0 ? 0 : pick == 1 ? 255 : scrambled(i + 7) & 0xFF;
}

TEST_P(PixelRows, BlendsBlocksExactlyAsOnePixelAtATime)
{
    constexpr int pitch = 45;
    constexpr int rows = 4;
    for (int width : {8, 16, 24}) {
        std::vector<std::uint32_t> pixels(pitch * rows + 8);
        std::vector<std::uint32_t> weights(static_cast<std::size_t>(width) * rows);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = scrambled(static_cast<std::uint32_t>(i)) & 0xFFFFFF;
        for (std::size_t i = 0; i < weights.size(); ++i)
            weights[i] = weightAt(static_cast<std::uint32_t>(i)) * 0x01010101u;
        const std::uint32_t src = 0x37C8A1;
        std::vector<std::uint32_t> expected = pixels;
        for (int row = 0; row < rows; ++row) {
            for (int i = 0; i < width; ++i) {
                std::uint32_t& p = expected[3 + row * pitch + i];
                p = platform::pixelrows::blendPixel(p, src, weights[row * width + i] & 0xFF);
            }
        }
        platform::pixelrows::blendBlocks(pixels.data() + 3, pitch, weights.data(), width, rows, src, GetParam());
        EXPECT_EQ(pixels, expected) << "width " << width;
    }
}

// Long rows are filled with aligned stores between a first and a last one that may overlap
// them: every start and length must still fill exactly its own pixels.
TEST_P(PixelRows, FillsEachRowToItsEndAndNoFurther)
{
    constexpr int pitch = 110;
    for (int start = 0; start < 8; ++start) {
        for (int n = 0; n <= 100; ++n) {
            std::vector<std::uint32_t> pixels(pitch * 3, 0);
            platform::pixelrows::fillRows(pixels.data() + start, pitch, n, 2, 0xABCDEF, GetParam());
            for (int i = 0; i < pitch * 3; ++i) {
                const int row = i / pitch;
                const int column = i % pitch - start;
                const bool inside = row < 2 && column >= 0 && column < n;
                ASSERT_EQ(pixels[i], inside ? 0xABCDEFu : 0u)
                    << "start " << start << ", n " << n << ", index " << i;
            }
        }
    }
}

// Every row of a rounded box or an ellipse has a run of its own, of any start and length.
TEST_P(PixelRows, FillsEachRowsOwnRunAndNothingElse)
{
    constexpr int pitch = 110;
    std::vector<platform::pixelrows::Run> runs;
    for (int from = 0; from < 8; ++from) {
        for (int n = 0; n <= 100; ++n)
            runs.push_back({from, n});
    }
    const int rows = static_cast<int>(runs.size());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pitch) * (rows + 1), 0);
    platform::pixelrows::fillRuns(pixels.data(), pitch, runs.data(), rows, 0xABCDEF, GetParam());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto row = static_cast<int>(i / pitch);
        const int column = static_cast<int>(i % pitch);
        const bool inside =
            row < rows && column >= runs[row].from && column < runs[row].from + runs[row].n;
        ASSERT_EQ(pixels[i], inside ? 0xABCDEFu : 0u) << "row " << row << ", column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, PixelRows, testing::Values(Width::narrow, Width::wide),
                         [](const auto& info) { return std::string(info.param == Width::wide ? "Wide" : "Narrow"); });

}  // namespace
