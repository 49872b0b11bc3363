// Pixel-exact picture checks for the drawing tests of every layer, with images of any mismatch.
//
// A drawing test paints into a Canvas, builds the picture it expects, and asserts
//
//     EXPECT_TRUE(testsupport::pixelsMatch(actual, expected, "board frame"));
//
// On a mismatch the failure message says how many pixels differ, where, and with which colours,
// and three PNG files are written so the fault can be seen rather than guessed:
//     <Suite>.<Test>.<case>.actual.png    what was painted
//     <Suite>.<Test>.<case>.expected.png  what the test expected
//     <Suite>.<Test>.<case>.diff.png      the expected picture dimmed, every mismatch in red
// into the folder named by QUORBEL_TEST_ARTIFACTS (quorbel_add_test sets it to test-artifacts
// in the build folder), or the current folder when that variable is unset.
//
// Expected pictures are built with setPixel only, never with the canvas primitives, so they stay
// trustworthy in the canvas's own tests. Small shapes read best as a picture:
//
//     auto disc = testsupport::pixelsFromPicture({
//         ".##.",
//         "####",
//         ".##.",
//     }, {10, 20});   // the picture's top-left character is pixel (10, 20)
//     auto expected = testsupport::expectedCanvas(40, 30, black, {{disc, red}});
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace testsupport {

// Points ordered row by row, so that sets of pixels print in reading order.
struct RowMajorOrder {
    bool operator()(const platform::Point& a, const platform::Point& b) const
    {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    }
};
using PixelSet = std::set<platform::Point, RowMajorOrder>;

// Success when both canvases have the same size and every pixel is equal; otherwise a failure
// that describes the differences, after writing the three images described above. caseName
// tells apart several checks within one test; it is also used in the file names.
::testing::AssertionResult pixelsMatch(const platform::Canvas& actual,
                                       const platform::Canvas& expected,
                                       const std::string& caseName);

// The pixels of canvas whose colour is not background: what a drawing added to a plain canvas.
PixelSet paintedPixels(const platform::Canvas& canvas, platform::Color background);

// Every pixel l <= x < r, t <= y < b of rect; empty when the rectangle is.
PixelSet pixelsIn(const platform::Rect& rect);

// The colours of the pixels of rect, row by row: two of them are equal exactly when the area
// looks the same, which is how a test sees that a part of the screen changed.
std::vector<platform::Color> colorsIn(const platform::Canvas& canvas, const platform::Rect& rect);

// The pixels of area (which must lie on source), as a canvas of its own: for comparing a part of
// a frame with a picture of just that part.
platform::Canvas crop(const platform::Canvas& source, const platform::Rect& area);

// The pixels of a picture in text: row i of rows is y = origin.y + i, character j is
// x = origin.x + j; '.' and ' ' are unpainted, any other character is painted.
PixelSet pixelsFromPicture(std::initializer_list<std::string_view> rows,
                           platform::Point origin = {});

// A width x height canvas filled with background, then each set of pixels painted in its colour,
// later sets over earlier ones. Pixels off the canvas are left out.
platform::Canvas expectedCanvas(int width, int height, platform::Color background,
                                std::initializer_list<std::pair<PixelSet, platform::Color>> layers = {});

// The folder the images of mismatches go to, created if missing.
std::string artifactFolder();

}  // namespace testsupport
