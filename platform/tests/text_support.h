// What the text tests share: the installed Japanese face and a look at the ink on a canvas.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/canvas.h"
#include "platform/font.h"

namespace platform::texttest {

inline constexpr const char* japaneseFamily = "Noto Sans CJK JP";
// The face every program asks for; on Linux fontconfig must substitute for it.
inline constexpr const char* uiFamily = "Meiryo UI";

// A fixture base that skips its tests where fonts-noto-cjk is missing, the one setting in which
// they cannot say anything.
template <typename Base = testing::Test>
class WithJapaneseFace : public Base {
protected:
    void SetUp() override
    {
        static const bool installed =
            Font(japaneseFamily, 14, fontWeightNormal).familyName() == japaneseFamily;
        if (!installed) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    }
};

// The pixels that differ from the background: their bounding box, how many there are, and
// the summed difference of the red channel (the coverage, for white text on black).
struct Ink {
    Rect bounds;
    int pixels = 0;
    long redSum = 0;
};

inline Ink inkOf(const Canvas& canvas, Color background)
{
    Ink ink;
    ink.bounds = {canvas.width(), canvas.height(), 0, 0};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Color c = canvas.pixel(x, y);
            if (c == background) continue;
            ++ink.pixels;
            ink.redSum += std::abs(redOf(c) - redOf(background));
            ink.bounds.left = std::min(ink.bounds.left, x);
            ink.bounds.top = std::min(ink.bounds.top, y);
            ink.bounds.right = std::max(ink.bounds.right, x + 1);
            ink.bounds.bottom = std::max(ink.bounds.bottom, y + 1);
        }
    }
    return ink;
}

}  // namespace platform::texttest
