// Mirkolt's picture: the numbers at the top, the maze in the dark, lit or remembered cell by cell,
// the exit and the flasks, the ghosts in the light, the lantern, the key help and the banners,
// painted from scratch on every frame from the game state, which it never changes.
//
// The dark costs nothing beyond the cells themselves: every cell is one plain fill at its level
// (the night, the remembered colour, or one of the light's rings), so no pixel is blended.
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/decimal.h"
#include "framework/shared_fonts.h"
#include "games/mirkolt/mirkolt.h"
#include "games/mirkolt/mirkolt_drawing.h"

namespace mirkolt {

using gamecore::toPixel;

int lightLevel(double distance, double radius, bool seenBefore)
{
    if (distance > radius) return seenBefore ? rememberedLevel : unseenLevel;
    const int ring = lightRings - static_cast<int>(lightRings * distance / radius);
    return std::clamp(ring, 1, lightRings);
}

// The rings step evenly from 40 % at the edge of the light to the full colour round the lantern;
// what is remembered is fainter than the dimmest ring.
double levelShare(int level)
{
    constexpr double rememberedShare = 0.25;
    if (level <= rememberedLevel) return level == rememberedLevel ? rememberedShare : 0;
    return 0.2 + 0.8 * level / lightRings;
}

Color shade(Color color, int level) { return gamecore::blendColor(nightColor, color, levelShare(level)); }

Color floorColor(int level)
{
    if (level == unseenLevel) return nightColor;
    return level == rememberedLevel ? rememberedFloor : shade(litFloor, level);
}

Color wallColor(int level)
{
    if (level == unseenLevel) return nightColor;
    return level == rememberedLevel ? rememberedWall : shade(litWall, level);
}

namespace {

constexpr Color labelColor = rgb(170, 160, 185);
constexpr Color numberColor = rgb(245, 238, 230);
constexpr Color helpColor = rgb(140, 132, 160);
constexpr Color oilBarEdge = rgb(90, 80, 110);
constexpr Color oilBarEmpty = rgb(24, 20, 36);

// The numbers at the top: a label over its value, from x.
constexpr int labelTop = 8;
constexpr int valueTop = 24;
constexpr int valueBottom = 56;
constexpr int oilBarLeft = 32;
constexpr int oilBarRight = 232;  // 2 px of bar per unit of oil
constexpr int oilBarTop = 32;
constexpr int oilBarBottom = 48;
constexpr int oilNumberX = 244;
constexpr int floorX = 340;
constexpr int scoreX = 460;
constexpr int bestX = 600;

constexpr int lanternRadius = 8;
constexpr int lanternCoreRadius = 4;
constexpr int ghostRadius = 11;
// While untouchable the lantern blinks: shown and hidden for this long each.
constexpr double blinkTime = 0.1;  // s

// A cell's top-left pixel.
int cellLeft(Cell c) { return mazeLeft + c.x * cellSize; }
int cellTop(Cell c) { return mazeTop + c.y * cellSize; }

void drawStat(platform::Canvas& dc, int x, const char* label, const std::string& value)
{
    using namespace platform;
    gamecore::drawTextBox(dc, label, x, labelTop, x + 120, valueTop, *gamecore::fontSmall, labelColor,
                          textLeft | textTop);
    gamecore::drawTextBox(dc, value, x, valueTop, x + 120, valueBottom, *gamecore::fontMedium, numberColor,
                          textLeft | textVCenter);
}

}  // namespace

void Mirkolt::draw(platform::Canvas& dc)
{
    // Rows the banner will cover whole are left unpainted beneath it.
    gamecore::PanelRows banner{0, 0};
    if (state != LanternState::Playing) banner = gamecore::overlayPanelRows(canvasHeight, state != LanternState::Paused);
    drawHud(dc);
    drawMaze(dc, banner.top, banner.bottom);
    drawItems(dc);
    drawGhosts(dc);
    drawPlayer(dc);
    drawPanel(dc);
}

int Mirkolt::cellLevel(Cell c) const
{
    return lightLevel(distance(centreOf(c), playerPosition()), lightRadius(oil),
                      seen[static_cast<std::size_t>(c.y * columns + c.x)]);
}

// The night above and below the maze (drawMaze paints beside it), the numbers above and the key
// help below.
void Mirkolt::drawHud(platform::Canvas& dc) const
{
    using namespace platform;
    dc.fillRect(0, 0, canvasWidth, mazeTop, nightColor);
    dc.fillRect(0, mazeBottom, canvasWidth, canvasHeight, nightColor);

    gamecore::drawTextBox(dc, "OIL", oilBarLeft, labelTop, oilBarRight, valueTop, *gamecore::fontSmall, labelColor,
                          textLeft | textTop);
    dc.frameRect(oilBarLeft, oilBarTop, oilBarRight, oilBarBottom, 1, oilBarEdge);
    const int full = oilBarLeft + 1 + toPixel((oilBarRight - oilBarLeft - 2) * oil / maxOil);
    dc.fillRect(oilBarLeft + 1, oilBarTop + 1, full, oilBarBottom - 1, litWall);
    dc.fillRect(full, oilBarTop + 1, oilBarRight - 1, oilBarBottom - 1, oilBarEmpty);
    // The oil left, rounded up: it reads 0 only once the lantern is out, and it is what the exit
    // pays.
    gamecore::drawTextBox(dc, gamecore::decimal(static_cast<long long>(std::ceil(oil))), oilNumberX, valueTop,
                          oilNumberX + 80, valueBottom, *gamecore::fontMedium, numberColor, textLeft | textVCenter);
    drawStat(dc, floorX, "FLOOR", gamecore::decimal(floor));
    drawStat(dc, scoreX, "SCORE", gamecore::decimal(score));
    drawStat(dc, bestX, "BEST", gamecore::decimal(best));

    if (state == LanternState::Playing || state == LanternState::Paused) {
        gamecore::drawTextBox(dc, "矢印 / W A S D で移動    P / Esc で一時停止    R でやり直し", 0, mazeBottom + 4,
                              canvasWidth, canvasHeight, *gamecore::fontSmall, helpColor, textCenter | textVCenter);
    }
}

// Each cell one fill at its level, then the walls over the lines between cells, each at the
// brighter level of the two cells it parts (the outer wall at its one cell's); a wall with both
// sides unseen is not drawn.
void Mirkolt::drawMaze(platform::Canvas& dc, int skipTop, int skipBottom) const
{
    const auto paint = [&](int left, int top, int right, int bottom, Color color) {
        if (top >= skipTop && bottom <= skipBottom) return;
        dc.fillRect(left, top, right, bottom, color);
    };
    std::array<int, cellCount> levels;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) levels[static_cast<std::size_t>(y * columns + x)] = cellLevel({x, y});
    }
    const auto levelAt = [&](Cell c) {
        return insideMaze(c) ? levels[static_cast<std::size_t>(c.y * columns + c.x)] : unseenLevel;
    };
    // The colours of the few levels, blended once per frame rather than once per cell.
    std::array<Color, lightRings + 2> floors;
    std::array<Color, lightRings + 2> walls;
    for (int level = unseenLevel; level <= lightRings; ++level) {
        floors[static_cast<std::size_t>(level - unseenLevel)] = floorColor(level);
        walls[static_cast<std::size_t>(level - unseenLevel)] = wallColor(level);
    }
    const auto floorAt = [&](Cell c) { return floors[static_cast<std::size_t>(levelAt(c) - unseenLevel)]; };
    const auto wallOf = [&](int level) { return walls[static_cast<std::size_t>(level - unseenLevel)]; };
    // Neighbours of one colour are one fill: the night and the remembered maze come in long runs,
    // and the night beside the maze joins the run of an unseen first or last cell. A row of cells
    // is painted whole, the night beside it included, before the next: the canvas is written in
    // one sweep from top to bottom, which is what costs least where it is not in the cache.
    for (int y = 0; y < rows; ++y) {
        const int top = cellTop({0, y});
        for (int x = 0; x < columns;) {
            const Color color = floorAt({x, y});
            int end = x + 1;
            while (end < columns && floorAt({end, y}) == color) ++end;
            int left = cellLeft({x, y});
            int right = cellLeft({end, y});
            if (x == 0) {
                if (color == nightColor) {
                    left = 0;
                } else {
                    paint(0, top, mazeLeft, top + cellSize, nightColor);
                }
            }
            if (end == columns) {
                if (color == nightColor) {
                    right = canvasWidth;
                } else {
                    paint(mazeRight, top, canvasWidth, top + cellSize, nightColor);
                }
            }
            paint(left, top, right, top + cellSize, color);
            x = end;
        }
    }
    // A wall is drawn along a whole line between cells where neighbouring walls share a level, so
    // that a long wall, as the remembered maze is full of, is one fill and not one per cell. Each
    // wall reaches wallHalf past both of its ends, which makes the posts where walls meet.
    const auto wallAt = [&](bool closed, Cell a, Cell b) {
        return closed ? std::max(levelAt(a), levelAt(b)) : unseenLevel;
    };
    for (int line = 0; line <= rows; ++line) {
        const int y = mazeTop + line * cellSize;
        const auto levelOf = [&](int x) {
            return wallAt(line == rows || !maze.isOpen({x, line}, Direction::up), {x, line - 1}, {x, line});
        };
        for (int x = 0; x < columns;) {
            const int level = levelOf(x);
            int end = x + 1;
            while (end < columns && levelOf(end) == level) ++end;
            if (level != unseenLevel) {
                paint(cellLeft({x, 0}) - wallHalf, y - wallHalf, cellLeft({end, 0}) + wallHalf, y + wallHalf,
                      wallOf(level));
            }
            x = end;
        }
    }
    for (int line = 0; line <= columns; ++line) {
        const int x = mazeLeft + line * cellSize;
        const auto levelOf = [&](int y) {
            return wallAt(line == columns || !maze.isOpen({line, y}, Direction::left), {line - 1, y}, {line, y});
        };
        for (int y = 0; y < rows;) {
            const int level = levelOf(y);
            int end = y + 1;
            while (end < rows && levelOf(end) == level) ++end;
            if (level != unseenLevel) {
                paint(x - wallHalf, cellTop({0, y}) - wallHalf, x + wallHalf, cellTop({0, end}) + wallHalf,
                      wallOf(level));
            }
            y = end;
        }
    }
}

