// Serpolin's frames on its own window procedure: each one the whole drawing of it, whatever the
// player does, and nothing sent while its title stands still.
#include <vector>

#include "games/serpolin/tests/serpolin_fixture.h"
#include "platform/headless/headless_display.h"
#include "testing/whole_frames.h"

namespace {

using SerpolinFrames = SerpolinTest;
namespace keys = platform::keys;

TEST_F(SerpolinFrames, EveryFrameOfARandomGameIsItsWholeDrawing)
{
    const std::vector<int> played{keys::enter, keys::left, keys::up, keys::right, keys::down, 'W', 'A', 'S', 'D', 'P', 'R', 'M'};
    platform::HeadlessDisplay display([&](platform::HeadlessDisplay& d) {
        d.manualClock().advanceMilliseconds(startTick);
        testsupport::playAtRandom(d, played, 300, 5);
    });
    const testsupport::WholeFrames frames(display);
    EXPECT_EQ(runSerpolin(display), 0);
    EXPECT_GT(frames.frames(), 100);
    EXPECT_EQ(frames.mismatches(), 0) << frames.firstMismatch();
}

TEST_F(SerpolinFrames, TheTitleSendsNothingOnceShown)
{
    int sentOnTitle = -1;
    platform::HeadlessDisplay display([&](platform::HeadlessDisplay& d) {
        d.manualClock().advanceMilliseconds(startTick);
        d.advance(500);
        const int before = d.presentCount();
        d.advance(3000);
        sentOnTitle = d.presentCount() - before;
    });
    EXPECT_EQ(runSerpolin(display), 0);
    EXPECT_EQ(sentOnTitle, 0);
}

}  // namespace
