// Zentrop's picture: the sky, the corridor, the course, the square, the sparks, the display and
// the banners, painted from scratch on every frame from the game state, which it never changes.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "framework/decimal.h"
#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/zentrop/zentrop.h"

namespace {

using gamecore::blendColor;
using gamecore::toPixel;
using platform::rgb;

constexpr Color skyTopColor = rgb(10, 8, 28);
constexpr Color skyBottomColor = rgb(28, 12, 44);
constexpr int skyBandCount = 32;
constexpr Color farStarColor = rgb(20, 15, 40);
constexpr Color nearStarColor = rgb(200, 200, 255);
constexpr Color bandColor = rgb(16, 14, 36);
constexpr int surfaceLineWidth = 3;
constexpr int trackMarkLength = 18;
constexpr Color spikeColor = rgb(235, 60, 110);
constexpr int spikeOutlineWidth = 2;
constexpr double toothHeight = 12;
constexpr double toothTargetWidth = 14;
constexpr Color coinRimColor = rgb(200, 150, 30);
constexpr Color coinFaceColor = rgb(255, 215, 70);
constexpr Color shadeColor = rgb(20, 10, 40);  // what the trail and the sparks fade into
constexpr double trailSpacing = 6;
constexpr double trailRadius = 9;
constexpr Color eyeColor = rgb(20, 20, 40);

// The accent follows the clock (a slow wobble around cyan blue) and the distance run (a drift),
// at saturation 0.75 and full value, so every channel stays between 64 and 255.
Color Zentrop::accentColor() const
{
    return gamecore::hsvColor(std::sin(clock * 0.3) * 40 + 190 + distance * 0.004, 0.75, 1);
}

void Zentrop::draw(platform::Canvas& dc)
{
    const Color accent = accentColor();
    const int ceiling = static_cast<int>(ceilingSurface);
    const int floor = static_cast<int>(floorSurface);
    drawSky(dc);
    drawStars(dc);
    dc.fillRect(0, 0, canvasWidth, ceiling, bandColor);
    dc.fillRect(0, floor, canvasWidth, canvasHeight, bandColor);
    drawTrackMarks(dc, accent);
    dc.fillRect(0, ceiling - surfaceLineWidth, canvasWidth, ceiling, accent);
    dc.fillRect(0, floor, canvasWidth, floor + surfaceLineWidth, accent);
    drawSpikes(dc);
    drawCoins(dc);
    if (state == RunState::Playing || state == RunState::Paused) {
        drawTrail(dc, accent);
        drawPlayer(dc, accent);
    }
    drawParticles(dc);
    drawDisplay(dc);
    drawPanel(dc, accent);
}

// The bands cover the sky above the ceiling and below the floor, and a banner covers its rows
// whole, so only the rest of the corridor's sky is painted: the same pixels for about half the
// filling. Every state but Playing shows a banner, three lines high but when paused.
void Zentrop::drawSky(platform::Canvas& dc) const
{
    gamecore::PanelRows covered{0, 0};
    if (state != RunState::Playing) covered = gamecore::overlayPanelRows(canvasHeight, state != RunState::Paused);
    const platform::Rect corridor{0, static_cast<int>(ceilingSurface), canvasWidth, static_cast<int>(floorSurface)};
    gamecore::fillBands(dc, skyTopColor, skyBottomColor, skyBandCount, corridor, covered);
}

void Zentrop::drawStars(platform::Canvas& dc) const
{
    for (const Star& star : stars) {
        gamecore::fillDisc(dc, star.x, star.y, star.depth + 0.6, blendColor(farStarColor, nearStarColor, star.depth));
    }
}

void Zentrop::drawTrackMarks(platform::Canvas& dc, Color accent) const
{
    const Color mark = blendColor(accent, bandColor, 0.6);
    for (double x = -scrollPhase; x < canvasWidth; x += trackMarkPeriod) {
        const int left = toPixel(x);
        dc.fillRect(left, 70, left + trackMarkLength, 76, mark);
        dc.fillRect(left, 404, left + trackMarkLength, 410, mark);
    }
}

// A solid block on the spike's surface with a row of teeth on the side facing the corridor.
void Zentrop::drawSpikes(platform::Canvas& dc) const
{
    const Color blockColor = blendColor(spikeColor, rgb(0, 0, 0), 0.45);
    for (const Spike& spike : spikes) {
        const double tip = spike.onCeiling ? ceilingSurface + spike.height : floorSurface - spike.height;
        const double base = spike.onCeiling ? tip - toothHeight : tip + toothHeight;
        const double blockTop = spike.onCeiling ? ceilingSurface : base;
        const double blockBottom = spike.onCeiling ? base : floorSurface;
        const int left = toPixel(spike.x);
        const int right = toPixel(spike.x + spike.width);
        dc.fillRect(left, toPixel(blockTop), right, toPixel(blockBottom), blockColor);
        dc.frameRect(left, toPixel(blockTop), right, toPixel(blockBottom), spikeOutlineWidth, spikeColor);

        const long teeth = std::max(1L, std::lround(spike.width / toothTargetWidth));
        const double toothWidth = spike.width / static_cast<double>(teeth);
        for (long i = 0; i < teeth; ++i) {
            const double tx = spike.x + static_cast<double>(i) * toothWidth;
            const platform::Point corners[] = {{toPixel(tx), toPixel(base)},
                                               {toPixel(tx + toothWidth), toPixel(base)},
                                               {toPixel(tx + toothWidth * 0.5), toPixel(tip)}};
            dc.fillPolygon(corners, spikeColor);
        }
    }
}

// Each coin's width swings with its position and the clock, so the row seems to spin.
void Zentrop::drawCoins(platform::Canvas& dc) const
{
    for (const Coin& coin : coins) {
        const double w = std::abs(std::cos(coin.x * 0.02 + clock * 5)) * 7 + 3;
        gamecore::fillEllipse(dc, toPixel(coin.x - w), toPixel(coin.y - 10), toPixel(coin.x + w),
                              toPixel(coin.y + 10), coinRimColor);
        gamecore::fillEllipse(dc, toPixel(coin.x - w + 2), toPixel(coin.y - 8), toPixel(coin.x + w - 2),
                              toPixel(coin.y + 8), coinFaceColor);
    }
}

// Older points further left, smaller and darker; the newest lies under the square and is skipped.
void Zentrop::drawTrail(platform::Canvas& dc, Color accent) const
{
    const double count = static_cast<double>(trail.size());
    for (std::size_t i = 1; i < trail.size(); ++i) {
        const double t = static_cast<double>(i) / count;
        gamecore::fillDisc(dc, trail[i].x - trailSpacing * static_cast<double>(i), trail[i].y,
                           trailRadius * (1 - t), blendColor(accent, shadeColor, 0.3 + 0.6 * t));
    }
}

void Zentrop::drawPlayer(platform::Canvas& dc, Color color) const
{
    const double cx = playerCentreX;
    const double cy = playerY + playerSize / 2;
    const double cosT = std::cos(tilt);
    const double sinT = std::sin(tilt);
    const auto place = [&](double u, double v) {
        return platform::Point{toPixel(cx + u * cosT - v * sinT), toPixel(cy + u * sinT + v * cosT)};
    };
    const auto square = [&](double half) {
        return std::array<platform::Point, 4>{place(-half, -half), place(half, -half), place(half, half),
                                              place(-half, half)};
    };
    dc.fillPolygon(square(playerSize / 2), color);
    dc.fillPolygon(square(9), blendColor(color, rgb(255, 255, 255), 0.5));
    const platform::Point eye = place(5, -3);
    gamecore::fillDisc(dc, eye.x, eye.y, 3.5, eyeColor);
}

// Sparks keep their colour until half a second is left, then fade into the dark as they shrink.
void Zentrop::drawParticles(platform::Canvas& dc) const
{
    for (const Particle& p : particles) {
        const double k = std::clamp(std::min(1.0, 2 * p.life), 0.0, 1.0);
        gamecore::fillDisc(dc, p.x, p.y, 2 + 6 * p.life, blendColor(shadeColor, p.color, k));
    }
}

void Zentrop::drawDisplay(platform::Canvas& dc) const
{
    using namespace platform;
    struct Line {
        std::string text;
        const Font* font;
        Color color;
        Rect box;
        TextFormat format;
    };
    const Line lines[] = {
        {"SCORE", gamecore::fontSmall, rgb(170, 160, 210), {20, 10, 220, 28}, textLeft},
        {gamecore::decimal(runScore()), gamecore::fontMedium, rgb(240, 240, 255), {20, 26, 220, 56}, textLeft},
        {"COIN  " + gamecore::decimal(coinCount), gamecore::fontSmall, rgb(255, 215, 90), {240, 30, 400, 56}, textLeft},
        {"BEST " + gamecore::decimal(best), gamecore::fontSmall, rgb(170, 160, 210), {0, 30, 760, 56}, textRight},
        {"Space / クリック：重力反転    P 一時停止    R リスタート", gamecore::fontSmall, rgb(120, 110, 160),
         {0, 414, 780, 440}, textCenter},
    };
    for (const Line& line : lines) {
        gamecore::drawTextBox(dc, line.text, line.box.left, line.box.top, line.box.right, line.box.bottom,
                              *line.font, line.color, line.format);
    }
}

void Zentrop::drawPanel(platform::Canvas& dc, Color accent) const
{
    const gamecore::OverlayColors colors{rgb(24, 14, 46), accent, rgb(235, 238, 250), rgb(160, 166, 195)};
    switch (state) {
    case RunState::Title:
        gamecore::drawOverlayPanel(dc, "ZENTROP", "Space / クリックでスタート",
                                   "重力を反転させて、床と天井のトゲを避けよう", colors);
        break;
    case RunState::Paused:
        gamecore::drawOverlayPanel(dc, "PAUSE", "P キーで再開", "", colors);
        break;
    case RunState::Crashed: {
        const std::string summary = "スコア " + gamecore::decimal(runScore()) + "  （距離 " + gamecore::decimal(metres()) +
                                    "m / コイン " + gamecore::decimal(coinCount) + "）" + (newBest ? "   NEW BEST!" : "");
        gamecore::drawOverlayPanel(dc, "CRASH!", summary, "Space / クリックでもう一度", colors);
        break;
    }
    case RunState::Playing:
        break;
    }
}

}  // namespace
