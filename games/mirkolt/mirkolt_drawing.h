// Mirkolt's picture: how dark or lit each cell is and the colours of the lit and remembered maze,
// for the drawing and for the tests that read it back.
#pragma once

#include "framework/drawing.h"
#include "platform/color.h"

namespace mirkolt {

using platform::Color;
using platform::rgb;

// The light levels a cell is drawn at: never lit on this floor, lit before and remembered, or
// lit now in one of four rings, the brightest round the lantern.
constexpr int unseenLevel = -1;
constexpr int rememberedLevel = 0;
constexpr int lightRings = 4;

// The level of a cell whose centre lies at distance px from the lantern with the light reaching
// radius px, seen before or not: rings of equal width from the lantern out, the edge itself in
// the outermost.
int lightLevel(double distance, double radius, bool seenBefore);

// The night the maze lies in, which is also every unseen cell.
constexpr Color nightColor = rgb(10, 9, 20);
// Cells and walls as they are remembered: cool and faint.
constexpr Color rememberedFloor = rgb(24, 23, 40);
constexpr Color rememberedWall = rgb(68, 64, 104);
// Cells and walls in the lantern's full light: the game's amber.
constexpr Color litFloor = rgb(96, 70, 44);
constexpr Color litWall = rgb(255, 170, 70);
constexpr Color lanternColor = rgb(255, 214, 120);
constexpr Color lanternCore = rgb(255, 248, 220);
constexpr Color ghostColor = rgb(226, 232, 255);
constexpr Color ghostEyes = rgb(30, 26, 60);
constexpr Color flaskColor = rgb(110, 170, 255);
constexpr Color exitColor = rgb(120, 230, 160);

// The share of its full colour a thing is drawn with at level (rememberedLevel to lightRings),
// blended from the night.
double levelShare(int level);

// color at level: blended from the night by levelShare (unseenLevel gives the night).
Color shade(Color color, int level);

// A floor or a wall at level: the remembered colours at rememberedLevel, the night when unseen.
Color floorColor(int level);
Color wallColor(int level);

// Half the thickness of a wall, which lies centred on the line between two cells.
constexpr int wallHalf = 2;

}  // namespace mirkolt
