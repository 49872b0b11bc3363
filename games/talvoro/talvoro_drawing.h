// Talvoro's picture: the sky from day to night, the stars and clouds, the ground, the tower, the
// slider, what falls and floats, the display and the banners, painted from scratch on every
// frame from the game state, which it never changes.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/decimal.h"
#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/talvoro/talvoro.h"

namespace {

using gamecore::blendColor;
using gamecore::toPixel;
using platform::rgb;

constexpr Color white = rgb(255, 255, 255);
constexpr Color black = rgb(0, 0, 0);

// The sky: day blue over pale blue turns into dusk violet over sunset orange by the time the
// camera has climbed skyChangeHeight, and into night by twice that.
constexpr double skyChangeHeight = 2600;  // px of camera travel per stage
constexpr Color dayTop = rgb(90, 160, 230);
constexpr Color dayBottom = rgb(190, 225, 250);
constexpr Color duskTop = rgb(70, 60, 140);
constexpr Color duskBottom = rgb(240, 150, 110);
constexpr Color nightTop = rgb(5, 5, 20);
constexpr Color nightBottom = rgb(30, 20, 60);
constexpr int skyBandCount = 32;

// Stars fade in from starsFrom and are at full strength one stage later; the field slides down
// at a fifth of the camera's pace and wraps.
constexpr int starCount = 70;
constexpr double starsFrom = 0.7;  // height progress
constexpr double starParallax = 0.2;

// Clouds are at full strength up to cloudsUntil - 1 and gone from cloudsUntil; they climb past
// at 0.55 of the camera's pace and drift right round a span wider than the window.
constexpr int cloudCount = 40;
constexpr double cloudsUntil = 1.4;  // height progress
constexpr double cloudParallax = 0.55;
constexpr double cloudSpacing = 260;
constexpr double cloudSpan = 680;
constexpr double cloudSpanLeft = -100;

constexpr Color groundColor = rgb(70, 140, 80);
constexpr Color grassColor = rgb(100, 180, 100);
constexpr int grassDepth = 6;

// A block: a darker band along the bottom, a highlight along the top, and a row of windows.
constexpr int blockBandDepth = 4;
constexpr int blockHighlightDepth = 4;
constexpr Color windowTint = rgb(40, 40, 70);
constexpr int windowWidth = 6;
constexpr int windowPitch = 16;

constexpr int outlinePenWidth = 2;
constexpr Color streakColor = rgb(255, 245, 170);

// The whole pixels a block covers: its edges rounded half away from zero.
platform::Rect blockBox(double x, double y, double width)
{
    return {toPixel(x), toPixel(y), toPixel(x + width), toPixel(y + blockHeight)};
}

void Talvoro::draw(platform::Canvas& dc)
{
    const Sky sky = skyColors();
    const gamecore::PanelRows banner = bannerRows();
    drawSky(dc, sky, banner);
    drawStars(dc, sky);
    drawClouds(dc, sky);
    drawGround(dc);
    drawTower(dc, banner);
    drawPerfectOutline(dc, sky);
    if (state == StackState::Playing || state == StackState::Paused) {
        drawBlock(dc, slideX, levelTop(tower.size()) + cameraY, slideWidth, slideColor);
    }
    drawPieces(dc);
    drawFloatTexts(dc, sky);
    drawDisplay(dc);
    drawPanel(dc);
}

// The rows the banner will cover whole, so that what lies under it need not be painted: every
// state but Playing shows one, three lines high but when paused. An empty range during a game.
gamecore::PanelRows Talvoro::bannerRows() const
{
    if (state == StackState::Playing) return {0, 0};
    return gamecore::overlayPanelRows(canvasHeight, state != StackState::Paused);
}

// The two night formulas are the blends from dusk to night, so the colours meet at p = 1 and
// stop changing at p = 2.
Talvoro::Sky Talvoro::skyColors() const
{
    const double p = cameraY / skyChangeHeight;
    if (p < 1) return {blendColor(dayTop, duskTop, p), blendColor(dayBottom, duskBottom, p)};
    const double t = std::min(p - 1, 1.0);
    return {blendColor(duskTop, nightTop, t), blendColor(duskBottom, nightBottom, t)};
}

// Every block of the tower covers its box whole and the banner covers its rows, so the sky is
// painted only around them: beside each level on screen, and full width above and below.
void Talvoro::drawSky(platform::Canvas& dc, const Sky& sky, gamecore::PanelRows banner) const
{
    const auto paint = [&](int left, int top, int right, int bottom) {
        gamecore::fillBands(dc, sky.top, sky.bottom, skyBandCount, {left, top, right, bottom}, banner);
    };
    int below = canvasHeight;  // the rows from here down are painted
    for (std::size_t i = 0; i < tower.size() && below > 0; ++i) {
        const double sy = levelTop(i) + cameraY;
        if (sy > canvasHeight) continue;
        const platform::Rect box = blockBox(tower[i].x, sy, tower[i].width);
        paint(0, box.bottom, canvasWidth, below);
        if (box.right > box.left) {
            paint(0, box.top, box.left, box.bottom);
            paint(box.right, box.top, canvasWidth, box.bottom);
        } else {
            paint(0, box.top, canvasWidth, box.bottom);
        }
        below = std::min(below, box.top);
    }
    paint(0, 0, canvasWidth, below);
}

void Talvoro::drawStars(platform::Canvas& dc, const Sky& sky) const
{
    const double strength = std::clamp(cameraY / skyChangeHeight - starsFrom, 0.0, 1.0);
    if (strength <= 0) return;
    const long long shift = static_cast<long long>(starParallax * cameraY);
    for (int k = 0; k < starCount; ++k) {
        const int x = (31 + 97 * k) % canvasWidth;
        const int y = static_cast<int>((211 * k + shift) % canvasHeight);
        // Each star twinkles in a phase of its own.
        const double brightness = std::clamp(strength * (0.6 + 0.4 * std::sin(3 * clock + k)), 0.0, 1.0);
        // A star is a disc of radius 1.3, which about a whole-pixel centre is the full 3 x 3 square.
        dc.fillRect(x - 1, y - 1, x + 2, y + 2, blendColor(sky.bottom, white, brightness));
    }
}

void Talvoro::drawClouds(platform::Canvas& dc, const Sky& sky) const
{
    const double strength = std::clamp(cloudsUntil - cameraY / skyChangeHeight, 0.0, 1.0);
    if (strength <= 0) return;
    const Color color = blendColor(sky.bottom, white, std::min(0.6 * strength, 1.0));
    for (int i = 0; i < cloudCount; ++i) {
        const double cy = 460 - cloudSpacing * i + cloudParallax * cameraY;
        if (cy < -60 || cy > canvasHeight + 60) continue;
        // Three drift speeds: 8, 12 and 16 px/s.
        const double cx = std::fmod((8 + 4 * (i % 3)) * clock + 173 * i, cloudSpan) + cloudSpanLeft;
        gamecore::fillEllipse(dc, toPixel(cx), toPixel(cy), toPixel(cx + 90), toPixel(cy + 30), color);
        gamecore::fillEllipse(dc, toPixel(cx + 25), toPixel(cy - 14), toPixel(cx + 75), toPixel(cy + 22), color);
    }
}

void Talvoro::drawGround(platform::Canvas& dc) const
{
    const int gy = toPixel(cameraY + groundY);
    if (gy >= canvasHeight) return;
    dc.fillRect(0, gy, canvasWidth, canvasHeight, groundColor);
    dc.fillRect(0, gy, canvasWidth, gy + grassDepth, grassColor);
}

// Only the levels in the window are drawn, so a tall tower costs no more than a short one, and
// none that the banner will cover.
void Talvoro::drawTower(platform::Canvas& dc, gamecore::PanelRows banner) const
{
    for (std::size_t i = 0; i < tower.size(); ++i) {
        const double sy = levelTop(i) + cameraY;
        if (sy > canvasHeight || sy + blockHeight < 0) continue;
        const platform::Rect box = blockBox(tower[i].x, sy, tower[i].width);
        if (box.top >= banner.top && box.bottom <= banner.bottom) continue;
        drawBlock(dc, tower[i].x, sy, tower[i].width, tower[i].color);
    }
}

// Starts 6 px outside the top block in white and spreads to 16 px while it fades into the sky.
// It stays round the last placed block even when the next drop missed.
void Talvoro::drawPerfectOutline(platform::Canvas& dc, const Sky& sky) const
{
    if (perfectFlash <= 0 || tower.empty()) return;
    const Block& top = tower.back();
    const double ty = levelTop(tower.size() - 1) + cameraY;
    const int pad = toPixel(6 + 10 * (1 - perfectFlash));
    dc.frameRect(toPixel(top.x) - pad, toPixel(ty) - pad, toPixel(top.x + top.width) + pad,
                 toPixel(ty + blockHeight) + pad, outlinePenWidth, blendColor(sky.bottom, white, perfectFlash));
}

// Not culled: update removes the pieces once they are below the window.
void Talvoro::drawPieces(platform::Canvas& dc) const
{
    for (const FallingPiece& piece : pieces) drawBlock(dc, piece.x, piece.y + cameraY, piece.width, piece.color);
}

// Each text melts into the sky over its life.
void Talvoro::drawFloatTexts(platform::Canvas& dc, const Sky& sky) const
{
    for (const FloatText& text : floatTexts) {
        const int x = toPixel(text.x);
        const int y = toPixel(text.y + cameraY);
        gamecore::drawTextBox(dc, text.text, x - 150, y - 20, x + 150, y + 20, *gamecore::fontMedium,
                              blendColor(text.color, sky.top, text.age / floatLife),
                              platform::textCenter | platform::textVCenter);
    }
}

// The score with a 2 px drop shadow (not on the title screen), the best before this game, and
// the streak while a game runs.
void Talvoro::drawDisplay(platform::Canvas& dc) const
{
    using namespace platform;
    if (state != StackState::Title) {
        const std::string text = gamecore::decimal(score);
        gamecore::drawTextBox(dc, text, 2, 26, 482, 92, *gamecore::fontTitle, black, textCenter | textVCenter);
        gamecore::drawTextBox(dc, text, 0, 24, 480, 90, *gamecore::fontTitle, white, textCenter | textVCenter);
    }
    gamecore::drawTextBox(dc, "BEST " + gamecore::decimal(best), 0, 8, 468, 30, *gamecore::fontSmall, white,
                          textRight | textTop);
    if (state == StackState::Playing && streak >= 2) {
        gamecore::drawTextBox(dc, "PERFECT ×" + gamecore::decimal(streak), 0, 92, 480, 116, *gamecore::fontSmall,
                              streakColor, textCenter | textTop);
    }
}

void Talvoro::drawPanel(platform::Canvas& dc) const
{
    const gamecore::OverlayColors colors{rgb(25, 30, 60), rgb(120, 130, 180), rgb(235, 238, 250), rgb(160, 166, 195)};
    switch (state) {
    case StackState::Title:
        gamecore::drawOverlayPanel(dc, "TALVORO", "Space / クリックでブロックを落とす",
                                   "はみ出した部分は切り落とされる。ぴったり重ねて高く積もう！", colors);
        break;
    case StackState::Paused:
        gamecore::drawOverlayPanel(dc, "PAUSE", "P キーで再開", "", colors);
        break;
    case StackState::GameOver: {
        // The levels placed on the base.
        const std::string summary = "高さ " + gamecore::decimal(static_cast<long long>(tower.size()) - 1) +
                                    " 段   スコア " + gamecore::decimal(score) + (newBest ? "   NEW BEST!" : "");
        gamecore::drawOverlayPanel(dc, "GAME OVER", summary, "Space / クリックでもう一度", colors);
        break;
    }
    case StackState::Playing:
        break;
    }
}

// The shading is painted as three bands that do not overlap, the same pixels as a dark block
// with the body and the highlight laid over it.
void Talvoro::drawBlock(platform::Canvas& dc, double x, double y, double width, Color color) const
{
    const auto [left, top, right, bottom] = blockBox(x, y, width);
    if (right <= left) return;
    dc.fillRect(left, bottom - blockBandDepth, right, bottom, blendColor(color, black, 0.25));
    dc.fillRect(left, top + blockHighlightDepth, right, bottom - blockBandDepth, color);
    dc.fillRect(left, top, right, top + blockHighlightDepth, blendColor(color, white, 0.45));
    const Color window = blendColor(color, windowTint, 0.45);
    for (int x0 = left + 8; x0 + windowWidth < right - 4; x0 += windowPitch) {
        dc.fillRect(x0, top + 9, x0 + windowWidth, top + 16, window);
    }
}

}  // namespace
