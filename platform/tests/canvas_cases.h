// The small canvas and case table that the shape tests of the canvas share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "testing/image_check.h"

namespace canvastest {

// Small enough that a mismatch prints as a readable map.
constexpr int canvasWidth = 12;
constexpr int canvasHeight = 10;
constexpr platform::Color background = platform::rgb(0, 0, 0);
constexpr platform::Color ink = platform::rgb(200, 120, 40);

// One drawing on a fresh black canvas and the exact pixels it must paint in ink.
struct ShapeCase {
    std::string name;
    std::function<void(platform::Canvas&)> draw;
    testsupport::PixelSet expected;
};

inline void expectShapes(const std::vector<ShapeCase>& cases)
{
    for (const ShapeCase& c : cases) {
        platform::Canvas canvas(canvasWidth, canvasHeight);
        c.draw(canvas);
        EXPECT_TRUE(testsupport::pixelsMatch(
            canvas, testsupport::expectedCanvas(canvasWidth, canvasHeight, background, {{c.expected, ink}}),
            c.name));
    }
}

inline testsupport::PixelSet wholeCanvas()
{
    return testsupport::pixelsIn({0, 0, canvasWidth, canvasHeight});
}

}  // namespace canvastest
