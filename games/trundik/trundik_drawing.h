// Trundik's picture: its colours and the shapes of a tank and a shell, which the game's frame
// (Trundik::draw) paints from its state without changing it.
#pragma once

#include "games/trundik/trundik.h"
#include "platform/canvas.h"

namespace trundik {

constexpr Color backdropColor = platform::rgb(10, 14, 12);  // round the arena: the HUD and the help
constexpr Color floorColor = platform::rgb(22, 30, 25);
constexpr Color floorLineColor = platform::rgb(27, 37, 31);
constexpr Color wallColor = platform::rgb(58, 78, 56);
constexpr Color wallEdgeColor = platform::rgb(150, 200, 120);  // the card's accent
constexpr Color helpColor = platform::rgb(120, 140, 125);

// Each tank's colour: the first in the accent, the second in a warm orange against it.
constexpr Color tankColors[2] = {platform::rgb(150, 200, 120), platform::rgb(235, 160, 90)};

// The floor's grid, a line every floorGrid px from the arena's top-left corner.
constexpr int floorGrid = 40;

// A tank in colour at its place, its barrel along its heading; a wrecked one is dark, with
// its barrel still on.
void drawTank(platform::Canvas& dc, const Tank& tank, Color color, bool wrecked);

// A shell of owner's colour.
void drawShell(platform::Canvas& dc, const Shell& shell, Color color);

}  // namespace trundik
