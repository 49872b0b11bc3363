// Serpolin's frames, through its own window procedure, while another copy holds its score file's
// lock as a game ends: prints the longest frame and when the kept score landed. Run by hand,
// never as a test.
#include "bench/held_lock_frames.h"
#include "games/serpolin/serpolin.h"
#include "games/serpolin/serpolin_shell.h"

namespace {

// Below any score a game can end with, so that the first game's end is a new best to save.
constexpr int storedBest = -5;
// Started at once and never turned, the snake runs into the wall within the lock's hold.
constexpr double startAt = 0.3;
constexpr std::uint32_t seed = 7;

}  // namespace

int main()
{
    benchsupport::HeldLockFrames bench("Serpolin", storedBest);
    // The state made before main loaded the best from the user's own folder.
    serpolin::game = serpolin::GameState(seed);
    bool started = false;
    return bench.run(
        [&](platform::HeadlessDisplay& display, double seconds) {
            if (started || seconds < startAt) return;
            display.keyDown(platform::keys::enter);
            display.keyUp(platform::keys::enter);
            started = true;
        },
        [](platform::HeadlessDisplay& display) { serpolin::runSerpolin(display); });
}