// The exit's stairs and the flasks, wherever their cells are lit or remembered.
void Mirkolt::drawItems(platform::Canvas& dc) const
{
    if (const int level = cellLevel(exit); level != unseenLevel) {
        const int x = cellLeft(exit);
        const int y = cellTop(exit);
        const Color color = shade(exitColor, level);
        dc.fillRect(x + 7, y + 20, x + 25, y + 25, color);
        dc.fillRect(x + 12, y + 14, x + 25, y + 19, color);
        dc.fillRect(x + 17, y + 8, x + 25, y + 13, color);
    }
    for (const Cell flask : flasks) {
        const int level = cellLevel(flask);
        if (level == unseenLevel) continue;
        const int x = cellLeft(flask);
        const int y = cellTop(flask);
        const Color color = shade(flaskColor, level);
        dc.fillRect(x + 14, y + 7, x + 18, y + 11, color);
        gamecore::fillRoundRect(dc, x + 10, y + 11, x + 21, y + 24, 4, color);
    }
}

// Only in the light: a ghost out of it is not seen at all.
void Mirkolt::drawGhosts(platform::Canvas& dc) const
{
    const Position lantern = playerPosition();
    const double reach = lightRadius(oil);
    for (const Ghost& ghost : ghosts) {
        const double away = distance(ghost.at, lantern);
        if (away > reach) continue;
        const Color body = shade(ghostColor, lightLevel(away, reach, true));
        const int x = toPixel(ghost.at.x);
        const int y = toPixel(ghost.at.y);
        gamecore::fillDisc(dc, x, y - 1, ghostRadius, body);
        dc.fillRect(x - ghostRadius, y - 1, x + ghostRadius + 1, y + ghostRadius, body);
        dc.fillRect(x - 6, y - 5, x - 2, y, ghostEyes);
        dc.fillRect(x + 3, y - 5, x + 7, y, ghostEyes);
    }
}

