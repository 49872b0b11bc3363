// Quelvane's picture, layer over layer: sky, far stars, rings, planets, stars to take, ship,
// numbers, key help, banner.
#include "games/quelvane/quelvane_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "framework/decimal.h"
#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/quelvane/quelvane_rules.h"

namespace quelvane {

namespace {

using gamecore::blendColor;
using gamecore::toPixel;
using platform::rgb;

constexpr Color white = rgb(255, 255, 255);
constexpr Color labelColor = rgb(130, 170, 185);
constexpr Color numberColor = rgb(230, 250, 250);
constexpr Color helpColor = rgb(90, 130, 150);
constexpr Color farStarColor = rgb(70, 90, 130);
constexpr double highlightShare = 0.35;  // of the planet's colour towards white

// The far stars: a fixed scatter that slides down at a fifth of the camera's pace and wraps.
constexpr int farStarCount = 70;
constexpr double farStarParallax = 0.2;

// A star's sparkle: the thin cross's arms and the thick one's, in px from its centre.
constexpr int starArm = 8;
constexpr int starCore = 3;

// The ship: a dart shipLength px long, shipWidth wide, pointing the way it goes.
constexpr double shipLength = 14;
constexpr double shipWidth = 10;

constexpr platform::TextFormat centred = platform::textCenter | platform::textVCenter;

// What a planet or a ring needs to come into view: its reach beyond the centre.
bool onScreen(double screenY, double reach) { return screenY + reach >= 0 && screenY - reach < canvasHeight; }

// How the run ended, in the game-over banner's last line.
const char* endingText(Ending ending)
{
    switch (ending) {
    case Ending::side: return "横へ飛び出した";
    case Ending::top: return "上へ飛び去った";
    case Ending::bottom: return "下へ落ちた";
    case Ending::none: break;
    }
    return "";
}

gamecore::PanelRows bannerRows(const Quelvane& game)
{
    if (game.state == QuelvaneState::Playing) return {0, 0};
    return gamecore::overlayPanelRows(canvasHeight, game.state != QuelvaneState::Paused);
}

void drawSky(platform::Canvas& dc, gamecore::PanelRows banner)
{
    gamecore::fillBands(dc, skyTopColor, skyBottomColor, skyBands, {0, 0, canvasWidth, canvasHeight}, banner);
}

void drawFarStars(platform::Canvas& dc, const Quelvane& game)
{
    const long long shift = static_cast<long long>(-farStarParallax * game.cameraY);
    for (int k = 0; k < farStarCount; ++k) {
        const int x = (37 + 131 * k) % canvasWidth;
        const int y = static_cast<int>(((223 * k + shift) % canvasHeight + canvasHeight) % canvasHeight);
        dc.fillRect(x, y, x + 2, y + 2, farStarColor);
    }
}

// Where the dots of a ring of radius 1 lie, worked out once: a frame has hundreds of dots.
const std::array<Vec2, ringDots>& unitRing()
{
    static const std::array<Vec2, ringDots> dots = [] {
        std::array<Vec2, ringDots> points;
        for (int i = 0; i < ringDots; ++i) {
            const double angle = 2 * std::numbers::pi * i / ringDots;
            points[static_cast<std::size_t>(i)] = {std::cos(angle), std::sin(angle)};
        }
        return points;
    }();
    return dots;
}

void drawRing(platform::Canvas& dc, Vec2 centre, double ring, Color color)
{
    for (const Vec2 unit : unitRing()) {
        const int x = toPixel(centre.x + ring * unit.x) - dotSize / 2;
        const int y = toPixel(centre.y + ring * unit.y) - dotSize / 2;
        dc.fillRect(x, y, x + dotSize, y + dotSize, color);
    }
}

void drawPlanets(platform::Canvas& dc, const Quelvane& game)
{
    for (const Planet& p : game.planets) {
        const Vec2 centre{p.centre.x, p.centre.y - game.cameraY};
        if (!onScreen(centre.y, p.ring() + dotSize)) continue;
        const bool held = game.ship.orbiting && game.ship.planet == p.number && game.state != QuelvaneState::Title;
        const bool circled = game.ship.orbiting && game.ship.planet == p.number;
        Color ring = idleRingColor;
        if (held) {
            ring = heldRingColor(game.ship.held, skyColor(std::clamp(toPixel(centre.y), 0, canvasHeight - 1)));
        } else if (circled) {
            ring = accentColor;
        }
        drawRing(dc, centre, p.ring(), ring);
        gamecore::fillDisc(dc, centre.x, centre.y, p.radius, p.color);
        // A lit cap towards the top left.
        gamecore::fillDisc(dc, centre.x - p.radius * 0.3, centre.y - p.radius * 0.3, p.radius * 0.45,
                           blendColor(p.color, white, highlightShare));
    }
}

// A star to take is a sparkle: a long thin cross over a short thick one.
void drawStars(platform::Canvas& dc, const Quelvane& game)
{
    for (const Star& star : game.stars) {
        const double sy = star.position.y - game.cameraY;
        if (star.taken || !onScreen(sy, starArm)) continue;
        const int x = toPixel(star.position.x);
        const int y = toPixel(sy);
        dc.fillRect(x - starArm, y, x + starArm + 1, y + 1, starColor);
        dc.fillRect(x, y - starArm, x + 1, y + starArm + 1, starColor);
        dc.fillRect(x - starCore, y - 1, x + starCore + 1, y + 2, starColor);
        dc.fillRect(x - 1, y - starCore, x + 2, y + starCore + 1, starColor);
    }
}

void drawShip(platform::Canvas& dc, const Quelvane& game)
{
    // The run's end takes the ship off the canvas: nothing to draw.
    if (game.state == QuelvaneState::GameOver) return;
    const Vec2 at = game.shipPosition();
    const Vec2 heading = game.ship.orbiting ? tangent(game.ship.angle, game.ship.direction)
                                            : (1 / throwSpeed) * game.ship.velocity;
    const Vec2 side{-heading.y, heading.x};
    const Vec2 centre{at.x, at.y - game.cameraY};
    const Vec2 nose = centre + (shipLength / 2) * heading;
    const Vec2 back = centre - (shipLength / 2) * heading;
    const auto point = [](Vec2 v) { return platform::Point{toPixel(v.x), toPixel(v.y)}; };
    const std::array<platform::Point, 4> corners{point(nose), point(back + (shipWidth / 2) * side),
                                                 point(centre - (shipLength / 4) * heading),
                                                 point(back - (shipWidth / 2) * side)};
    dc.fillPolygon(corners, shipColor);
}

void drawNumbers(platform::Canvas& dc, const Quelvane& game)
{
    using namespace platform;
    if (game.state != QuelvaneState::Title) {
        gamecore::drawTextBox(dc, "SCORE", 16, 10, 200, 28, *gamecore::fontSmall, labelColor, textLeft);
        gamecore::drawTextBox(dc, gamecore::decimal(game.score), 16, 26, 200, 56, *gamecore::fontMedium, numberColor,
                              textLeft);
    }
    gamecore::drawTextBox(dc, "BEST", 280, 10, 464, 28, *gamecore::fontSmall, labelColor, textRight);
    gamecore::drawTextBox(dc, gamecore::decimal(game.best), 280, 26, 464, 56, *gamecore::fontMedium, numberColor,
                          textRight);
    if (game.state == QuelvaneState::Playing || game.state == QuelvaneState::Paused) {
        gamecore::drawTextBox(dc, "Space / ↑ / クリック：ジャンプ    P 一時停止    R リスタート", 0, 694, canvasWidth, 716,
                              *gamecore::fontSmall, helpColor, textCenter);
    }
}

void drawPanel(platform::Canvas& dc, const Quelvane& game)
{
    const gamecore::OverlayColors colors{panelColor, accentColor, rgb(230, 250, 250), rgb(150, 190, 200)};
    switch (game.state) {
    case QuelvaneState::Title:
        gamecore::drawOverlayPanel(dc, "QUELVANE", "Space / Enter / クリックでスタート",
                                   "軌道から飛び出して、惑星から惑星へ渡り継ごう！", colors);
        break;
    case QuelvaneState::Paused: gamecore::drawOverlayPanel(dc, "PAUSE", "P キーで再開", "", colors); break;
    case QuelvaneState::GameOver: {
        const std::string summary = "スコア " + gamecore::decimal(game.score) + "   BEST " + gamecore::decimal(game.best) +
                                    (game.newBest ? "   NEW BEST!" : "");
        gamecore::drawOverlayPanel(dc, "GAME OVER", summary, std::string(endingText(game.ending)) + "   Space / クリックでもう一度",
                                   colors);
        break;
    }
    case QuelvaneState::Playing: break;
    }
}

}  // namespace

Color heldRingColor(double held, Color sky) { return blendColor(accentColor, sky, held / holdTime); }

Color skyColor(int y)
{
    const int band = y * skyBands / canvasHeight;
    return blendColor(skyTopColor, skyBottomColor, static_cast<double>(band) / (skyBands - 1));
}

void drawFrame(platform::Canvas& dc, const Quelvane& game)
{
    drawSky(dc, bannerRows(game));
    drawFarStars(dc, game);
    drawPlanets(dc, game);
    drawStars(dc, game);
    drawShip(dc, game);
    drawNumbers(dc, game);
    drawPanel(dc, game);
}

}  // namespace quelvane
