// Compares canvases pixel for pixel and, on a mismatch, explains it in words and in images.
#include "testing/image_check.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/png_writer.h"

namespace testsupport {

using platform::Canvas;
using platform::Color;

namespace {

// Enough differing pixels listed to recognise a pattern without drowning the message.
constexpr int listedMismatches = 8;
// Canvases up to this size also get a character map of where they differ.
constexpr int mapMaxWidth = 64;
constexpr int mapMaxHeight = 48;
constexpr Color mismatchColor = platform::rgb(255, 0, 0);

std::string describe(Color c)
{
    std::ostringstream out;
    out << "rgb(" << platform::redOf(c) << ", " << platform::greenOf(c) << ", " << platform::blueOf(c)
        << ")";
    return out.str();
}

// A name usable as one path component, whatever the test and case names contain
// (parameterised tests put '/' in theirs).
std::string fileStem(const std::string& caseName)
{
    std::string stem;
    // GoogleTest returns null here when no test is running; the name is then made from the case
    // name alone.
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        stem = std::string(test->test_suite_name()) + "." + test->name() + ".";
    stem += caseName.empty() ? "check" : caseName;
    // The cast keeps negative char values, such as bytes of UTF-8 text, out of isalnum, which is
    // undefined for them. The case two/off becomes two_off, so its slash does not start a
    // subfolder.
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            c = '_';
    return stem;
}

// Mismatches stand out in red over a dimmed copy of what was expected, which still shows where
// in the picture they are.
Canvas diffImage(const Canvas& actual, const Canvas& expected)
{
    Canvas diff(expected.width(), expected.height());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            Color e = expected.pixel(x, y);
            // A third of each channel leaves at most 85, so a matching pixel of pure red shows as
            // (85, 0, 0) and is not taken for a mismatch.
            Color shown = actual.pixel(x, y) != e
                              ? mismatchColor
                              : platform::rgb(platform::redOf(e) / 3, platform::greenOf(e) / 3,
                                              platform::blueOf(e) / 3);
            diff.setPixel(x, y, shown);
        }
    }
    return diff;
}

// Writes the images and returns the sentence that tells where they are.
std::string writeImages(const Canvas& actual, const Canvas& expected, const Canvas* diff,
                        const std::string& caseName)
{
    std::string base = artifactFolder() + "/" + fileStem(caseName);
    // The first write that fails stops the rest, and images already written stay in the folder. A
    // null diff counts as success, since canvases of different sizes have none.
    bool written = platform::writePng(actual, base + ".actual.png") &&
                   platform::writePng(expected, base + ".expected.png") &&
                   (diff == nullptr || platform::writePng(*diff, base + ".diff.png"));
    return written ? "images: " + base + ".{actual,expected" + (diff ? ",diff" : "") + "}.png"
                   : "could not write the images to " + base + ".*.png";
}

}  // namespace

