// Brimbo's frame, layer over layer: the background round the well, the well's cells and its
// flashing rows, the landing outline and the piece, the side panel, the help line, the banner.
// Short rows cost far more per pixel than long ones, so the background goes round the well
// rather than under it, a well row is one long box under its cells, and nothing is painted
// under the banner.
#include "games/brimbo/brimbo_drawing.h"

#include <algorithm>
#include <string>

#include "framework/decimal.h"
#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/brimbo/brimbo_rules.h"

namespace brimbo {

namespace {

using gamecore::blendColor;
using gamecore::drawTextBox;
using platform::Rect;

constexpr Color white = rgb(255, 255, 255);
constexpr Color black = rgb(0, 0, 0);

constexpr gamecore::OverlayColors bannerColors{panelColor, accentColor, panelTitleColor, panelDetailColor};

// The rows the banner covers whole, which need no painting under it; none in play.
gamecore::PanelRows bannerRows(BrimboState state)
{
    if (state == BrimboState::Playing) return {0, 0};
    return gamecore::overlayPanelRows(canvasHeight, state != BrimboState::Paused);
}

bool underBanner(gamecore::PanelRows banner, int top, int bottom) { return top >= banner.top && bottom <= banner.bottom; }

// Fills rect except the rows the banner covers.
void fillAround(platform::Canvas& dc, const Rect& rect, gamecore::PanelRows banner, Color color)
{
    dc.fillRect(rect.left, rect.top, rect.right, std::min(rect.bottom, banner.top), color);
    dc.fillRect(rect.left, std::max(rect.top, banner.bottom), rect.right, rect.bottom, color);
}

// A piece as it appears, in the small cells of the HOLD and NEXT boxes, centred on (centreX, centreY).
void drawMiniPiece(platform::Canvas& dc, PieceKind kind, int centreX, int centreY, Color color)
{
    const std::array<Cell, 4> cells = shapeCells(kind, 0);
    int minX = cells[0].x, maxX = cells[0].x, minY = cells[0].y, maxY = cells[0].y;
    for (const Cell c : cells) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    const int left = centreX - (maxX - minX + 1) * miniCellSize / 2;
    const int top = centreY - (maxY - minY + 1) * miniCellSize / 2;
    for (const Cell c : cells) {
        drawCell(dc, left + (c.x - minX) * miniCellSize, top + (c.y - minY) * miniCellSize, miniCellSize, miniBevel,
                 color);
    }
}

void drawStat(platform::Canvas& dc, int index, std::string_view label, int value)
{
    const int top = statsTop + index * statPitch;
    drawTextBox(dc, label, panelLeft, top, panelRight, top + statLabelHeight, *gamecore::fontSmall, labelColor,
                platform::textLeft | platform::textVCenter);
    drawTextBox(dc, gamecore::decimal(value), panelLeft, top + statLabelHeight, panelRight,
                top + statLabelHeight + statNumberHeight, *gamecore::fontMedium, numberColor,
                platform::textLeft | platform::textVCenter);
}

}  // namespace

// Three boxes that do not overlap: the lit top band, the body and the shaded bottom band, each
// whole rows of the cell, which cost the least to fill. The cell leaves its rightmost column to
// what lies under it, a seam that tells cells of one colour side by side apart.
void drawCell(platform::Canvas& dc, int x, int y, int size, int bevelWidth, Color color)
{
    const int right = x + size - seamWidth;
    const int bottom = y + size;
    dc.fillRect(x, y, right, y + bevelWidth, blendColor(color, white, lightShare));
    dc.fillRect(x, y + bevelWidth, right, bottom - bevelWidth, color);
    dc.fillRect(x, bottom - bevelWidth, right, bottom, blendColor(color, black, shadeShare));
}

void Brimbo::draw(platform::Canvas& dc)
{
    drawBackground(dc);
    drawWell(dc);
    drawActivePiece(dc);
    drawSidePanel(dc);
    drawHelp(dc);
    drawBanner(dc);
}

// Everything but the well's inside: above it, beside it and below it, and its walls.
void Brimbo::drawBackground(platform::Canvas& dc) const
{
    const gamecore::PanelRows banner = bannerRows(state);
    constexpr int wallsLeft = wellLeft - wallWidth;
    constexpr int wallsRight = wellRight + wallWidth;
    constexpr int wallsBottom = wellBottom + wallWidth;
    fillAround(dc, {0, 0, canvasWidth, wellTop}, banner, backgroundColor);
    fillAround(dc, {0, wellTop, wallsLeft, wallsBottom}, banner, backgroundColor);
    fillAround(dc, {wallsRight, wellTop, canvasWidth, wallsBottom}, banner, backgroundColor);
    fillAround(dc, {0, wallsBottom, canvasWidth, canvasHeight}, banner, backgroundColor);
    fillAround(dc, {wallsLeft, wellTop, wellLeft, wellBottom}, banner, accentColor);
    fillAround(dc, {wellRight, wellTop, wallsRight, wellBottom}, banner, accentColor);
    dc.fillRect(wallsLeft, wellBottom, wallsRight, wallsBottom, accentColor);
}

// Row by row: each shown row is one box of the well's colour, which is also the seams between
// its cells, and then its cells; a flashing row is one box and nothing else. Locked cells in
// the hidden rows stick out above the top, over the background.
void Brimbo::drawWell(platform::Canvas& dc) const
{
    const gamecore::PanelRows banner = bannerRows(state);
    const double flash = clearing.count > 0 ? std::clamp(clearing.timeLeft / flashSeconds, 0.0, 1.0) : 0;
    const Color flashing = blendColor(wellColor, flashColor, flash);
    const auto clearingBegin = clearing.rows.begin();
    const auto clearingEnd = clearingBegin + clearing.count;
    for (int y = 0; y < wellRows; ++y) {
        const int top = wellTop + (y - hiddenRows) * cellSize;
        const int bottom = top + cellSize;
        if (underBanner(banner, top, bottom)) continue;
        if (y >= hiddenRows) {
            const bool isFlashing = std::find(clearingBegin, clearingEnd, y) != clearingEnd;
            fillAround(dc, {wellLeft, top, wellRight, bottom}, banner, isFlashing ? flashing : wellColor);
            if (isFlashing) continue;
        }
        for (int x = 0; x < wellColumns; ++x) {
            const std::uint8_t value = well.at({x, y});
            if (value == 0) continue;
            const platform::Point corner = cellCorner({x, y});
            drawCell(dc, corner.x, corner.y, cellSize, bevel, cellColor(value));
        }
    }
}

// The outline of where the piece would land goes first, so that where the piece already lies
// there the piece is seen.
void Brimbo::drawActivePiece(platform::Canvas& dc) const
{
    if (!piece) return;
    const gamecore::PanelRows banner = bannerRows(state);
    for (const Cell c : cellsOf(landing())) {
        const platform::Point corner = cellCorner(c);
        if (underBanner(banner, corner.y, corner.y + cellSize)) continue;
        dc.frameRect(corner.x + 1, corner.y + 1, corner.x + cellSize - 1, corner.y + cellSize - 1, landingPenWidth,
                     landingColor);
    }
    const Color color = pieceColors[static_cast<std::size_t>(piece->kind)];
    for (const Cell c : cellsOf(*piece)) {
        const platform::Point corner = cellCorner(c);
        if (underBanner(banner, corner.y, corner.y + cellSize)) continue;
        drawCell(dc, corner.x, corner.y, cellSize, bevel, color);
    }
}

// HOLD and NEXT, then the four numbers. BEST shows the score once it is beaten.
void Brimbo::drawSidePanel(platform::Canvas& dc) const
{
    using namespace platform;
    drawTextBox(dc, "HOLD", holdLabel.left, holdLabel.top, holdLabel.right, holdLabel.bottom, *gamecore::fontSmall,
                labelColor, textLeft | textVCenter);
    dc.frameRect(holdBox.left, holdBox.top, holdBox.right, holdBox.bottom, 1, boxEdgeColor);
    if (held) {
        const Color color = holdUsed ? spentHoldColor : pieceColors[static_cast<std::size_t>(*held)];
        drawMiniPiece(dc, *held, (holdBox.left + holdBox.right) / 2, (holdBox.top + holdBox.bottom) / 2, color);
    }
    drawTextBox(dc, "NEXT", nextLabel.left, nextLabel.top, nextLabel.right, nextLabel.bottom, *gamecore::fontSmall,
                labelColor, textLeft | textVCenter);
    dc.frameRect(nextBox.left, nextBox.top, nextBox.right, nextBox.bottom, 1, boxEdgeColor);
    if (state != BrimboState::Title) {
        const int shown = std::min(nextShown, static_cast<int>(upcoming.size()));
        for (int i = 0; i < shown; ++i) {
            const PieceKind kind = upcoming[static_cast<std::size_t>(i)];
            drawMiniPiece(dc, kind, (nextBox.left + nextBox.right) / 2,
                          nextBox.top + 2 + i * nextSlotHeight + nextSlotHeight / 2,
                          pieceColors[static_cast<std::size_t>(kind)]);
        }
    }
    drawStat(dc, 0, "SCORE", score);
    drawStat(dc, 1, "LINES", lines);
    drawStat(dc, 2, "LEVEL", level);
    drawStat(dc, 3, "BEST", std::max(best, score));
}

void Brimbo::drawHelp(platform::Canvas& dc) const
{
    if (state != BrimboState::Playing) return;
    drawTextBox(dc, helpText, helpLine.left, helpLine.top, helpLine.right, helpLine.bottom, *gamecore::fontSmall,
                helpColor, platform::textCenter | platform::textVCenter);
}

void Brimbo::drawBanner(platform::Canvas& dc) const
{
    switch (state) {
    case BrimboState::Title:
        gamecore::drawOverlayPanel(dc, "BRIMBO", "Enter / Space でスタート",
                                   "横一列をそろえて消そう。積み上がったら終わり！", bannerColors);
        break;
    case BrimboState::Paused:
        gamecore::drawOverlayPanel(dc, "PAUSE", "P / Esc で再開", "", bannerColors);
        break;
    case BrimboState::GameOver: {
        const std::string summary = "SCORE " + gamecore::decimal(score) + "   BEST " + gamecore::decimal(best) +
                                    (newBest ? "   NEW BEST!" : "");
        gamecore::drawOverlayPanel(dc, "GAME OVER", summary, "Enter / Space でもう一度", bannerColors);
        break;
    }
    case BrimboState::Playing:
        break;
    }
}

}  // namespace brimbo
