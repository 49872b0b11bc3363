// The picture check: what it reports and the images it leaves behind on a mismatch.
#include "testing/image_check.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "testing/environment_override.h"
#include "testing/temporary_folder.h"

namespace {

using platform::Canvas;
using platform::rgb;
using testsupport::PixelSet;

// Points QUORBEL_TEST_ARTIFACTS at a fresh folder for one test and puts it back afterwards.
class ImageCheck : public ::testing::Test {
protected:
    void SetUp() override { environment_.set("QUORBEL_TEST_ARTIFACTS", folder_.path()); }
    // Rebuilds the name that pixelsMatch gives its files, so caseName has to be passed with its
    // characters already replaced: two_off for two/off.
    bool written(const std::string& caseName, const char* kind) const
    {
        return std::filesystem::is_regular_file(
            folder_.file("ImageCheck." + std::string(test()->name()) + "." + caseName + "." + kind + ".png"));
    }
    static const ::testing::TestInfo* test()
    {
        return ::testing::UnitTest::GetInstance()->current_test_info();
    }

    // Declared before environment_, so destroyed after it: the variable is put back while the
    // folder it names still exists.
    testsupport::TemporaryFolder folder_;
    testsupport::EnvironmentOverride environment_;
};

TEST_F(ImageCheck, EqualCanvasesMatchAndLeaveNoFiles)
{
    Canvas a = testsupport::expectedCanvas(5, 4, rgb(9, 9, 9), {{{{1, 1}, {2, 3}}, rgb(1, 2, 3)}});
    Canvas b = a;
    EXPECT_TRUE(testsupport::pixelsMatch(a, b, "same"));
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

TEST_F(ImageCheck, MismatchSaysWhereAndWritesTheThreeImages)
{
    Canvas expected = testsupport::expectedCanvas(6, 4, rgb(0, 0, 0));
    Canvas actual = expected;
    actual.setPixel(4, 2, rgb(10, 20, 30));
    actual.setPixel(1, 3, rgb(10, 20, 30));

    // The slash in the case name would point into a subfolder if it reached the file name as it
    // is.
    auto result = testsupport::pixelsMatch(actual, expected, "two/off");
    ASSERT_FALSE(result);
    std::string message = result.message();
    EXPECT_NE(message.find("2 of 24 pixels differ"), std::string::npos) << message;
    EXPECT_NE(message.find("(1, 3) is rgb(10, 20, 30), expected rgb(0, 0, 0)"), std::string::npos) << message;
    // Both ends are inclusive and span the two changed pixels, (4, 2) and (1, 3).
    EXPECT_NE(message.find("x 1..4, y 2..3"), std::string::npos) << message;
    for (const char* kind : {"actual", "expected", "diff"})
        EXPECT_TRUE(written("two_off", kind)) << kind << "\n" << message;
}

TEST_F(ImageCheck, DifferentSizesNeverMatch)
{
    // Both canvases hold six pixels, so comparing pixel counts alone would not tell them apart.
    auto result = testsupport::pixelsMatch(Canvas(3, 2), Canvas(2, 3), "size");
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("3 x 2, expected 2 x 3"), std::string::npos)
        << result.message();
}

// A suite name of its own, since GoogleTest does not let TEST and TEST_F share one; nothing here
// writes images, so the fixture is not needed.
TEST(ImageCheckPixels, PicturesRectanglesAndPaintedPixels)
{
    PixelSet picture = testsupport::pixelsFromPicture({".#", "", "# x"}, {10, 20});
    EXPECT_EQ(picture, (PixelSet{{11, 20}, {10, 22}, {12, 22}}));
    EXPECT_EQ(testsupport::pixelsIn({2, 1, 4, 2}), (PixelSet{{2, 1}, {3, 1}}));
    // Left 4 lies beyond right 2, so the rectangle holds nothing although its height is positive.
    EXPECT_TRUE(testsupport::pixelsIn({4, 1, 2, 5}).empty());

    // Pixels off the canvas are left out of an expected picture, later layers win.
    Canvas canvas = testsupport::expectedCanvas(
        3, 3, rgb(5, 5, 5), {{{{-1, 0}, {1, 1}, {2, 2}}, rgb(1, 0, 0)}, {{{2, 2}, {3, 3}}, rgb(0, 1, 0)}});
    // (2, 2) appears once though both layers paint it, and neither (-1, 0) nor (3, 3) lands on
    // another pixel.
    EXPECT_EQ(testsupport::paintedPixels(canvas, rgb(5, 5, 5)), (PixelSet{{1, 1}, {2, 2}}));
    EXPECT_EQ(canvas.pixel(2, 2), rgb(0, 1, 0));
}

}  // namespace