::testing::AssertionResult pixelsMatch(const Canvas& actual, const Canvas& expected,
                                       const std::string& caseName)
{
    // Sizes come first because the loops below, and diffImage after them, walk expected's
    // coordinates and read actual at the same ones.
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return ::testing::AssertionFailure()
               << caseName << ": the canvas is " << actual.width() << " x " << actual.height()
               << ", expected " << expected.width() << " x " << expected.height() << "; "
               << writeImages(actual, expected, nullptr, caseName);
    }

    int count = 0;
    // Starts inside out so that the first mismatch replaces all four sides; right and bottom are
    // one past the last differing pixel. In a 6 x 4 canvas with mismatches at (4, 2) and (1, 3),
    // it goes from {6, 4, 0, 0} to {4, 2, 5, 3} to {1, 2, 5, 4}, reported as x 1..4, y 2..3.
    platform::Rect bounds{expected.width(), expected.height(), 0, 0};
    std::ostringstream listed;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            Color a = actual.pixel(x, y);
            Color e = expected.pixel(x, y);
            if (a == e)
                continue;
            if (count < listedMismatches)
                listed << "\n  (" << x << ", " << y << ") is " << describe(a) << ", expected "
                       << describe(e);
            ++count;
            bounds = {std::min(bounds.left, x), std::min(bounds.top, y),
                      std::max(bounds.right, x + 1), std::max(bounds.bottom, y + 1)};
        }
    }
    // Has to come before the message below, since without a mismatch the bounds are still inside
    // out. No image is written either.
    if (count == 0)
        return ::testing::AssertionSuccess();

    auto failure = ::testing::AssertionFailure();
    failure << caseName << ": " << count << " of " << expected.width() * expected.height()
            << " pixels differ, all within x " << bounds.left << ".." << bounds.right - 1 << ", y "
            << bounds.top << ".." << bounds.bottom - 1 << ":" << listed.str();
    if (count > listedMismatches)
        failure << "\n  ...";
    if (expected.width() <= mapMaxWidth && expected.height() <= mapMaxHeight) {
        failure << "\n  where they differ (X):";
        for (int y = 0; y < expected.height(); ++y) {
            failure << "\n  ";
            for (int x = 0; x < expected.width(); ++x)
                failure << (actual.pixel(x, y) == expected.pixel(x, y) ? '.' : 'X');
        }
    }
    Canvas diff = diffImage(actual, expected);
    return failure << "\n  " << writeImages(actual, expected, &diff, caseName);
}

// A shape drawn in the background's own colour leaves no trace in this set.
PixelSet paintedPixels(const Canvas& canvas, Color background)
{
    PixelSet painted;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != background)
                painted.insert({x, y});
    return painted;
}

PixelSet pixelsIn(const platform::Rect& rect)
{
    PixelSet pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.insert({x, y});
    return pixels;
}

PixelSet pixelsFromPicture(std::initializer_list<std::string_view> rows, platform::Point origin)
{
    PixelSet pixels;
    int y = origin.y;
    for (std::string_view row : rows) {
        for (int i = 0; i < static_cast<int>(row.size()); ++i)
            if (row[i] != '.' && row[i] != ' ')
                pixels.insert({origin.x + i, y});
        // An empty row still takes up a line: {".#", "", "# x"} at (10, 20) gives (11, 20), (10,
        // 22) and (12, 22).
        ++y;
    }
    return pixels;
}

Canvas expectedCanvas(int width, int height, Color background,
                      std::initializer_list<std::pair<PixelSet, Color>> layers)
{
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            canvas.setPixel(x, y, background);
    // No bounds are checked here: points off the canvas are left to setPixel to drop, which the
    // tests check with (-1, 0) and (3, 3) on a 3 x 3 canvas.
    for (const auto& [pixels, color] : layers)
        for (const platform::Point& p : pixels)
            canvas.setPixel(p.x, p.y, color);
    return canvas;
}

std::string artifactFolder()
{
    const char* configured = std::getenv("QUORBEL_TEST_ARTIFACTS");
    // An empty value counts as unset; otherwise writeImages, which adds a slash, would aim at the
    // root folder.
    std::string folder = configured != nullptr && *configured != '\0' ? configured : ".";
    // A folder that cannot be made raises no error here; it shows when writeImages cannot write
    // into it and says so in the failure message.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::vector<platform::Color> colorsIn(const platform::Canvas& canvas, const platform::Rect& rect)
{
    // The list does not record the shape: a 2 x 3 and a 3 x 2 area of one colour give equal lists,
    // so compare areas of the same size.
    std::vector<platform::Color> colors;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) colors.push_back(canvas.pixel(x, y));
    }
    return colors;
}

platform::Canvas crop(const platform::Canvas& source, const platform::Rect& area)
{
    // Coordinates shift so that the area's corner becomes (0, 0): area {10, 20, 14, 23} gives a 4
    // x 3 canvas whose pixel (3, 2) is the source's (13, 22).
    platform::Canvas part(area.right - area.left, area.bottom - area.top);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) part.setPixel(x - area.left, y - area.top, source.pixel(x, y));
    }
    return part;
}

}  // namespace testsupport
