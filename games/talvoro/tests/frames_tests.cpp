// Talvoro's frames as the shell shows them: each one the whole drawing of it, whatever the
// player does.
#include <vector>

#include "framework/shell.h"
#include "games/talvoro/tests/talvoro_fixture.h"
#include "platform/headless/headless_display.h"
#include "testing/whole_frames.h"

namespace {

using TalvoroFrames = TalvoroTest;
namespace keys = platform::keys;

TEST_F(TalvoroFrames, EveryFrameOfARandomGameIsItsWholeDrawing)
{
    const std::vector<int> played{keys::space, keys::space, keys::space, keys::enter, 'P', 'R', 'M'};
    platform::HeadlessDisplay display([&](platform::HeadlessDisplay& d) { testsupport::playAtRandom(d, played, 300, 11, true); });
    const testsupport::WholeFrames frames(display);
    EXPECT_EQ(gamecore::runGame(display, "Talvoro", canvasWidth, canvasHeight, game), 0);
    EXPECT_GT(frames.frames(), 500);
    EXPECT_EQ(frames.mismatches(), 0) << frames.firstMismatch();
}

}  // namespace
