// Zentrop's frames, through the shell, while another copy holds its score file's lock as a run
// ends: prints the longest frame and when the kept score landed. Run by hand, never as a test.
#include "bench/held_lock_frames.h"
#include "framework/shell.h"
#include "games/zentrop/zentrop_game.h"

namespace {

// Started at once and never flipped, the runner meets a spike within the lock's hold.
constexpr double startAt = 0.3;
constexpr std::uint32_t seed = 7;

}  // namespace

int main()
{
    benchsupport::HeldLockFrames bench("Zentrop", std::nullopt);
    Zentrop game(seed);
    bool started = false;
    return bench.run(
        [&](platform::HeadlessDisplay& display, double seconds) {
            if (started || seconds < startAt) return;
            display.keyDown(' ');
            display.keyUp(' ');
            started = true;
        },
        [&](platform::HeadlessDisplay& display) { gamecore::runGame(display, "Zentrop", canvasWidth, canvasHeight, game); });
}
