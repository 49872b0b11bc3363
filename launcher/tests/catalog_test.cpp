// The catalogue the menu is built from, entry by entry.
#include <gtest/gtest.h>

#include "launcher/catalog.h"

namespace {

TEST(CatalogTest, HoldsTheTenGamesInCardOrder)
{
    // An entry's position decides its card: index 3, Zentrop, lands in row 1, column 1. Other
    // tests and launch() address games by this index, so reordering the catalogue breaks them too.
    const CatalogEntry expected[] = {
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
    };
    // Ends the test on a size mismatch, because the loop below runs to the catalogue's size and
    // would read past expected if the catalogue were longer.
    ASSERT_EQ(catalog.size(), std::size(expected));
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(catalog[i].id, expected[i].id);
        EXPECT_EQ(catalog[i].title, expected[i].title);
        EXPECT_EQ(catalog[i].description, expected[i].description);
        EXPECT_EQ(catalog[i].accent, expected[i].accent);
        EXPECT_EQ(catalog[i].hasScore, expected[i].hasScore);
    }
    // The two spellings that are easy to get wrong: the half-width spaces and the full-width
    // parentheses, byte for byte.
    EXPECT_EQ(catalog[6].description.substr(0, 2), "1 ");
    // The literal is split before the 2 because a hex escape takes all the hex digits that follow
    // it: \x88 directly followed by 2 would be read as one escape, \x882.
    EXPECT_EQ(catalog[9].description,
              "\xE8\xB7\xB3\xE3\x81\xAD\xE8\xBF\x94\xE3\x82\x8B\xE5\xBC\xBE\xE3\x81\xAE"
              "\xE6\x88\xA6\xE8\xBB\x8A\xE3\x83\x90\xE3\x83\x88\xE3\x83\xAB\xEF\xBC\x88"
              "2 \xE4\xBA\xBA\xE5\xAF\xBE\xE6\x88\xA6\xE5\x8F\xAF\xEF\xBC\x89");
}

}  // namespace
