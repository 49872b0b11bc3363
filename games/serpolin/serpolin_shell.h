// Serpolin's program shell: its window, its fonts, its 10 ms timer and the messages it handles.
#pragma once

#include <memory>
#include <optional>

#include "platform/font.h"
#include "platform/window.h"

namespace serpolin {

// A font of the product's face, size pixels high, of the given weight.
std::unique_ptr<platform::Font> makeFont(int size, int weight);

// Makes the three fonts (bannerFont, numberFont, textFont), and deletes them. The window
// procedure does both with the window; drawing without a window (tests, tools) does the same.
void makeFonts();
void deleteFonts();

// What every timer message does before it repaints, in play only: the bonus expires after its
// lifetime, and a step is made once the level's interval has passed since the last.
void stepWhenDue();

// The window procedure: makes the fonts and starts the timer on create, releases them and ends
// the loop on destroy, pauses a game in play when the window loses activation, acts on the
// keys of its key table (repeats like fresh presses, each followed by a repaint), steps the
// snake from the timer when the level's interval has passed (and tries again to store a best
// score that another copy's lock kept back), and paints the whole frame.
void snakeWndProc(platform::Window& window, const platform::Message& message);

// Opens the window on display and runs its message loop; returns the loop's exit code, or
// nothing when no window could be made. The program entry calls it once, on the desktop;
// tests call it on the headless display.
std::optional<int> runSerpolin(platform::Display& display);

}  // namespace serpolin
