// Dorvex's picture: the field and its walls, the bricks, the capsules, the shots, the paddle,
// the balls, the HUD, the key help and the panels, painted from scratch on every frame from
// the game state, which it never changes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/decimal.h"
#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/dorvex/dorvex.h"
#include "games/dorvex/dorvex_levels.h"

namespace dorvex {

namespace {

using gamecore::blendColor;
using gamecore::toPixel;
using platform::Color;
using platform::rgb;

constexpr Color white = rgb(255, 255, 255);
constexpr Color black = rgb(0, 0, 0);
constexpr Color accent = rgb(240, 100, 110);

constexpr Color fieldColor = rgb(16, 14, 34);
constexpr Color wallColor = rgb(58, 40, 70);
constexpr int wallEdge = 2;  // px of accent along the walls' inner faces
constexpr int wallThickness = 20;  // the top wall's, between the HUD and the field
constexpr Color labelColor = rgb(200, 160, 170);

// Normal bricks: a pastel per row, stepping round the hue circle from the accent's red.
constexpr double rowHueStart = 350;  // degrees
constexpr double rowHueStep = 32;    // degrees per row
constexpr double brickSaturation = 0.55;
constexpr double brickValue = 0.95;
constexpr int brickShade = 3;  // px of highlight along the top and of shadow along the bottom
constexpr Color hardColor = rgb(190, 196, 210);
constexpr Color crackColor = rgb(70, 74, 90);
constexpr Color steelColor = rgb(92, 98, 116);
constexpr Color rivetColor = rgb(150, 156, 175);

constexpr Color paddleLight = rgb(255, 190, 196);
constexpr Color cannonColor = rgb(255, 220, 120);
constexpr Color ballColor = rgb(250, 250, 255);
constexpr Color shotColor = rgb(255, 236, 130);
constexpr Color capsuleText = rgb(20, 16, 30);

struct ItemLook {
    const char* letter;
    const char* name;  // shown with its time while it runs
    Color color;
};
constexpr ItemLook itemLooks[itemCount] = {
    {"W", "WIDE", rgb(110, 170, 255)},  {"M", "MULTI", rgb(120, 220, 140)}, {"S", "SLOW", rgb(255, 200, 90)},
    {"C", "CATCH", rgb(120, 225, 225)}, {"L", "LASER", rgb(255, 110, 110)}, {"+", "LIFE", rgb(255, 150, 210)},
    {"-", "SHRINK", rgb(170, 150, 255)},
};

Color rowColor(int row) { return gamecore::hsvColor(rowHueStart + rowHueStep * row, brickSaturation, brickValue); }

}  // namespace

void Dorvex::draw(platform::Canvas& dc)
{
    const gamecore::PanelRows banner = bannerRows();
    drawField(dc, banner);
    drawBricks(dc, banner);
    drawCapsules(dc);
    drawShots(dc);
    if (state != PlayState::Title) {
        drawPaddle(dc);
        drawBalls(dc);
    }
    drawHud(dc);
    drawHelp(dc);
    drawPanel(dc);
}

// Every state but Playing shows a banner, three lines high but when paused.
gamecore::PanelRows Dorvex::bannerRows() const
{
    if (state == PlayState::Playing) return {0, 0};
    return gamecore::overlayPanelRows(canvasHeight, state != PlayState::Paused);
}

// Every pixel once: the fill and the walls never overlap, and the field is left out under the
// bricks, which cover their boxes whole, and under the banner. Painting them over a full fill
// cost a third of the program's time while it ran.
void Dorvex::drawField(platform::Canvas& dc, gamecore::PanelRows banner) const
{
    const auto fill = [&dc, banner](int left, int top, int right, int bottom, Color color) {
        dc.fillRect(left, top, right, std::min(bottom, banner.top), color);
        dc.fillRect(left, std::max(top, banner.bottom), right, bottom, color);
    };
    const int left = toPixel(wallLeft);
    const int right = toPixel(wallRight);
    const int top = toPixel(wallTop);
    const Color edge = blendColor(wallColor, accent, 0.6);
    fill(0, 0, canvasWidth, top - wallThickness, fieldColor);
    fill(0, top - wallThickness, canvasWidth, top - wallEdge, wallColor);
    fill(0, top - wallEdge, left - wallEdge, top, wallColor);
    fill(left - wallEdge, top - wallEdge, right + wallEdge, top, edge);
    fill(right + wallEdge, top - wallEdge, canvasWidth, top, wallColor);
    fill(0, top, left - wallEdge, canvasHeight, wallColor);
    fill(left - wallEdge, top, left, canvasHeight, edge);
    fill(right, top, right + wallEdge, canvasHeight, edge);
    fill(right + wallEdge, top, canvasWidth, canvasHeight, wallColor);

    // Which columns of each row hold a brick.
    std::uint32_t rows[maxBrickRows] = {};
    for (const Brick& brick : bricks) rows[brick.row] |= 1u << brick.column;
    int y = top;
    for (int row = 0; row < maxBrickRows; ++row) {
        const Box first = brickBox({0, row, BrickKind::Normal, 1});
        const int rowTop = toPixel(first.top);
        const int rowBottom = toPixel(first.bottom);
        fill(left, y, right, rowTop, fieldColor);
        int x = left;  // the field is painted up to here in this row
        for (int column = 0; column < brickColumns; ++column) {
            if ((rows[row] >> column & 1u) == 0) continue;
            const Box box = brickBox({column, row, BrickKind::Normal, 1});
            fill(x, rowTop, toPixel(box.left), rowBottom, fieldColor);
            x = toPixel(box.right);
        }
        fill(x, rowTop, right, rowBottom, fieldColor);
        y = rowBottom;
    }
    fill(left, y, right, canvasHeight, fieldColor);
}

void Dorvex::drawBricks(platform::Canvas& dc, gamecore::PanelRows banner) const
{
    for (const Brick& brick : bricks) {
        const Box box = brickBox(brick);
        if (box.top >= banner.top && box.bottom <= banner.bottom) continue;
        const int left = toPixel(box.left);
        const int top = toPixel(box.top);
        const int right = toPixel(box.right);
        const int bottom = toPixel(box.bottom);
        switch (brick.kind) {
        case BrickKind::Normal: {
            const Color color = rowColor(brick.row);
            dc.fillRect(left, top, right, top + brickShade, blendColor(color, white, 0.4));
            dc.fillRect(left, top + brickShade, right, bottom - brickShade, color);
            dc.fillRect(left, bottom - brickShade, right, bottom, blendColor(color, black, 0.3));
            break;
        }
        case BrickKind::Hard:
            dc.fillRect(left, top, right, top + brickShade, white);
            dc.fillRect(left, top + brickShade, right, bottom - brickShade, hardColor);
            dc.fillRect(left, bottom - brickShade, right, bottom, blendColor(hardColor, black, 0.35));
            if (brick.hitsLeft == 1) {
                // A zigzag across the face once it has taken its first hit.
                dc.drawLine(left + 8, top + 3, left + 20, top + 12, 1, crackColor);
                dc.drawLine(left + 20, top + 12, left + 28, top + 6, 1, crackColor);
                dc.drawLine(left + 28, top + 6, left + 40, top + 17, 1, crackColor);
            }
            break;
        case BrickKind::Steel:
            dc.fillRect(left, top, right, bottom, blendColor(steelColor, black, 0.35));
            dc.fillRect(left + 2, top + 2, right - 2, bottom - 2, steelColor);
            for (const int x : {left + 5, right - 7}) {
                dc.fillRect(x, top + 5, x + 2, top + 7, rivetColor);
                dc.fillRect(x, bottom - 7, x + 2, bottom - 5, rivetColor);
            }
            break;
        }
    }
}

void Dorvex::drawCapsules(platform::Canvas& dc) const
{
    for (const Capsule& capsule : capsules) {
        const ItemLook& look = itemLooks[static_cast<int>(capsule.item)];
        const int left = toPixel(capsule.x - capsuleWidth / 2);
        const int top = toPixel(capsule.y);
        const int right = toPixel(capsule.x + capsuleWidth / 2);
        const int bottom = toPixel(capsule.y + capsuleHeight);
        gamecore::fillRoundRect(dc, left, top, right - 1, bottom - 1, static_cast<int>(capsuleHeight), look.color);
        gamecore::drawTextBox(dc, look.letter, left, top, right, bottom, *gamecore::fontSmall, capsuleText,
                              platform::textCenter | platform::textVCenter);
    }
}

void Dorvex::drawShots(platform::Canvas& dc) const
{
    for (const Shot& shot : shots) {
        const int x = toPixel(shot.x);
        const int tip = toPixel(shot.y);
        dc.fillRect(x - 1, tip, x + 1, tip + static_cast<int>(shotLength), shotColor);
    }
}

void Dorvex::drawPaddle(platform::Canvas& dc) const
{
    const Box box = paddleBox();
    const int left = toPixel(box.left);
    const int top = toPixel(box.top);
    const int right = toPixel(box.right);
    const int bottom = toPixel(box.bottom);
    gamecore::fillRoundRect(dc, left, top, right - 1, bottom - 1, 8, accent);
    dc.fillRect(left + 4, top + 2, right - 4, top + 4, paddleLight);
    if (laserLeft > 0) {
        for (const double x : {box.left + shotInset, box.right - shotInset}) {
            dc.fillRect(toPixel(x) - 2, top - 4, toPixel(x) + 2, top, cannonColor);
        }
    }
}

void Dorvex::drawBalls(platform::Canvas& dc) const
{
    for (const Ball& ball : balls) gamecore::fillDisc(dc, ball.position.x, ball.position.y, ballRadius, ballColor);
}

// SCORE, LEVEL, LIVES and BEST above the top wall, each a small label over its number.
void Dorvex::drawHud(platform::Canvas& dc) const
{
    using namespace platform;
    struct Stat {
        const char* label;
        int value;
        int left;
        TextFormat align;
    };
    const Stat stats[] = {
        {"SCORE", score, 24, textLeft}, {"LEVEL", level, 250, textLeft},
        {"LIVES", lives, 370, textLeft}, {"BEST", best, 496, textRight},
    };
    for (const Stat& stat : stats) {
        const int right = stat.align == textRight ? 616 : stat.left + 120;
        gamecore::drawTextBox(dc, stat.label, stat.left, 2, right, 18, *gamecore::fontSmall, labelColor,
                              stat.align | textTop);
        gamecore::drawTextBox(dc, gamecore::decimal(stat.value), stat.left, 16, right, 40, *gamecore::fontMedium,
                              white, stat.align | textVCenter);
    }
}

// While a game runs: the items in effect with their seconds left, and the keys.
void Dorvex::drawHelp(platform::Canvas& dc) const
{
    using namespace platform;
    if (state != PlayState::Playing && state != PlayState::Paused) return;
    const struct {
        Item item;
        double left;
    } running[] = {{Item::Wide, wideLeft}, {Item::Shrink, shrinkLeft}, {Item::Catch, catchLeft}, {Item::Laser, laserLeft}};
    int x = 28;
    for (const auto& r : running) {
        if (r.left <= 0) continue;
        const ItemLook& look = itemLooks[static_cast<int>(r.item)];
        const std::string text = std::string(look.name) + " " + gamecore::decimal(static_cast<long long>(std::ceil(r.left)));
        gamecore::drawTextBox(dc, text, x, 680, x + 100, 696, *gamecore::fontSmall, look.color, textLeft | textVCenter);
        x += 100;
    }
    gamecore::drawTextBox(dc, "← → / マウス: 移動   Space / クリック: 発射   P: 一時停止   R: 最初から", 20, 700,
                          620, 718, *gamecore::fontSmall, labelColor, textCenter | textVCenter);
}

void Dorvex::drawPanel(platform::Canvas& dc) const
{
    const gamecore::OverlayColors colors{rgb(40, 16, 30), accent, rgb(252, 236, 240), rgb(220, 170, 178)};
    switch (state) {
    case PlayState::Title:
        gamecore::drawOverlayPanel(dc, "DORVEX", "Space / Enter / クリックでスタート",
                                   "ボールを打ち返して、鋼以外のブロックを全部壊そう！", colors);
        break;
    case PlayState::Paused:
        gamecore::drawOverlayPanel(dc, "PAUSE", "P / Esc で再開", "", colors);
        break;
    case PlayState::GameOver: {
        const std::string summary = "SCORE " + gamecore::decimal(score) + "   BEST " + gamecore::decimal(best) +
                                    (newBest ? "   NEW BEST!" : "");
        gamecore::drawOverlayPanel(dc, "GAME OVER", summary, "Space / Enter / クリックでもう一度", colors);
        break;
    }
    case PlayState::Playing:
        break;
    }
}

}  // namespace dorvex
