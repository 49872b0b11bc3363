// Quelvane's picture: the night sky, the planets with their rings, the stars to take, the ship,
// the numbers, the key help and the banners, painted whole on every frame from the game's
// state, which it never changes.
#pragma once

#include "games/quelvane/quelvane_game.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace quelvane {

// The colours the tests and the tools look for.
inline constexpr Color accentColor = platform::rgb(90, 220, 220);   // the card's, the held ring's
inline constexpr Color skyTopColor = platform::rgb(6, 10, 26);
inline constexpr Color skyBottomColor = platform::rgb(14, 26, 46);
inline constexpr Color idleRingColor = platform::rgb(40, 70, 90);    // the rings of other planets
inline constexpr Color starColor = platform::rgb(255, 215, 90);
inline constexpr Color shipColor = platform::rgb(225, 255, 255);
inline constexpr Color panelColor = platform::rgb(12, 30, 40);

// The sky's gradient in this many bands, top to bottom.
inline constexpr int skyBands = 24;

// A ring is drawn as this many dots, dotSize px square, centred on the ring, the first at angle 0.
inline constexpr int ringDots = 48;
inline constexpr int dotSize = 3;

// The held ring's colour after held seconds: the accent at first, faded into the sky's colour
// at the ring's height by the end of the hold.
Color heldRingColor(double held, Color sky);

// The sky's colour in screen row y.
Color skyColor(int y);

// The whole 480 x 720 frame of game, for Quelvane::draw.
void drawFrame(platform::Canvas& dc, const Quelvane& game);

}  // namespace quelvane
