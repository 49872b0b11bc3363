// The keys a back end holds for its window: each key-up once, with its key-down's code, only
// once the last input holding a code is up, and all of them when activation goes.
#include "platform/core/held_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using platform::HeldKey;
using platform::HeldKeys;
using platform::KeySource;

constexpr int keypadEnter = 104;  // X key codes of a PC keyboard, as inputs
constexpr int mainEnter = 36;
constexpr int keyS = 39;
constexpr int keyW = 25;

const HeldKey enter{13, KeySource::keyboard()};

TEST(HeldKeys, AKeyUpCarriesTheCodeItsKeyDownHad)
{
    HeldKeys<int> held;
    // Pressed as S, released after the layout put O there: still S goes up.
    held.press(keyS, HeldKey{'S', KeySource::keyboard()});
    held.press(keyS, HeldKey{'O', KeySource::keyboard()});  // its repeat, under the new layout
    EXPECT_EQ(held.release(keyS), (HeldKey{'S', KeySource::keyboard()}));
    EXPECT_EQ(held.release(keyS), std::nullopt);  // up already
    EXPECT_EQ(held.release(keyW), std::nullopt);  // never went down
}

TEST(HeldKeys, ACodeHeldByTwoKeysGoesUpWithTheLastOfThem)
{
    HeldKeys<int> held;
    held.press(mainEnter, enter);
    held.press(keypadEnter, enter);
    EXPECT_EQ(held.release(mainEnter), std::nullopt);
    EXPECT_TRUE(held.held(keypadEnter));
    EXPECT_EQ(held.release(keypadEnter), enter);
}

TEST(HeldKeys, TheSameCodeFromTwoSourcesIsTwoKeys)
{
    HeldKeys<int> held;
    const HeldKey firstPadsEnter{13, KeySource::pad(1)};
    held.press(1, firstPadsEnter);
    held.press(2, enter);
    EXPECT_EQ(held.release(2), enter);
    EXPECT_EQ(held.release(1), firstPadsEnter);
}

TEST(HeldKeys, ReleasingAllGivesEachKeyOnceInTheOrderTheyWentDown)
{
    HeldKeys<int> held;
    held.press(keyW, HeldKey{'W', KeySource::keyboard()});
    held.press(mainEnter, enter);
    held.press(keypadEnter, enter);
    held.press(keyS, HeldKey{'S', KeySource::keyboard()});
    EXPECT_EQ(held.releaseAll(), (std::vector<HeldKey>{{'W', KeySource::keyboard()}, enter,
                                                       {'S', KeySource::keyboard()}}));
    EXPECT_TRUE(held.releaseAll().empty());
    EXPECT_EQ(held.release(keyW), std::nullopt);  // let go elsewhere, later
}

TEST(HeldKeys, ReleasingSomeKeepsACodeAnotherInputStillHolds)
{
    HeldKeys<int> held;
    held.press(mainEnter, enter);
    held.press(keypadEnter, enter);
    held.press(keyS, HeldKey{'S', KeySource::keyboard()});
    EXPECT_EQ(held.releaseWhere([](int input) { return input != keypadEnter; }),
              (std::vector<HeldKey>{{'S', KeySource::keyboard()}}));
    EXPECT_EQ(held.release(keypadEnter), enter);
}

}  // namespace
