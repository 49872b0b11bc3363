// The launcher's game object: finds the games beside it, follows their best scores, starts
// them, and draws the menu of cards they are chosen from.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/decimal.h"
#include "framework/drawing.h"
#include "framework/game.h"
#include "framework/score_store.h"
#include "framework/shared_fonts.h"
#include "framework/shell.h"
#include "launcher/catalog.h"
#include "launcher/launcher_sounds.h"
#include "launcher/menu_layout.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "platform/window.h"

namespace {

// The games write their scores while the menu is open; reading them again this often makes a
// new best show on its card within about a second.
constexpr double refreshPeriod = 1.0;
// How long the status line explains why a card could not be started.
constexpr double statusDuration = 3.0;

class Launcher final : public gamecore::Game {
public:
    // The state is open to the program's own tests; nothing outside this program sees the class.
    std::array<bool, cardCount> available{};  // the program file was there at start-up
    std::array<int, cardCount> best{};        // 0 for none, and for an entry that keeps none
    int selected = 0;
    double clock = 0.0;                 // seconds since start-up; drives the outline's pulse
    double refreshTimer = refreshPeriod;
    double statusTimer = 0.0;           // the status message shows while this is above 0
    LauncherSounds sounds;

    // Constructed once by main before the window exists, so the first frame already knows
    // which games are there and their scores. folder is where the game programs lie, with a
    // trailing '/'; the launcher's own folder unless a test lays out one of its own.
    explicit Launcher(std::string folder = gamecore::programFolder()) : folder_(std::move(folder))
    {
        // Looked at this once only: a game installed later stays dimmed until the next start,
        // and one removed later is still offered and then fails silently.
        for (int index = 0; index < cardCount; ++index) {
            available[index] = platform::pathExists(programPath(index));
        }
        loadScores();
    }

    // Starts the game of card index beside the launcher, or explains on the status line that it
    // is not installed. Each call is a new process, even while the game already runs.
    void launch(int index)
    {
        if (!available[index]) {
            statusTimer = statusDuration;
            sounds.unavailable.play();
            return;
        }
        // A game that cannot be started after all leaves the menu as it was.
        if (platform::startProgram(programPath(index), folder_)) sounds.start.play();
    }

    // Selects card index, with a tick when the selection moves.
    void select(int index)
    {
        if (index == selected) return;
        selected = index;
        sounds.move.play();
    }

    // Enter and Space start the selected game; auto-repeats count as well, so a held arrow
    // keeps moving. The arrows wrap around the 2 x 5 grid.
    void onKeyDown(std::uint64_t key, bool repeat) override
    {
        static_cast<void>(repeat);
        int column = selected % cardColumns;
        int row = selected / cardColumns;
        switch (key) {
        case platform::keys::enter:
        case platform::keys::space:
            launch(selected);
            return;
        case platform::keys::escape:
            gamecore::postQuit(0);
            return;
        case platform::keys::left:
        case platform::keys::right:
            column = (column + 1) % cardColumns;
            break;
        case platform::keys::up:
            row = (row + cardRows - 1) % cardRows;
            break;
        case platform::keys::down:
            row = (row + 1) % cardRows;
            break;
        default:
            return;
        }
        select(row * cardColumns + column);
    }

    void onClick(int x, int y) override
    {
        const int index = cardAt(x, y);
        if (index != noCard) {
            select(index);
            launch(index);
        }
    }

    // Merely passing over a card selects it.
    void onMouseMove(int x, int y) override
    {
        const int index = cardAt(x, y);
        if (index != noCard) {
            select(index);
        }
    }

    void update(double dt) override
    {
        clock += dt;
        refreshTimer -= dt;
        if (refreshTimer <= 0.0) {
            loadScores();
            // Set rather than added: after a long frame the next read is a full period away.
            refreshTimer = refreshPeriod;
        }
        if (statusTimer > 0.0) {
            statusTimer -= dt;
        }
    }

    void draw(platform::Canvas& dc) override
    {
        using namespace platform;
        for (int band = 0; band < backgroundBands; ++band) {
            drawBackground(dc, canvasHeight * band / backgroundBands, canvasHeight * (band + 1) / backgroundBands,
                           gamecore::blendColor(menuColors::backgroundTop, menuColors::backgroundBottom,
                                                band / double(backgroundBands - 1)));
        }
        constexpr TextFormat centred = textCenter | textVCenter;
        gamecore::drawTextBox(dc, menuTexts::title, 2, 20, canvasWidth + 2, 72, *gamecore::fontTitle,
                              menuColors::titleShadow, centred);
        gamecore::drawTextBox(dc, menuTexts::title, 0, 18, canvasWidth, 70, *gamecore::fontTitle,
                              menuColors::title, centred);
        gamecore::drawTextBox(dc, menuTexts::subtitle, 0, 72, canvasWidth, 96, *gamecore::fontSmall,
                              menuColors::subtitle, centred);
        for (int index = 0; index < cardCount; ++index) {
            drawCard(dc, index);
        }
        const bool showStatus = statusTimer > 0.0;
        gamecore::drawTextBox(dc, showStatus ? menuTexts::cannotStart : menuTexts::help, 0, 560,
                              canvasWidth, 586, *gamecore::fontSmall,
                              showStatus ? menuColors::status : menuColors::help, centred);
    }

