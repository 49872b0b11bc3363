// Trundik's picture: the arena and its walls, the tanks and shells, the HUD, the key help and the
// banners, painted from scratch on every frame.
#include "games/trundik/trundik_drawing.h"

#include <array>
#include <cmath>
#include <string>

#include "framework/decimal.h"
#include "framework/drawing.h"
#include "framework/shared_fonts.h"
#include "games/trundik/trundik_arena.h"
#include "games/trundik/trundik_game.h"

namespace trundik {

namespace {

using gamecore::blendColor;
using gamecore::toPixel;
using platform::rgb;

constexpr Color white = rgb(255, 255, 255);
constexpr Color black = rgb(0, 0, 0);

constexpr int wallEdge = 2;     // px of the accent round every wall
constexpr int treadDepth = 4;   // px of the hull's dark rim
constexpr double turretRadius = 8;
constexpr double barrelHalfWidth = 3;
constexpr Color wreckColor = rgb(70, 70, 66);

constexpr gamecore::OverlayColors panelColors{rgb(16, 30, 20), rgb(150, 200, 120), rgb(232, 245, 226),
                                              rgb(165, 190, 160)};

// The banner's rows while one shows, else an empty range: under it nothing need be painted.
gamecore::PanelRows bannerRows(Phase phase)
{
    // The empty range {0, 0} needs no special case in the callers: its bottom is not below any row
    // of the arena, so the tests there find no overlap and paint in full.
    if (phase == Phase::playing) return {0, 0};
    // The flag is false for the pause alone. These rows have to be the ones drawPanel covers in
    // the same phase, because drawArena leaves them unpainted.
    return gamecore::overlayPanelRows(canvasHeight, phase != Phase::paused);
}

// Paints colour over the rows [top, bottom) of x from left to right, except those of skipped.
void fillOutside(platform::Canvas& dc, int left, int top, int right, int bottom, gamecore::PanelRows skipped,
                 Color color)
{
    // Both ranges are half-open, so ones that merely touch do not overlap and the rectangle is
    // painted whole.
    if (skipped.bottom <= top || skipped.top >= bottom) {
        dc.fillRect(left, top, right, bottom, color);
        return;
    }
    // Here the skipped rows are taken to lie within [top, bottom). Rows 50 to 580 with 200 to 400
    // skipped, for example, become the two fills 50 to 200 and 400 to 580.
    dc.fillRect(left, top, right, skipped.top, color);
    dc.fillRect(left, skipped.bottom, right, bottom, color);
}

// Starting from a std::string makes each + a concatenation. Against the computer at 5 points to 3
// the line reads "P1  5 - 3  CPU".
std::string matchLine(const Trundik& game)
{
    return std::string(tankName(game.mode, 0)) + "  " + gamecore::decimal(game.tanks[0].points) + " - " +
           gamecore::decimal(game.tanks[1].points) + "  " + tankName(game.mode, 1);
}

// Meaningful only once the match is over, since winner() names the second tank whenever the first
// is short of winningPoints.
std::string winnerTitle(const Trundik& game)
{
    if (game.mode == Mode::onePlayer) return game.winner() == 0 ? "YOU WIN" : "CPU WINS";
    return std::string(tankName(game.mode, game.winner())) + " WINS";
}

}  // namespace

// The hull is an upright box whatever the heading; only the barrel turns. The parts are laid over
// one another, so their order matters: hull, barrel, then turret.
void drawTank(platform::Canvas& dc, const Tank& tank, Color color, bool wrecked)
{
    const Color body = wrecked ? wreckColor : color;
    const Box hull = hullOf(tank.centre);
    const int left = toPixel(hull.left);
    const int top = toPixel(hull.top);
    const int right = toPixel(hull.right);
    const int bottom = toPixel(hull.bottom);
    // The whole hull is filled dark first, and the inset fill after it leaves treadDepth px of
    // that showing as the rim.
    dc.fillRect(left, top, right, bottom, blendColor(body, black, 0.55));
    dc.fillRect(left + treadDepth, top + treadDepth, right - treadDepth, bottom - treadDepth, body);

    const double c = std::cos(tank.heading);
    const double s = std::sin(tank.heading);
    // Turns a point given along and across the barrel by the heading and moves it to the tank's
    // centre. Heading 0 points right; as y grows downwards, a quarter turn (c = 0, s = 1) takes
    // at(10, 0) to 10 px below the centre.
    const auto at = [&](double along, double across) {
        return platform::Point{toPixel(tank.centre.x + along * c - across * s),
                               toPixel(tank.centre.y + along * s + across * c)};
    };
    // The corners go round the rectangle in order, as a polygon needs. The barrel starts at the
    // tank's centre, so the turret disc painted next hides its root.
    const std::array<platform::Point, 4> barrel{at(0, -barrelHalfWidth), at(barrelLength, -barrelHalfWidth),
                                                at(barrelLength, barrelHalfWidth), at(0, barrelHalfWidth)};
    const Color light = blendColor(body, white, 0.35);
    dc.fillPolygon(barrel, light);
    gamecore::fillDisc(dc, tank.centre.x, tank.centre.y, turretRadius, light);
    gamecore::fillDisc(dc, tank.centre.x, tank.centre.y, turretRadius - 3, blendColor(body, black, 0.2));
}

void drawShell(platform::Canvas& dc, const Shell& shell, Color color)
{
    gamecore::fillDisc(dc, shell.position.x, shell.position.y, shellRadius, blendColor(color, white, 0.5));
}

// Nothing clears the canvas first: drawArena covers all of it but the banner's rows, and drawPanel
// fills those last, over whatever the steps between painted there.
void Trundik::draw(platform::Canvas& dc)
{
    drawArena(dc);
    drawTanksAndShells(dc);
    drawHud(dc);
    drawPanel(dc);
}

// The backdrop round the arena, the floor with its grid, and the walls inside (none on the
// title, where the choice of players lies on the floor); nothing under a banner, which covers
// its rows whole.
void Trundik::drawArena(platform::Canvas& dc) const
{
    const gamecore::PanelRows banner = bannerRows(phase);
    const int left = toPixel(arenaLeft);
    const int top = toPixel(arenaTop);
    const int right = toPixel(arenaRight);
    const int bottom = toPixel(arenaBottom);
    // Four strips surround the arena without overlapping: the top and bottom ones span the canvas,
    // the side ones only the arena's height.
    dc.fillRect(0, 0, canvasWidth, top, backdropColor);
    fillOutside(dc, 0, top, left, bottom, banner, backdropColor);
    fillOutside(dc, right, top, canvasWidth, bottom, banner, backdropColor);
    dc.fillRect(0, bottom, canvasWidth, canvasHeight, backdropColor);
    fillOutside(dc, left, top, right, bottom, banner, floorColor);
    // Lines start one step in, so none lies on the arena's own edge. With left at 20, say, they
    // fall at x = 60, 100 and so on.
    for (int x = left + floorGrid; x < right; x += floorGrid) fillOutside(dc, x, top, x + 1, bottom, banner, floorLineColor);
    for (int y = top + floorGrid; y < bottom; y += floorGrid) {
        // A line one pixel high is either wholly under the banner or wholly clear of it, so it
        // needs no splitting.
        if (y < banner.top || y >= banner.bottom) dc.fillRect(left, y, right, y + 1, floorLineColor);
    }

    if (phase == Phase::title) return;
    const std::span<const Box> all = walls();
    // Relies on walls() listing the outer walls first; those are skipped, and the frame below
    // marks the arena's border instead. Inner walls are not cut at the banner, since the panel is
    // painted over them later.
    for (const Box& box : all.subspan(outerWallCount)) {
        const int l = toPixel(box.left);
        const int t = toPixel(box.top);
        const int r = toPixel(box.right);
        const int b = toPixel(box.bottom);
        dc.fillRect(l, t, r, b, wallEdgeColor);
        dc.fillRect(l + wallEdge, t + wallEdge, r - wallEdge, b - wallEdge, wallColor);
    }
    dc.frameRect(left - wallEdge, top - wallEdge, right + wallEdge, bottom + wallEdge, wallEdge, wallEdgeColor);
}

// The hit tank blinks between its colour and the wreck's until the next round.
void Trundik::drawTanksAndShells(platform::Canvas& dc) const
{
    if (phase == Phase::title) return;
    constexpr double blinkRate = 6;  // per second
    for (int i = 0; i < 2; ++i) {
        // The state flips blinkRate times a second, so a full blink takes a third of a second: at
        // clock 10.0 the product 60 leaves 0, wrecked; at 10.25, 61.5 leaves 1.5, its own colour.
        // With no tank hit, hitTank is -1 and matches neither.
        const bool wrecked = i == hitTank && std::fmod(clock * blinkRate, 2.0) < 1.0;
        drawTank(dc, tanks[static_cast<std::size_t>(i)], tankColors[i], wrecked);
    }
    for (const Shell& shell : shells) drawShell(dc, shell, tankColors[shell.owner]);
}

// Each side's name and points in its colour, the round in the middle, and under the arena the
// keys of the mode being played.
void Trundik::drawHud(platform::Canvas& dc) const
{
    using namespace platform;
    if (phase == Phase::title) return;
    for (int i = 0; i < 2; ++i) {
        const std::string text = std::string(tankName(mode, i)) + "  " + gamecore::decimal(tanks[static_cast<std::size_t>(i)].points);
        // Both texts share one box, and the alignment alone sends them to opposite ends.
        gamecore::drawTextBox(dc, text, 24, 8, 776, 44, *gamecore::fontLarge, tankColors[i],
                              (i == 0 ? textLeft : textRight) | textVCenter);
    }
    // tankHit counts a round as soon as it is decided, so adding 1 during the pause after it would
    // show the next number early. In the third round roundsPlayed is 2 and 3 is shown; after the
    // hit it is 3 and still 3 is shown. At the match's end roundOverFor has run out, hence the
    // separate test of the phase.
    const int round = roundsPlayed + (roundOverFor > 0 || phase == Phase::matchOver ? 0 : 1);
    gamecore::drawTextBox(dc, "ROUND " + gamecore::decimal(round) + "   FIRST TO " + gamecore::decimal(winningPoints), 0,
                          8, canvasWidth, 44, *gamecore::fontSmall, helpColor, textCenter | textVCenter);
    const char* help = mode == Mode::onePlayer
                           ? "W S / ↑ ↓ 前進・後退   A D / ← → 旋回   Space / Enter 発射   P 一時停止   R やり直し"
                           : "P1: W S A D + Space   P2: ↑ ↓ ← → + Enter   P 一時停止   R やり直し";
    gamecore::drawTextBox(dc, help, 0, 581, canvasWidth, 600, *gamecore::fontSmall, helpColor,
                          textCenter | textVCenter);
    if (phase == Phase::playing && roundOverFor > 0) {
        // tankHit sets hitTank together with roundOverFor, so it is 0 or 1 here and the
        // subtraction gives the other tank.
        const int scorer = 1 - hitTank;
        const std::string text = std::string(tankName(mode, scorer)) + " +1";
        dc.fillRect(300, 290, 500, 340, backdropColor);
        dc.frameRect(300, 290, 500, 340, wallEdge, tankColors[scorer]);
        gamecore::drawTextBox(dc, text, 300, 290, 500, 340, *gamecore::fontLarge, tankColors[scorer],
                              textCenter | textVCenter);
    }
}

void Trundik::drawPanel(platform::Canvas& dc) const
{
    using namespace platform;
    switch (phase) {
    case Phase::title: {
        gamecore::drawOverlayPanel(dc, "TRUNDIK", "← → で 1P / 2P を選び、Enter / Space でスタート",
                                   "跳ね返る弾で相手の戦車を撃て！先に 5 点取った方の勝ち", panelColors);
        for (const Mode choice : {Mode::onePlayer, Mode::twoPlayers}) {
            // onClick tests the same modeBox, so the painted box and the clickable one cannot
            // drift apart.
            const Rect box = modeBox(choice);
            const bool chosen = choice == mode;
            if (chosen) {
                // The chosen box is filled in the edge colour, and its label below switches to the
                // panel colour to stay readable on it.
                dc.fillRect(box.left, box.top, box.right, box.bottom, panelColors.edge);
            } else {
                dc.frameRect(box.left, box.top, box.right, box.bottom, wallEdge, panelColors.edge);
            }
            gamecore::drawTextBox(dc, choice == Mode::onePlayer ? "1P" : "2P", box.left, box.top, box.right,
                                  box.bottom, *gamecore::fontMedium, chosen ? panelColors.panel : panelColors.edge,
                                  textCenter | textVCenter);
        }
        gamecore::drawTextBox(dc, mode == Mode::onePlayer ? "コンピューターと対戦" : "2 人で対戦（キーボード 2 つに分けて、またはゲームパッド 2 台）",
                              0, 450, canvasWidth, 474, *gamecore::fontSmall, panelColors.detailText,
                              textCenter | textVCenter);
        break;
    }
    case Phase::paused:
        gamecore::drawOverlayPanel(dc, "PAUSE", "P / Esc で再開", "", panelColors);
        break;
    case Phase::matchOver:
        gamecore::drawOverlayPanel(dc, winnerTitle(*this), matchLine(*this),
                                   "Enter / Space でもう一度   Esc でタイトルへ", panelColors);
        break;
    case Phase::playing:
        break;
    }
}

}  // namespace trundik
