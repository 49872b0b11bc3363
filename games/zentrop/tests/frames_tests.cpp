// Zentrop's frames as the shell shows them: each one the whole drawing of it, whatever the
// player does, and nothing sent while the game stands paused.
#include <vector>

#include "framework/shell.h"
#include "games/zentrop/tests/zentrop_fixture.h"
#include "platform/headless/headless_display.h"
#include "testing/whole_frames.h"

namespace {

using ZentropFrames = ZentropTest;
namespace keys = platform::keys;

TEST_F(ZentropFrames, EveryFrameOfARandomGameIsItsWholeDrawing)
{
    // Space is listed twice, so a uniform choice from the list would favour it over the other
    // keys.
    const std::vector<int> played{keys::space, keys::space, keys::enter, keys::up, keys::down, 'P', 'R', 'M'};
    platform::HeadlessDisplay display([&](platform::HeadlessDisplay& d) { testsupport::playAtRandom(d, played, 300, 7, true); });
    const testsupport::WholeFrames frames(display);
    EXPECT_EQ(gamecore::runGame(display, "Zentrop", canvasWidth, canvasHeight, game), 0);
    // Without enough frames, zero mismatches would prove nothing.
    EXPECT_GT(frames.frames(), 500);
    EXPECT_EQ(frames.mismatches(), 0) << frames.firstMismatch();
}

TEST_F(ZentropFrames, APausedRunSendsNothing)
{
    // The -1 cannot pass for a result: if the script did not reach its last line, the final check
    // fails.
    int sentWhilePaused = -1;
    platform::HeadlessDisplay display([&](platform::HeadlessDisplay& d) {
        d.keyDown(keys::space);
        d.advance(500);
        d.keyDown('P');
        // Time passes between the pause and the first count, so the frame that shows the pause
        // panel is sent before counting starts and is not taken for one sent during the pause.
        d.advance(100);
        const int before = d.presentCount();
        d.advance(3000);
        sentWhilePaused = d.presentCount() - before;
    });
    EXPECT_EQ(gamecore::runGame(display, "Zentrop", canvasWidth, canvasHeight, game), 0);
    // Confirms that the silence came from a pause and not from some other state.
    EXPECT_EQ(game.state, RunState::Paused);
    EXPECT_EQ(sentWhilePaused, 0);
}

}  // namespace
