// Serpolin's picture, layer over layer: background, numbers, board, items, snake, popup, hints,
// banner.
#include "games/serpolin/serpolin_drawing.h"

#include <algorithm>
#include <string>

#include "framework/decimal.h"
#include "framework/drawing.h"
#include "games/serpolin/serpolin_rules.h"

namespace serpolin {

namespace {

using gamecore::blendColor;
using gamecore::drawTextBox;
using gamecore::fillEllipse;
using platform::rgb;

constexpr Color backgroundColor = rgb(16, 24, 20);
constexpr Color dimTextColor = rgb(150, 175, 155);     // labels, key hints, banner subline
constexpr Color brightTextColor = rgb(230, 240, 230);  // numbers, banner headline
constexpr Color edgeColor = rgb(110, 170, 120);        // board frame, banner edge lines
constexpr Color evenCellColor = rgb(28, 44, 34);       // column + row even
constexpr Color oddCellColor = rgb(32, 50, 38);
constexpr Color foodColor = rgb(235, 70, 60);
constexpr Color bonusColor = rgb(250, 205, 50);        // the bonus and its timer bar
constexpr Color leafColor = rgb(90, 190, 80);
constexpr Color headColor = rgb(120, 230, 110);        // the ends of the snake's gradient
constexpr Color tailColor = rgb(40, 130, 70);
constexpr Color deadGrey = rgb(90, 90, 90);
constexpr double deadGreyShare = 0.7;
constexpr Color eyeWhiteColor = rgb(250, 250, 250);
constexpr Color pupilColor = rgb(20, 20, 20);
constexpr Color crossedEyeColor = rgb(30, 30, 30);
constexpr Color bannerColor = rgb(20, 34, 26);
constexpr Color popupColor = rgb(255, 240, 150);

// The board's frame is a 2 px band just outside the cells.
constexpr int frameWidth = 2;
constexpr int boardRight = boardLeft + gridColumns * cellSize;
constexpr int boardBottom = boardTop + gridRows * cellSize;
constexpr int frameLeft = boardLeft - frameWidth;
constexpr int frameTop = boardTop - frameWidth;
constexpr int frameRight = boardRight + frameWidth;
constexpr int frameBottom = boardBottom + frameWidth;

// The bonus's timer bar runs under the board, its full length the board's width.
constexpr int bonusBarTop = 590;
constexpr int bonusBarBottom = 594;

// The food pulses between two sizes every 250 ms; the bonus blinks in 120 ms phases once 30 %
// or less of its life is left.
constexpr std::uint64_t pulsePhaseMs = 250;
constexpr int foodInsetEvenPhase = 3;
constexpr int foodInsetOddPhase = 4;
constexpr int bonusInset = 1;
constexpr std::uint64_t blinkPhaseMs = 120;
constexpr double blinkShare = 0.3;

constexpr int segmentCorner = 12;
constexpr int headInset = 1;
constexpr int bodyInset = 2;

constexpr std::uint64_t popupRiseMsPerPixel = 25;

// The banner of the title, pause and game-over screens spans the board's width exactly.
constexpr int bannerLeft = boardLeft;
constexpr int bannerTop = 254;
constexpr int bannerRight = boardRight;
constexpr int bannerBottom = 394;

constexpr platform::TextFormat centred = platform::textCenter | platform::textVCenter;

constexpr const char* keyHints = "矢印キー / WASD で移動    P 一時停止    R リスタート";

int cellLeft(int x) { return boardLeft + cellSize * x; }
int cellTop(int y) { return boardTop + cellSize * y; }

void drawBackground(platform::Canvas& dc)
{
    // The cells cover everything inside the frame, so the background goes only around it.
    dc.fillRect(0, 0, canvasWidth, frameTop, backgroundColor);
    dc.fillRect(0, frameTop, frameLeft, frameBottom, backgroundColor);
    dc.fillRect(frameRight, frameTop, canvasWidth, frameBottom, backgroundColor);
    dc.fillRect(0, frameBottom, canvasWidth, canvasHeight, backgroundColor);
}

void drawNumbers(platform::Canvas& dc)
{
    const int length = game.state == SnakeState::Title ? 0 : static_cast<int>(game.snakeBody.size());
    drawStat(dc, 20, "SCORE", game.score);
    drawStat(dc, 180, "LENGTH", length);
    drawStat(dc, 310, "LEVEL", game.level);
    // A run that beats the best shows here at once.
    drawStat(dc, 430, "HIGH SCORE", std::max(game.bestScore, game.score));
}

// The rows the banner will cover across the whole board, which need no painting under it; none
// in play, where there is no banner.
gamecore::PanelRows bannerRows()
{
    if (game.state == SnakeState::Playing) return {0, 0};
    return {bannerTop, bannerBottom};
}

void drawBoard(platform::Canvas& dc)
{
    dc.frameRect(frameLeft, frameTop, frameRight, frameBottom, frameWidth, edgeColor);
    const platform::Rect board{boardLeft, boardTop, boardRight, boardBottom};
    const auto [coveredTop, coveredBottom] = bannerRows();
    dc.fillChequer(board, cellSize, cellSize, evenCellColor, oddCellColor,
                   {boardLeft, boardTop, boardRight, std::min(boardBottom, coveredTop)});
    dc.fillChequer(board, cellSize, cellSize, evenCellColor, oddCellColor,
                   {boardLeft, std::max(boardTop, coveredBottom), boardRight, boardBottom});
}

void drawItems(platform::Canvas& dc, std::uint64_t tick)
{
    // A food that found no free cell has nowhere on the board to be drawn.
    if (game.food != noCell) {
        drawFruit(dc, game.food, foodColor, (tick / pulsePhaseMs) % 2 == 1 ? foodInsetOddPhase : foodInsetEvenPhase);
    }
    if (!game.bonusActive) return;
    const double remaining = bonusRemaining();
    if (remaining > blinkShare || (tick / blinkPhaseMs) % 2 == 0) drawFruit(dc, game.bonus, bonusColor, bonusInset);
    const int barWidth = static_cast<int>(std::max(remaining, 0.0) * (boardRight - boardLeft));
    dc.fillRect(boardLeft, bonusBarTop, boardLeft + barWidth, bonusBarBottom, bonusColor);
}

// The points just gained, over the cell where they were gained, rising a pixel every 25 ms.
void drawPopup(platform::Canvas& dc, std::uint64_t tick)
{
    const std::uint64_t age = tick - game.popupTick;
    if (game.state != SnakeState::Playing || age >= popupLifetimeMs) return;
    const int rise = static_cast<int>(age / popupRiseMsPerPixel);
    const int px = cellSize * game.popupCell.x;
    const int py = cellSize * game.popupCell.y;
    std::string amount = "+";
    amount += gamecore::decimal(game.popupAmount);
    drawTextBox(dc, amount, px - 20, py + 40 - rise, px + 86, py + 64 - rise,
                *textFont, popupColor, platform::textBottom | platform::textCenter);
}

void drawEyes(platform::Canvas& dc, bool dead)
{
    const Cell head = game.snakeBody.front();
    const auto [dx, dy] = game.heading;
    // 5 px ahead of the head's centre, 6 px to either side of the way it goes.
    const int firstX = 30 + cellSize * head.x + 5 * dx + 6 * dy;
    const int firstY = 74 + cellSize * head.y + 5 * dy - 6 * dx;
    const platform::Point anchors[] = {{firstX, firstY}, {firstX - 12 * dy, firstY + 12 * dx}};
    for (const auto [ex, ey] : anchors) {
        fillEllipse(dc, ex - 1, ey - 1, ex + 7, ey + 7, eyeWhiteColor);
        if (dead) {
            dc.drawLine(ex, ey, ex + 6, ey + 6, 2, crossedEyeColor);
            dc.drawLine(ex + 6, ey, ex, ey + 6, 2, crossedEyeColor);
        } else {
            fillEllipse(dc, ex + dx + 1, ey + dy + 1, ex + dx + 5, ey + dy + 5, pupilColor);
        }
    }
}

}  // namespace

void paintFrame(platform::Canvas& dc)
{
    drawBackground(dc);
    drawNumbers(dc);
    drawBoard(dc);
    if (game.state != SnakeState::Title) {
        const std::uint64_t tick = now();
        drawItems(dc, tick);
        drawSnake(dc, game.state == SnakeState::GameOver);
        drawPopup(dc, tick);
    }
    drawTextBox(dc, keyHints, 20, 598, 644, 628, *textFont, dimTextColor, platform::textCenter);
    switch (game.state) {
    case SnakeState::Title: drawBanner(dc, "SERPOLIN", "Enter キーでスタート"); break;
    case SnakeState::Paused: drawBanner(dc, "PAUSE", "P キーで再開"); break;
    case SnakeState::GameOver: drawBanner(dc, "GAME OVER", "Enter キーでもう一度"); break;
    case SnakeState::Playing: break;
    }
}

void drawStat(platform::Canvas& dc, int x, std::string_view label, int number)
{
    drawTextBox(dc, label, x, 10, x + 160, 28, *textFont, dimTextColor, platform::textLeft);
    drawTextBox(dc, gamecore::decimal(number), x, 26, x + 160, 56, *numberFont, brightTextColor, platform::textLeft);
}

void drawFruit(platform::Canvas& dc, Cell cell, Color color, int inset)
{
    const int left = cellLeft(cell.x) + inset;
    const int top = cellTop(cell.y) + inset;
    const int right = cellLeft(cell.x + 1) - inset;
    const int bottom = cellTop(cell.y + 1) - inset;
    const int side = right - left;
    // The shadow peeks out below the fruit as a darker crescent 2 px high.
    fillEllipse(dc, left, top + 2, right, bottom, blendColor(color, rgb(0, 0, 0), 0.35));
    fillEllipse(dc, left, top, right, bottom - 2, color);
    fillEllipse(dc, left + side / 4, top + side / 5, left + side / 2, top + side / 2,
                blendColor(color, rgb(255, 255, 255), 0.6));
    const int middle = (left + right) / 2;
    fillEllipse(dc, middle, top - 3, middle + 7, top + 3, leafColor);
}

void drawSnake(platform::Canvas& dc, bool dead)
{
    const auto& body = game.snakeBody;
    const std::size_t n = body.size();
    const auto [coveredTop, coveredBottom] = bannerRows();
    // Tail first, so that every segment lies over the one behind it and the head over all.
    for (std::size_t i = n; i-- > 0;) {
        const auto [x, y] = body[i];
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        Color color = blendColor(headColor, tailColor, t);
        if (dead) color = blendColor(color, deadGrey, deadGreyShare);
        const int inset = i == 0 ? headInset : bodyInset;
        int left = cellLeft(x) + inset;
        int top = cellTop(y) + inset;
        int right = cellLeft(x + 1) - inset;
        int bottom = cellTop(y + 1) - inset;
        // The joint: reach to the facing edge of the next segment towards the tail, which is
        // never the head and so always has the body's inset.
        if (i + 1 < n) {
            const Cell next = body[i + 1];
            if (next.x < x) left = cellLeft(x) - bodyInset;
            if (next.x > x) right = cellLeft(x + 1) + bodyInset;
            if (next.y < y) top = cellTop(y) - bodyInset;
            if (next.y > y) bottom = cellTop(y + 1) + bodyInset;
        }
        // Every segment lies within the board's width, so one between the banner's rows is hidden.
        if (top >= coveredTop && bottom < coveredBottom) continue;
        gamecore::fillRoundRect(dc, left, top, right, bottom, segmentCorner, color);
    }
    if (n > 0) drawEyes(dc, dead);
}

void drawBanner(platform::Canvas& dc, std::string_view headline, std::string_view subline)
{
    dc.fillRect(bannerLeft, bannerTop, bannerRight, bannerBottom, bannerColor);
    dc.drawLine(bannerLeft, bannerTop, bannerRight, bannerTop, 1, edgeColor);
    dc.drawLine(bannerLeft, bannerBottom - 1, bannerRight, bannerBottom - 1, 1, edgeColor);
    drawTextBox(dc, headline, bannerLeft, 276, bannerRight, 330, *bannerFont, brightTextColor, centred);
    drawTextBox(dc, subline, bannerLeft, 336, bannerRight, 374, *textFont, dimTextColor, centred);
}

}  // namespace serpolin
