// The opening window scale from the desktop's signals, and Xft.dpi read from the X resources.
#include "platform/sdl/display_scale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::DensitySignals;

// Checks three functions on fixed inputs, without asking a real desktop. One table feeds
// chooseWindowScale the density signals and expects a whole scale. The other tests check how
// fittingScale lowers a scale to suit the available space and how xftDpiIn finds its number in
// resource text.
struct ScaleCase {
    std::string name;
    DensitySignals signals;
    int expected;
};

class WindowScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScale, IsChosenFromTheSignals) { EXPECT_EQ(platform::chooseWindowScale(GetParam().signals), GetParam().expected); }

// Signals a case leaves out keep their defaults. DPI switches to 2 at 144, one and a half times
// 96, while a Qt factor of 1.5 is cut to 1. An override outside 1 to 4 does not fall back on the
// desktop: "5" with 192 DPI gives 1, not 2.
INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowScale,
    ::testing::Values(
        ScaleCase{"NothingSaid", {}, 1},
        ScaleCase{"PlainDpi", {.xftDpi = 96}, 1},
        ScaleCase{"JustBelowDoubleDpi", {.xftDpi = 143.9}, 1},
        ScaleCase{"DoubleDpi", {.xftDpi = 144}, 2},
        ScaleCase{"FourKDpi", {.xftDpi = 192}, 2},
        ScaleCase{"GdkScaleTwo", {.gdkScale = "2"}, 2},
        ScaleCase{"GdkScaleOne", {.gdkScale = "1"}, 1},
        ScaleCase{"QtScaleFactorFractional", {.qtScaleFactor = "1.5"}, 1},
        ScaleCase{"QtScaleFactorTwo", {.qtScaleFactor = "2.0"}, 2},
        ScaleCase{"GarbageFactor", {.gdkScale = "two"}, 1},
        ScaleCase{"OverrideThree", {.scaleOverride = "3", .xftDpi = 96}, 3},
        ScaleCase{"OverrideOneBeatsTheDesktop", {.scaleOverride = "1", .xftDpi = 192, .gdkScale = "2"}, 1},
        ScaleCase{"OverrideFour", {.scaleOverride = "4"}, 4},
        ScaleCase{"OverrideTooLarge", {.scaleOverride = "5", .xftDpi = 192}, 1},
        ScaleCase{"OverrideZero", {.scaleOverride = "0"}, 1},
        ScaleCase{"OverrideNegative", {.scaleOverride = "-2"}, 1},
        ScaleCase{"OverrideNotAWholeNumber", {.scaleOverride = "2.5"}, 1},
        ScaleCase{"OverrideWithBlanks", {.scaleOverride = " 2 "}, 2}),
    [](const auto& info) { return info.param.name; });

TEST(FittingScale, StepsDownUntilTheCanvasFitsAndNeverBelowOne)
{
    EXPECT_EQ(platform::fittingScale(2, 760, 600, 3840, 2100), 2);
    EXPECT_EQ(platform::fittingScale(2, 760, 600, 1920, 1050), 1);
    // At 4 the width just fits (4 * 320 = 1280) but the height of 800 exceeds 700; at 3 it is 600.
    EXPECT_EQ(platform::fittingScale(4, 320, 200, 1280, 700), 3);
    EXPECT_EQ(platform::fittingScale(2, 760, 600, 640, 480), 1);
}

TEST(XftDpi, IsReadFromItsLineOfTheResources)
{
    EXPECT_EQ(platform::xftDpiIn("Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n"), 144.0);
    EXPECT_EQ(platform::xftDpiIn("Xft.dpi: 192"), 192.0);
    EXPECT_EQ(platform::xftDpiIn("Xft.dpi:\t120.5\r\n"), 120.5);
    EXPECT_FALSE(platform::xftDpiIn("Xcursor.size:\t24\n"));
    // The name must match from the start of the line, not just end in Xft.dpi.
    EXPECT_FALSE(platform::xftDpiIn("myXft.dpi:\t144\n"));
    EXPECT_FALSE(platform::xftDpiIn("Xft.dpi:\tlarge\n"));
    EXPECT_FALSE(platform::xftDpiIn(""));
}

}  // namespace
