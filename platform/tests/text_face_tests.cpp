// Which face a request gets, its line metrics, and glyphs for every text the programs show.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/tests/text_support.h"

namespace platform {
namespace {

using texttest::japaneseFamily;
using texttest::uiFamily;

struct FontRequest {
    int emHeight;
    int weight;
};

// Every font the programs create: the four shared ones and the snake game's banner.
const FontRequest programFonts[] = {
    {44, fontWeightBold}, {30, fontWeightBold}, {22, fontWeightBold},
    {14, fontWeightNormal}, {34, fontWeightBold},
};

class FaceChoice : public texttest::WithJapaneseFace<> {};

TEST_F(FaceChoice, TheUiFaceComesOutAsTheJapaneseFaceAtEverySizeAndWeight)
{
    for (const FontRequest& request : programFonts) {
        EXPECT_EQ(Font(uiFamily, request.emHeight, request.weight).familyName(), japaneseFamily)
            << request.emHeight << " px, weight " << request.weight;
    }
}

TEST_F(FaceChoice, AnInstalledFaceWithoutJapaneseGivesWayToTheJapaneseFace)
{
    // DejaVu Sans is installed with fontconfig itself and has no kana.
    EXPECT_EQ(Font("DejaVu Sans", 14, fontWeightNormal).familyName(), japaneseFamily);
}

TEST_F(FaceChoice, CharactersTheFaceLacksComeFromTheNextFaceThatHasThem)
{
#ifdef _WIN32
    GTEST_SKIP() << "the Windows programs carry their faces, cut to the characters they show";
#endif
    // The Japanese face has no Hebrew; a later face of the list (DejaVu Sans) does.
    const Font font(uiFamily, 22, fontWeightBold);
    ASSERT_TRUE(font.canRender("\u05D0"));
    EXPECT_GT(font.textWidth("\u05D0"), 0);

    // Drawn, it must not be the missing-glyph box that a code point no face has gets.
    auto drawn = [&font](const char* text) {
        Canvas canvas(40, 40);
        font.draw(canvas, text, {0, 0, 40, 40}, rgb(255, 255, 255), textLeft | textTop);
        return texttest::inkOf(canvas, rgb(0, 0, 0));
    };
    const texttest::Ink alef = drawn("\u05D0");
    const texttest::Ink missing = drawn("\U0010FFFD");
    EXPECT_GT(alef.pixels, 0);
    EXPECT_TRUE(alef.bounds != missing.bounds || alef.redSum != missing.redSum);
}

struct MetricsCase {
    int emHeight;
    int ascent;
    int descent;
};

void PrintTo(const MetricsCase& c, std::ostream* out) { *out << c.emHeight; }

class JapaneseFaceMetrics : public texttest::WithJapaneseFace<testing::TestWithParam<MetricsCase>> {};

// Noto Sans CJK JP has usWinAscent 1160 and usWinDescent 288 per 1000 units, while its hhea
// values are 880 and 120: these figures tell the two apart and catch a cell height taken from
// the em height.
TEST_P(JapaneseFaceMetrics, AreTheRoundedWindowsAscentAndDescent)
{
    const MetricsCase& expected = GetParam();
    for (int weight : {fontWeightNormal, fontWeightBold}) {
        const Font font(uiFamily, expected.emHeight, weight);
        EXPECT_EQ(font.ascent(), expected.ascent) << "weight " << weight;
        EXPECT_EQ(font.descent(), expected.descent) << "weight " << weight;
        EXPECT_EQ(font.cellHeight(), expected.ascent + expected.descent) << "weight " << weight;
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramSizes, JapaneseFaceMetrics,
                         testing::Values(MetricsCase{14, 16, 4}, MetricsCase{22, 26, 6},
                                         MetricsCase{30, 35, 9}, MetricsCase{34, 39, 10},
                                         MetricsCase{44, 51, 13}),
                         [](const auto& info) { return std::to_string(info.param.emHeight) + "px"; });

class TextWidth : public texttest::WithJapaneseFace<> {};

TEST_F(TextWidth, IsTheSumOfTheAdvances)
{
    // Kana are one em wide, so the width shows the em height was set as asked.
    for (const FontRequest& request : programFonts) {
        const Font font(uiFamily, request.emHeight, request.weight);
        EXPECT_EQ(font.textWidth("あいう"), 3 * request.emHeight) << request.emHeight << " px";
        EXPECT_EQ(font.textWidth(""), 0);
    }
}

TEST_F(TextWidth, MatchesWhereTheInkEnds)
{
    const Font font(uiFamily, 22, fontWeightBold);
    const std::string text = "ZENTROP 重力反転";
    const int width = font.textWidth(text);
    Canvas canvas(400, 60);
    font.draw(canvas, text, {10, 0, 400, 60}, rgb(255, 255, 255), textLeft | textTop);
    const Rect ink = texttest::inkOf(canvas, rgb(0, 0, 0)).bounds;
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 13);
    EXPECT_LE(ink.right, 10 + width + 1);
    EXPECT_GE(ink.right, 10 + width - 4);
}

// Every text the four programs show, and the characters their numbers are built from.
const std::vector<std::string> programTexts = {
    "0123456789-+/",
    "QUORBEL", "遊びたいゲームを選んでください",
    "↑↓←→ / マウスで選択     Enter / クリックで起動     Esc で終了",
    "BEST ", "1P / 2P",
    "BRIMBO", "ブロックを並べて消す落ちものパズル",
    "SERPOLIN", "エサを食べて伸びていくヘビ",
    "TALVORO", "タイミングよく積み上げて空を目指す",
    "ZENTROP", "重力反転でトゲをよけて走り続ける",
    "QUELVANE", "惑星から惑星へ軌道ジャンプ",
    "MIRKOLT", "油が尽きる前に幽霊をかわして出口へ",
    "FIZZARN", "1 クリックの爆発で泡を大連鎖",
    "DORVEX", "アイテムありのブロック崩し",
    "KROLLAN", "砲台を回して隕石から惑星を守る",
    "TRUNDIK", "跳ね返る弾の戦車バトル（2 人対戦可）",
    "SCORE", "COIN  ", "Space / クリック：重力反転    P 一時停止    R リスタート",
    "Space / クリックでスタート", "重力を反転させて、床と天井のトゲを避けよう",
    "PAUSE", "P キーで再開", "CRASH!", "Space / クリックでもう一度",
    "スコア 1250  （距離 40m / コイン 9）   NEW BEST!",
    "Space / クリックでブロックを落とす",
    "はみ出した部分は切り落とされる。ぴったり重ねて高く積もう！",
    "GAME OVER", "高さ 12 段   スコア 3400   NEW BEST!", "PERFECT ×3", "PERFECT!",
    "LENGTH", "LEVEL", "HIGH SCORE",
    "矢印キー / WASD で移動    P 一時停止    R リスタート",
    "Enter キーでスタート", "Enter キーでもう一度",
    "未インストール", "このゲームはインストールされていないため起動できません",
};

TEST_F(FaceChoice, EveryTextOfTheProgramsHasAllItsGlyphsInEveryFont)
{
    for (const FontRequest& request : programFonts) {
        const Font font(uiFamily, request.emHeight, request.weight);
        for (const std::string& text : programTexts) {
            EXPECT_TRUE(font.canRender(text)) << '"' << text << "\" at " << request.emHeight << " px";
        }
    }
}

TEST_F(FaceChoice, ACharacterNoFaceHasIsReported)
{
    // Plane 16 is private use; no installed face draws it.
    const Font font(uiFamily, 14, fontWeightNormal);
    EXPECT_FALSE(font.canRender("SCORE \U0010FFFD"));
    EXPECT_TRUE(font.canRender("\t\r\n"));
}

}  // namespace
}  // namespace platform
