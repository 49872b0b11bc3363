// The fixed catalogue of the ten games the launcher offers, in card order.
#pragma once

#include <array>
#include <string_view>

#include "platform/color.h"

namespace {

using platform::rgb;

// One game of the menu. The id is at once the name of the game's program file beside the
// launcher and the stem of its score file.
struct CatalogEntry {
    std::string_view id;
    std::string_view title;        // in capitals, shown on the card
    std::string_view description;  // one Japanese line under the title
    platform::Color accent;
    bool hasScore;                 // false: the card shows the player count instead of a best
};

constexpr std::array<CatalogEntry, 10> catalog{{
    {"Brimbo", "BRIMBO", "ブロックを並べて消す落ちものパズル", rgb(255, 205, 70), true},
    {"Serpolin", "SERPOLIN", "エサを食べて伸びていくヘビ", rgb(110, 220, 110), true},
    {"Talvoro", "TALVORO", "タイミングよく積み上げて空を目指す", rgb(120, 190, 255), true},
    {"Zentrop", "ZENTROP", "重力反転でトゲをよけて走り続ける", rgb(160, 130, 255), true},
    {"Quelvane", "QUELVANE", "惑星から惑星へ軌道ジャンプ", rgb(90, 220, 220), true},
    {"Mirkolt", "MIRKOLT", "油が尽きる前に幽霊をかわして出口へ", rgb(255, 170, 70), true},
    {"Fizzarn", "FIZZARN", "1 クリックの爆発で泡を大連鎖", rgb(255, 120, 190), true},
    {"Dorvex", "DORVEX", "アイテムありのブロック崩し", rgb(240, 100, 110), true},
    {"Krollan", "KROLLAN", "砲台を回して隕石から惑星を守る", rgb(100, 160, 255), true},
    {"Trundik", "TRUNDIK", "跳ね返る弾の戦車バトル（2 人対戦可）", rgb(150, 200, 120), false},
}};

}  // namespace
