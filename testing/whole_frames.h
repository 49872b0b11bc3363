// Checks every frame a headless display shows against the whole drawing of that frame, and
// plays a program at random, for the tests that hold each program's frames to it.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <sstream>
#include <string>

#include "platform/core/frame_recorder.h"
#include "platform/headless/headless_display.h"

namespace testsupport {

// Installed on a display, it paints each frame's commands again in full on the unpainted colour
// and compares the result with the frame shown, which was painted only where it changed.
class WholeFrames {
public:
    explicit WholeFrames(platform::HeadlessDisplay& display)
    {
        display.onFrame([this](const platform::HeadlessDisplay& d) { check(d); });
    }

    int frames() const { return frames_; }
    int mismatches() const { return mismatches_; }
    // Which frame first differed, and where; empty when none did.
    const std::string& firstMismatch() const { return firstMismatch_; }

private:
    void check(const platform::HeadlessDisplay& display)
    {
        const platform::Canvas& shown = display.frame();
        const platform::Rect all{0, 0, shown.width(), shown.height()};
        platform::Canvas full(shown.width(), shown.height());
        full.fillRect(all.left, all.top, all.right, all.bottom, platform::HeadlessDisplay::unpaintedColor);
        display.lastDrawing().replay(full, all);
        ++frames_;
        const std::size_t bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(shown.width()) * shown.height();
        if (std::memcmp(shown.storage(), full.storage(), bytes) == 0) return;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == full.pixel(x, y)) continue;
                if (mismatches_++ == 0) {
                    std::ostringstream where;
                    where << "frame " << frames_ << " (paint " << display.paintCount() << ") differs at (" << x << ", "
                          << y << ")";
                    firstMismatch_ = where.str();
                }
                return;
            }
        }
    }

    int frames_ = 0;
    int mismatches_ = 0;
    std::string firstMismatch_;
};

// Plays steps moves of a user: each presses and releases one of keys, or moves the pointer (and
// now and then clicks, if clicks are wanted), sometimes takes the focus away and back, and lets
// between 5 and 400 ms pass.
inline void playAtRandom(platform::HeadlessDisplay& display, std::span<const int> keys, int steps, unsigned seed,
                         bool clicks = false)
{
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int width = display.description().clientWidth;
    const int height = display.description().clientHeight;
    for (int step = 0; step < steps && display.windowOpen(); ++step) {
        const int move = between(0, 19);
        if (move < 14 && !keys.empty()) {
            const int key = keys[static_cast<std::size_t>(between(0, static_cast<int>(keys.size()) - 1))];
            display.keyDown(key);
            display.advance(static_cast<std::uint64_t>(between(0, 60)));
            display.keyUp(key);
        } else if (move < 18) {
            const int x = between(-10, width + 10);
            const int y = between(-10, height + 10);
            display.mouseMove(x, y);
            if (clicks && move == 17) display.click(x, y);
        } else {
            display.deactivate();
            display.advance(static_cast<std::uint64_t>(between(5, 200)));
            display.activate();
        }
        display.advance(static_cast<std::uint64_t>(between(5, 400)));
    }
}

}  // namespace testsupport
