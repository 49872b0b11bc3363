// Brimbo's picture: its palette and the places of the well, the side panel and the help line,
// which the game's draw paints from scratch on every frame and its drawing tests read back.
#pragma once

#include <string_view>

#include "games/brimbo/brimbo.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace brimbo {

using platform::rgb;

// The night palette, with the card's amber accent for the well's walls and the labels.
constexpr Color accentColor = rgb(255, 205, 70);
constexpr Color backgroundColor = rgb(14, 12, 32);
constexpr Color wellColor = rgb(24, 22, 48);        // the empty inside of the well
constexpr Color labelColor = accentColor;
constexpr Color numberColor = rgb(240, 238, 250);
constexpr Color boxEdgeColor = rgb(90, 80, 70);      // the HOLD and NEXT boxes
constexpr Color helpColor = rgb(130, 124, 165);
constexpr Color landingColor = rgb(150, 150, 168);   // the outline of where the piece would land
constexpr Color flashColor = rgb(255, 255, 255);     // full rows, fading into the well
constexpr Color spentHoldColor = rgb(70, 70, 80);    // a held piece that cannot come back yet
constexpr Color panelColor = rgb(26, 22, 48);
constexpr Color panelTitleColor = rgb(255, 240, 200);
constexpr Color panelDetailColor = rgb(190, 182, 212);

// The pieces' own colours, in PieceKind order: I cyan, O yellow, T purple, S green, Z red,
// J blue, L orange, as players of such games expect them.
constexpr Color pieceColors[pieceKindCount] = {
    rgb(80, 215, 240), rgb(250, 215, 70), rgb(175, 100, 235), rgb(110, 215, 100),
    rgb(240, 85, 95), rgb(75, 120, 240), rgb(250, 150, 60),
};

// The walls: 2 px on the left, the right and the bottom, open at the top where pieces appear.
constexpr int wallWidth = 2;

// A cell is lit along its top edge and shaded along its bottom one.
constexpr int bevel = 3;               // px, of a well cell
constexpr int seamWidth = 1;           // px, between cells side by side
constexpr int miniCellSize = 16;       // px, of a piece in the HOLD and NEXT boxes
constexpr int miniBevel = 2;
constexpr double lightShare = 0.45;    // towards white
constexpr double shadeShare = 0.35;    // towards black
constexpr int landingPenWidth = 2;

// The side panel right of the well: labels, boxes and numbers in one column.
constexpr int panelLeft = 340;
constexpr int panelRight = 500;
constexpr platform::Rect holdLabel{panelLeft, 38, panelRight, 58};
constexpr platform::Rect holdBox{panelLeft, 60, panelRight, 128};
constexpr platform::Rect nextLabel{panelLeft, 138, panelRight, 158};
constexpr int nextSlotHeight = 50;     // px, one piece each
constexpr platform::Rect nextBox{panelLeft, 160, panelRight, 160 + nextShown * nextSlotHeight + 4};
constexpr int statsTop = 424;          // SCORE, LINES, LEVEL and BEST below one another
constexpr int statPitch = 54;          // px from one label's top to the next
constexpr int statLabelHeight = 20;
constexpr int statNumberHeight = 30;

// The key help along the bottom, under the well, while a game is on.
constexpr platform::Rect helpLine{0, wellBottom + wallWidth, canvasWidth, canvasHeight};
constexpr std::string_view helpText = "←→ 移動  ↓ 落下  Space 即落下  ↑ X Z 回転  C ホールド  P 一時停止";

// The colour of a well cell's value (1 + its PieceKind).
constexpr Color cellColor(std::uint8_t value) { return pieceColors[value - 1]; }

// One cell of size x size px with its top-left corner at (x, y): the colour lit along its top
// and shaded along its bottom by bevelWidth px; its rightmost column, the seam, is not painted.
void drawCell(platform::Canvas& dc, int x, int y, int size, int bevelWidth, Color color);

// The top-left pixel of well cell c (rows above the shown ones lie above the well's top).
constexpr platform::Point cellCorner(Cell c)
{
    return {wellLeft + c.x * cellSize, wellTop + (c.y - hiddenRows) * cellSize};
}

}  // namespace brimbo