    void drawCard(platform::Canvas& dc, int index) const
    {
        using namespace platform;
        const CatalogEntry& entry = catalog[index];
        const Rect card = cardRect(index);
        const int x0 = cardOrigin(index);
        const bool isSelected = index == selected;
        const bool present = available[index];

        gamecore::fillRoundRect(dc, card.left, card.top, card.right, card.bottom, cardCorner,
                                isSelected ? menuColors::selectedCard : menuColors::otherCard);
        if (isSelected) {
            // The pulse follows the card's own accent even when the game is missing, so the
            // selection stays visible on a dimmed card.
            const double glow = (std::sin(clock * outlinePulseRate) * 0.5 + 0.5) * outlineGlowMax;
            dc.frameRect(card.left, card.top, card.right, card.bottom, outlineWidth,
                         gamecore::blendColor(entry.accent, menuColors::white, glow));
        }
        gamecore::fillRoundRect(dc, x0 + 34, card.top + 14, x0 + 42, card.bottom - 14,
                                accentBarCorner, present ? entry.accent : menuColors::unavailableBar);
        gamecore::drawTextBox(dc, entry.title, x0 + 54, card.top + 12, x0 + 264, card.top + 42,
                              *gamecore::fontMedium,
                              present ? menuColors::cardTitle : menuColors::cardTitleUnavailable,
                              textLeft | textTop);
        gamecore::drawTextBox(dc, entry.description, x0 + 54, card.top + 46, x0 + 362, card.top + 72,
                              *gamecore::fontSmall,
                              present ? menuColors::description : menuColors::descriptionUnavailable,
                              textLeft | textTop);
        gamecore::drawTextBox(dc, cardLabel(index), x0 + 234, card.top + 14, x0 + 360, card.top + 36,
                              *gamecore::fontSmall,
                              present ? menuColors::label : menuColors::labelUnavailable,
                              textRight | textTop);
    }

private:
    // Paints the background rows [top, bottom) in color, except where the cards drawn over them
    // later cover them whole: the rows between a card's rounded corners, from its left edge to
    // its right. That is most of the screen, painted twice for nothing every frame otherwise.
    static void drawBackground(platform::Canvas& dc, int top, int bottom, platform::Color color)
    {
        const platform::Rect left = cardRect(0);
        const platform::Rect right = cardRect(1);
        // A rounded rectangle fills its full width on all rows but corner / 2 at either end; the
        // card's own rectangle includes its right and bottom edges.
        constexpr int cornerRows = cardCorner / 2;
        for (int row = 0; row < cardRows && top < bottom; ++row) {
            const platform::Rect card = cardRect(row * cardColumns);
            const int coveredTop = std::clamp(card.top + cornerRows, top, bottom);
            const int coveredBottom = std::clamp(card.bottom + 1 - cornerRows, top, bottom);
            if (coveredTop >= coveredBottom) continue;
            dc.fillRect(0, top, canvasWidth, coveredTop, color);
            dc.fillRect(0, coveredTop, left.left, coveredBottom, color);
            dc.fillRect(left.right + 1, coveredTop, right.left, coveredBottom, color);
            dc.fillRect(right.right + 1, coveredTop, canvasWidth, coveredBottom, color);
            top = coveredBottom;
        }
        dc.fillRect(0, top, canvasWidth, bottom, color);
    }

    std::string programPath(int index) const
    {
        return folder_ + std::string(catalog[index].id) + platform::programFileSuffix;
    }

    void loadScores()
    {
        for (int index = 0; index < cardCount; ++index) {
            best[index] = catalog[index].hasScore ? gamecore::loadBest(catalog[index].id) : 0;
        }
    }

    std::string cardLabel(int index) const
    {
        if (!available[index]) {
            return std::string(menuTexts::notInstalled);
        }
        if (!catalog[index].hasScore) {
            return std::string(menuTexts::playerCount);
        }
        return std::string(menuTexts::bestPrefix) + gamecore::decimal(best[index]);
    }

    std::string folder_;
};

}  // namespace
