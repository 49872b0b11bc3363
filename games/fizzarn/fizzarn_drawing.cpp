// Fizzarn's picture, layer over layer: background and field, bubbles, blasts, crosshair,
// numbers, a try's outcome, key help, banner.
#include "games/fizzarn/fizzarn_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/decimal.h"
#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/fizzarn/fizzarn_rules.h"

namespace fizzarn {

namespace {

using gamecore::blendColor;
using gamecore::toPixel;
using platform::rgb;

constexpr Color white = rgb(255, 255, 255);
constexpr Color labelColor = rgb(190, 140, 175);
constexpr Color numberColor = rgb(250, 235, 245);
constexpr Color helpColor = rgb(140, 95, 130);
constexpr Color missColor = rgb(170, 150, 200);

// A bubble's shine, and a blast's glow and heart. Discs are drawn about whole pixels with whole
// radii, and the shine and the heart are of one size each: the canvas keeps the rows of a few
// disc sizes at hand, and a frame of sizes beyond those would work each one out afresh.
constexpr double shineShare = 0.55;      // of the bubble's colour towards white
constexpr int shineRadius = 3;           // px
constexpr double shineOffset = 0.35;     // of the bubble's radius, up and to the left
constexpr int heartRadius = 10;          // px
constexpr int heartFrom = 16;            // px: a smaller blast is all glow
constexpr double blastGlowShare = 0.45;  // of the blast's colour towards the field

// The crosshair's arms: from gap to reach px from its centre, penWidth wide.
constexpr int crosshairGap = 4;
constexpr int crosshairReach = 12;
constexpr int crosshairPen = 2;

constexpr int fieldLeftPx = static_cast<int>(fieldLeft);
constexpr int fieldTopPx = static_cast<int>(fieldTop);
constexpr int fieldRightPx = static_cast<int>(fieldRight);
constexpr int fieldBottomPx = static_cast<int>(fieldBottom);

constexpr platform::TextFormat centred = platform::textCenter | platform::textVCenter;

// The rows a banner will cover whole, which need no field, bubbles or blasts under it; none in
// play.
gamecore::PanelRows bannerRows(const Fizzarn& game)
{
    if (game.state == FizzarnState::Playing) return {0, 0};
    return gamecore::overlayPanelRows(canvasHeight, game.state != FizzarnState::Paused);
}

bool underBanner(int top, int bottom, gamecore::PanelRows banner) { return top >= banner.top && bottom <= banner.bottom; }

void drawField(platform::Canvas& dc, gamecore::PanelRows banner)
{
    dc.fillRect(fieldLeftPx, fieldTopPx, fieldRightPx, std::max(fieldTopPx, std::min(fieldBottomPx, banner.top)), fieldColor);
    dc.fillRect(fieldLeftPx, std::min(fieldBottomPx, std::max(fieldTopPx, banner.bottom)), fieldRightPx, fieldBottomPx,
                fieldColor);
}

// After the blasts, which may reach over the field's walls: what lies round the field hides what
// went beyond them.
void drawSurround(platform::Canvas& dc)
{
    constexpr int l = fieldLeftPx - fieldEdge;
    constexpr int t = fieldTopPx - fieldEdge;
    constexpr int r = fieldRightPx + fieldEdge;
    constexpr int b = fieldBottomPx + fieldEdge;
    dc.fillRect(0, 0, canvasWidth, t, backgroundColor);
    dc.fillRect(0, t, l, b, backgroundColor);
    dc.fillRect(r, t, canvasWidth, b, backgroundColor);
    dc.fillRect(0, b, canvasWidth, canvasHeight, backgroundColor);
    dc.frameRect(l, t, r, b, fieldEdge, fieldEdgeColor);
}

// The disc of whole radius r about the pixel (x, y): 2r + 1 pixels across.
void disc(platform::Canvas& dc, int x, int y, int r, Color color)
{
    gamecore::fillEllipse(dc, x - r, y - r, x + r, y + r, color);
}

void drawBubbles(platform::Canvas& dc, const Fizzarn& game, gamecore::PanelRows banner)
{
    for (const Bubble& b : game.bubbles) {
        const int x = toPixel(b.position.x);
        const int y = toPixel(b.position.y);
        const int r = toPixel(b.radius);
        if (underBanner(y - r, y + r + 1, banner)) continue;
        disc(dc, x, y, r, b.color);
        const int lift = toPixel(shineOffset * r);
        disc(dc, x - lift, y - lift, shineRadius, blendColor(b.color, white, shineShare));
    }
}

// A blast is a disc of its colour, part of the way into the field's so that it looks lit from
// within, with its bright heart in the middle: a small second disc, since twenty full ones over
// the first would cost more than the frame may.
void drawBlast(platform::Canvas& dc, const Blast& blast, gamecore::PanelRows banner)
{
    const int x = toPixel(blast.centre.x);
    const int y = toPixel(blast.centre.y);
    const int r = toPixel(radiusAt(blast.age));
    if (r <= 0 || underBanner(y - r, y + r + 1, banner)) return;
    disc(dc, x, y, r, blendColor(blast.color, fieldColor, blastGlowShare));
    if (r >= heartFrom) disc(dc, x, y, heartRadius, blast.color);
}

void drawBlasts(platform::Canvas& dc, const Fizzarn& game, gamecore::PanelRows banner)
{
    for (const Blast& blast : game.blasts) drawBlast(dc, blast, banner);
}

void drawCrosshair(platform::Canvas& dc, const Fizzarn& game)
{
    if (game.state != FizzarnState::Playing || game.phase != Phase::aiming) return;
    const int x = toPixel(game.crosshair.x);
    const int y = toPixel(game.crosshair.y);
    const int half = crosshairPen / 2;
    dc.fillRect(x - crosshairReach, y - half, x - crosshairGap, y + half, crosshairColor);
    dc.fillRect(x + crosshairGap, y - half, x + crosshairReach, y + half, crosshairColor);
    dc.fillRect(x - half, y - crosshairReach, x + half, y - crosshairGap, crosshairColor);
    dc.fillRect(x - half, y + crosshairGap, x + half, y + crosshairReach, crosshairColor);
}

void drawStat(platform::Canvas& dc, int x, const char* label, const std::string& value, platform::TextFormat align)
{
    gamecore::drawTextBox(dc, label, x, 8, x + 160, 26, *gamecore::fontSmall, labelColor, align);
    gamecore::drawTextBox(dc, value, x, 24, x + 160, 54, *gamecore::fontMedium, numberColor, align);
}

void drawNumbers(platform::Canvas& dc, const Fizzarn& game)
{
    using platform::textLeft;
    if (game.state != FizzarnState::Title) {
        drawStat(dc, 20, "SCORE", gamecore::decimal(game.score), textLeft);
        drawStat(dc, 190, "LEVEL", gamecore::decimal(game.level), textLeft);
        drawStat(dc, 290, "TRIES", gamecore::decimal(game.tries), textLeft);
        drawStat(dc, 390, "POPPED", gamecore::decimal(game.popped) + " / " + gamecore::decimal(target(game.level)),
                 textLeft);
    }
    drawStat(dc, 540, "BEST", gamecore::decimal(game.best), platform::textRight);
}

void drawResult(platform::Canvas& dc, const Fizzarn& game)
{
    if (game.state != FizzarnState::Playing || game.phase != Phase::result) return;
    const std::string headline = game.cleared ? "CLEAR!" : "MISS";
    const std::string chain = "   連鎖 " + gamecore::decimal(game.deepest);
    const std::string detail = game.cleared ? "+" + gamecore::decimal(clearPointsPerLevel * game.level) + chain
                                            : "残り " + gamecore::decimal(game.tries) + " 回" + chain;
    const Color color = game.cleared ? accentColor : missColor;
    gamecore::drawTextBox(dc, headline, fieldLeftPx, 230, fieldRightPx, 280, *gamecore::fontLarge, color, centred);
    gamecore::drawTextBox(dc, detail, fieldLeftPx, 282, fieldRightPx, 310, *gamecore::fontMedium, color, centred);
}

void drawHelp(platform::Canvas& dc, const Fizzarn& game)
{
    if (game.state != FizzarnState::Playing && game.state != FizzarnState::Paused) return;
    gamecore::drawTextBox(dc, "クリック / Space：爆発    矢印：照準    P 一時停止    R リスタート", 0, fieldBottomPx + 3,
                          canvasWidth, canvasHeight, *gamecore::fontSmall, helpColor, platform::textCenter);
}

void drawPanel(platform::Canvas& dc, const Fizzarn& game)
{
    const gamecore::OverlayColors colors{panelColor, accentColor, rgb(255, 240, 248), rgb(210, 170, 195)};
    switch (game.state) {
    case FizzarnState::Title:
        gamecore::drawOverlayPanel(dc, "FIZZARN", "クリック / Space でスタート",
                                   "1 回の爆発で泡を連鎖させて、目標の数だけ割ろう！", colors);
        break;
    case FizzarnState::Paused: gamecore::drawOverlayPanel(dc, "PAUSE", "P キーで再開", "", colors); break;
    case FizzarnState::GameOver: {
        const std::string summary = "スコア " + gamecore::decimal(game.score) + "   LEVEL " +
                                    gamecore::decimal(game.level) + "   BEST " + gamecore::decimal(game.best) +
                                    (game.newBest ? "   NEW BEST!" : "");
        gamecore::drawOverlayPanel(dc, "GAME OVER", summary, "Space / クリックでもう一度", colors);
        break;
    }
    case FizzarnState::Playing: break;
    }
}

}  // namespace

Color blastColor(int depth) { return gamecore::hsvColor(330 - 28.0 * depth, 0.6, 1); }

void drawFrame(platform::Canvas& dc, const Fizzarn& game)
{
    const gamecore::PanelRows banner = bannerRows(game);
    drawField(dc, banner);
    drawBubbles(dc, game, banner);
    drawBlasts(dc, game, banner);
    drawSurround(dc);
    drawCrosshair(dc, game);
    drawNumbers(dc, game);
    drawResult(dc, game);
    drawHelp(dc, game);
    drawPanel(dc, game);
}

}  // namespace fizzarn
