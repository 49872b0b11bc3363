// Where the menu screen puts things and how it colours and words them.
#pragma once

#include <string_view>

#include "launcher/catalog.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace {

constexpr int canvasWidth = 760;
constexpr int canvasHeight = 600;

// The cards sit in two columns: catalogue index i is in column i mod 2 of row i div 2, so each
// row holds two consecutive entries.
constexpr int cardColumns = 2;
constexpr int cardRows = 5;
constexpr int cardCount = cardColumns * cardRows;
static_assert(cardCount == static_cast<int>(catalog.size()));

constexpr int cardColumnStep = 362;
constexpr int cardRowStep = 88;

// The offset every part of a card is measured from: 0 for the left column, 362 for the right.
constexpr int cardOrigin(int index) { return cardColumnStep * (index % cardColumns); }

// The card of index, for drawing and for hit-testing alike.
constexpr platform::Rect cardRect(int index)
{
    const int x0 = cardOrigin(index);
    const int top = 112 + cardRowStep * (index / cardColumns);
    return {x0 + 24, top, x0 + 374, top + 80};
}

constexpr int noCard = -1;

// The card under (x, y), or noCard. A card's right and bottom edges belong to the gap.
constexpr int cardAt(int x, int y)
{
    for (int index = 0; index < cardCount; ++index) {
        if (cardRect(index).contains(x, y)) {
            return index;
        }
    }
    return noCard;
}

namespace menuColors {
constexpr platform::Color backgroundTop = rgb(26, 30, 56);
constexpr platform::Color backgroundBottom = rgb(10, 11, 22);
constexpr platform::Color titleShadow = rgb(0, 0, 0);
constexpr platform::Color title = rgb(255, 214, 90);
constexpr platform::Color subtitle = rgb(170, 178, 210);
constexpr platform::Color selectedCard = rgb(48, 54, 92);
constexpr platform::Color otherCard = rgb(30, 34, 60);
constexpr platform::Color unavailableBar = rgb(90, 94, 115);
constexpr platform::Color cardTitle = rgb(240, 242, 252);
constexpr platform::Color cardTitleUnavailable = rgb(120, 124, 145);
constexpr platform::Color description = rgb(160, 168, 200);
constexpr platform::Color descriptionUnavailable = rgb(100, 104, 125);
constexpr platform::Color label = rgb(255, 214, 90);
constexpr platform::Color labelUnavailable = rgb(120, 124, 145);
constexpr platform::Color help = rgb(130, 138, 170);
constexpr platform::Color status = rgb(255, 210, 120);
constexpr platform::Color white = rgb(255, 255, 255);
}  // namespace menuColors

namespace menuTexts {
constexpr std::string_view title = "QUORBEL";
constexpr std::string_view subtitle = "遊びたいゲームを選んでください";
constexpr std::string_view help =
    "↑↓←→ / マウスで選択     Enter / クリックで起動     Esc で終了";
constexpr std::string_view bestPrefix = "BEST ";
constexpr std::string_view playerCount = "1P / 2P";
// A card whose program was not beside the launcher at start-up.
constexpr std::string_view notInstalled = "未インストール";
// Shown for a while after Enter or a click on such a card.
constexpr std::string_view cannotStart = "このゲームはインストールされていないため起動できません";
}  // namespace menuTexts

// The background is 32 bands from the top colour to the bottom one.
constexpr int backgroundBands = 32;

// The selected card's outline brightens towards white and back, up to this share of white,
// at this many radians per second.
constexpr double outlineGlowMax = 0.4;
constexpr double outlinePulseRate = 5.0;
constexpr int outlineWidth = 2;

constexpr int cardCorner = 14;
constexpr int accentBarCorner = 6;

}  // namespace