void Mirkolt::drawPlayer(platform::Canvas& dc) const
{
    if (untouchable > 0 && static_cast<int>(untouchable / blinkTime) % 2 == 1) return;
    const Position at = playerPosition();
    gamecore::fillDisc(dc, at.x, at.y, lanternRadius, lanternColor);
    gamecore::fillDisc(dc, at.x, at.y, lanternCoreRadius, lanternCore);
}

void Mirkolt::drawPanel(platform::Canvas& dc) const
{
    const gamecore::OverlayColors colors{rgb(26, 20, 38), litWall, rgb(255, 214, 150), rgb(200, 188, 176)};
    switch (state) {
    case LanternState::Title:
        gamecore::drawOverlayPanel(dc, "MIRKOLT", "Enter / Space でスタート", "油が尽きる前に幽霊をかわして出口へ",
                                   colors);
        break;
    case LanternState::Paused:
        gamecore::drawOverlayPanel(dc, "PAUSE", "P / Esc で再開", "", colors);
        break;
    case LanternState::GameOver: {
        const std::string summary = "FLOOR " + gamecore::decimal(floor) + "   SCORE " + gamecore::decimal(score) +
                                    "   BEST " + gamecore::decimal(best) + (newBest ? "   NEW BEST!" : "");
        gamecore::drawOverlayPanel(dc, "GAME OVER", summary, "Enter / Space でもう一度", colors);
        break;
    }
    case LanternState::Playing:
        break;
    }
}

}  // namespace mirkolt
