// Fizzarn's picture: the field, the bubbles, the blasts, the crosshair, the numbers, a try's
// outcome, the key help and the banners, painted whole on every frame from the game's state,
// which it never changes.
#pragma once

#include "games/fizzarn/fizzarn_game.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace fizzarn {

// The colours the tests and the tools look for.
inline constexpr Color accentColor = platform::rgb(255, 120, 190);  // the card's
inline constexpr Color backgroundColor = platform::rgb(14, 8, 24);
inline constexpr Color fieldColor = platform::rgb(22, 13, 36);
inline constexpr Color fieldEdgeColor = platform::rgb(110, 50, 90);
inline constexpr Color crosshairColor = platform::rgb(250, 235, 245);
inline constexpr Color panelColor = platform::rgb(36, 14, 34);

// The field's frame: this many pixels just outside the field.
inline constexpr int fieldEdge = 2;

// A blast's colour by its depth in the chain: the player's in the accent's hue, each step
// deeper further round the hue circle.
Color blastColor(int depth);

// The whole 720 x 540 frame of game, for Fizzarn::draw.
void drawFrame(platform::Canvas& dc, const Fizzarn& game);

}  // namespace fizzarn
