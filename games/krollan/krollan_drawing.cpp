// Krollan's picture: the night sky, the planet and its turret, the meteors, the shots and their
// flashes, the display and the banners, painted from scratch on every frame from the game
// state, which it never changes.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "framework/decimal.h"
#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/krollan/krollan_drawing.h"
#include "games/krollan/krollan_game.h"
#include "games/krollan/krollan_rules.h"

namespace krollan {

namespace {

using gamecore::blendColor;
using gamecore::fillDisc;
using gamecore::toPixel;

// The lit side of the planet is a disc shifted towards the upper left inside the night side.
constexpr double litShift = 6;
constexpr double litRadius = planetRadius - litShift;
constexpr double flashRim = 5;  // px of red round the planet as a hit lands

constexpr double turretBaseRadius = 9;
constexpr double barrelHalfWidth = 4;

// Two craters on each meteor, placed by its look: each at an angle and a distance from the
// centre, with a radius, the last two as shares of the meteor's.
struct Crater {
    double degrees;
    double distance;
    double radius;
};
constexpr std::array<std::array<Crater, 2>, 4> craterLooks{{
    {{{40, 0.45, 0.28}, {200, 0.35, 0.2}}},
    {{{130, 0.4, 0.3}, {300, 0.45, 0.18}}},
    {{{220, 0.42, 0.25}, {20, 0.3, 0.22}}},
    {{{310, 0.38, 0.3}, {110, 0.48, 0.16}}},
}};

void drawBox(platform::Canvas& dc, const std::string& text, const platform::Rect& box, const platform::Font& font,
             Color color, platform::TextFormat format)
{
    gamecore::drawTextBox(dc, text, box.left, box.top, box.right, box.bottom, font, color, format);
}

}  // namespace

void Krollan::draw(platform::Canvas& dc)
{
    drawSky(dc);
    drawBursts(dc);
    drawPlanet(dc);
    drawMeteors(dc);
    drawShots(dc);
    drawDisplay(dc);
    drawPanel(dc);
}

// The stars lie where a fixed scatter puts them, in four strengths. They hold still: a star that
// twinkled would make the screen change all over on every frame, and cost every frame's
// present as much as a full one.
void Krollan::drawSky(platform::Canvas& dc) const
{
    dc.fillRect(0, 0, canvasWidth, canvasHeight, skyColor);
    for (int k = 0; k < starCount; ++k) {
        const int x = (37 + 263 * k) % canvasWidth;
        const int y = (71 + 157 * k + (k * k) % 97) % canvasHeight;
        const Color color = blendColor(skyColor, starColor, 0.45 + 0.3 * (k % 4) / 3);
        const int size = k % 7 == 0 ? 2 : 1;
        dc.fillRect(x, y, x + size, y + size, color);
    }
}

void Krollan::drawPlanet(platform::Canvas& dc) const
{
    const double cx = planetCentre.x;
    const double cy = planetCentre.y;
    if (planetFlash > 0) fillDisc(dc, cx, cy, planetRadius + flashRim, blendColor(skyColor, hitFlashColor, planetFlash / planetFlashTime));
    fillDisc(dc, cx, cy, planetRadius, planetShadeColor);
    fillDisc(dc, cx - litShift, cy - litShift, litRadius, accentColor);
    fillDisc(dc, cx - 22, cy - 20, 9, planetLightColor);
    fillDisc(dc, cx + 14, cy + 12, 12, blendColor(accentColor, planetShadeColor, 0.5));

    // The barrel from inside the surface out to the muzzle, then the dome over its foot.
    const Vec2 along = unitVector(direction);
    const Vec2 across{-along.y * barrelHalfWidth, along.x * barrelHalfWidth};
    const Vec2 foot = movedBy(planetCentre, along, planetRadius - 2);
    const Vec2 muzzle = movedBy(planetCentre, along, muzzleDistance);
    const platform::Point barrel[] = {
        {toPixel(foot.x + across.x), toPixel(foot.y + across.y)},
        {toPixel(muzzle.x + across.x), toPixel(muzzle.y + across.y)},
        {toPixel(muzzle.x - across.x), toPixel(muzzle.y - across.y)},
        {toPixel(foot.x - across.x), toPixel(foot.y - across.y)},
    };
    dc.fillPolygon(barrel, turretColor);
    const Vec2 base = movedBy(planetCentre, along, planetRadius);
    fillDisc(dc, base.x, base.y, turretBaseRadius, turretColor);
}

void Krollan::drawMeteors(platform::Canvas& dc) const
{
    for (const Meteor& meteor : meteors) {
        const double r = kindOf(meteor.size).radius;
        fillDisc(dc, meteor.position.x, meteor.position.y, r, rockColor);
        for (const Crater& crater : craterLooks[static_cast<std::size_t>(meteor.look) % craterLooks.size()]) {
            const Vec2 at = movedBy(meteor.position, unitVector(crater.degrees), crater.distance * r);
            fillDisc(dc, at.x, at.y, crater.radius * r, craterColor);
        }
    }
}

void Krollan::drawShots(platform::Canvas& dc) const
{
    for (const Shot& shot : shots) fillDisc(dc, shot.position.x, shot.position.y, shotRadius, shotColor);
}

// A flash lies behind everything else, so that the halves of a split meteor fly out over it.
void Krollan::drawBursts(platform::Canvas& dc) const
{
    for (const Burst& burst : bursts) {
        const double t = burst.age / burstLife;
        const Color color = blendColor(burstColor, skyColor, t);
        fillDisc(dc, burst.position.x, burst.position.y, burst.radius * burstCore * (1 - t), color);
        const double reach = burst.radius * (sparkStart + (sparkEnd - sparkStart) * t);
        for (int k = 0; k < burstSparks; ++k) {
            const Vec2 at = movedBy(burst.position, unitVector((k + 0.5) * 360.0 / burstSparks), reach);
            fillDisc(dc, at.x, at.y, sparkRadius, color);
        }
    }
}

// The four figures along the top (the title screen shows the best alone), "WAVE n" as a wave
// begins, and the keys along the bottom during a run.
void Krollan::drawDisplay(platform::Canvas& dc) const
{
    using namespace platform;
    drawBox(dc, "BEST", bestLabelBox, *gamecore::fontSmall, labelColor, textRight | textTop);
    drawBox(dc, gamecore::decimal(best), bestValueBox, *gamecore::fontMedium, valueColor, textRight | textVCenter);
    if (state == State::title) return;
    drawBox(dc, "SCORE", scoreLabelBox, *gamecore::fontSmall, labelColor, textLeft | textTop);
    drawBox(dc, gamecore::decimal(score), scoreValueBox, *gamecore::fontMedium, valueColor, textLeft | textVCenter);
    drawBox(dc, "WAVE", waveLabelBox, *gamecore::fontSmall, labelColor, textLeft | textTop);
    drawBox(dc, gamecore::decimal(wave), waveValueBox, *gamecore::fontMedium, valueColor, textLeft | textVCenter);
    drawBox(dc, "SHIELD", shieldLabelBox, *gamecore::fontSmall, labelColor, textLeft | textTop);
    dc.frameRect(shieldBar.left, shieldBar.top, shieldBar.right, shieldBar.bottom, 1, shieldFrameColor);
    // Shield earned beyond the start fills the bar and no more.
    const int inner = shieldBar.right - shieldBar.left - 4;
    const int filled = inner * std::min(shield, startShield) / startShield;
    dc.fillRect(shieldBar.left + 2, shieldBar.top + 2, shieldBar.left + 2 + filled, shieldBar.bottom - 2,
                shield * 10 < startShield * 3 ? hitFlashColor : accentColor);
    drawBox(dc, gamecore::decimal(shield), shieldValueBox, *gamecore::fontSmall, valueColor, textLeft | textVCenter);
    if ((state == State::playing || state == State::paused) && waveClock < 0) {
        drawBox(dc, "WAVE " + gamecore::decimal(wave), waveBannerBox, *gamecore::fontLarge, accentColor,
                textCenter | textVCenter);
    }
    if (state == State::playing) {
        drawBox(dc, "← → / マウス：砲台    Space / Enter / クリック：発射    P 一時停止    R リスタート", helpBox,
                *gamecore::fontSmall, helpColor, textCenter | textVCenter);
    }
}

void Krollan::drawPanel(platform::Canvas& dc) const
{
    switch (state) {
    case State::title:
        gamecore::drawOverlayPanel(dc, "KROLLAN", "Enter / Space / クリックでスタート",
                                   "砲台を回して隕石を撃ち落とし、惑星を守ろう！", panelColors);
        break;
    case State::paused:
        gamecore::drawOverlayPanel(dc, "PAUSE", "P キーで再開", "", panelColors);
        break;
    case State::gameOver:
        gamecore::drawOverlayPanel(dc, "GAME OVER",
                                   "WAVE " + gamecore::decimal(wave) + "   スコア " + gamecore::decimal(score) +
                                       "   BEST " + gamecore::decimal(best) + (newBest ? "   NEW BEST!" : ""),
                                   "Enter / Space でもう一度", panelColors);
        break;
    case State::playing:
        break;
    }
}

}  // namespace krollan
