// Renders Dorvex's title, a game in play, the pause and the game-over screens to PNG files, so
// that a person can look at them: dorvex_screens [output folder]. The pilot plays from a fixed
// seed, so the same pictures come out every time.
#include <cstdio>

#include "framework/best_score.h"
#include "framework/screen_capture.h"
#include "games/dorvex/dorvex.h"
#include "games/dorvex/dorvex_pilot.h"

namespace {

using namespace dorvex;

constexpr std::uint32_t seed = 11;
constexpr double frameTime = 1.0 / 60;
constexpr int storedBest = 500;  // below what the pilot makes, for the NEW BEST line

}  // namespace

int main(int argc, char** argv)
{
    gamecore::ScreenCapture capture(argc, argv, canvasWidth, canvasHeight);
    if (!capture.ready()) return capture.exitCode();
    gamecore::saveBest(storedBest);

    Dorvex game(seed);
    for (int frame = 0; frame < 30; ++frame) game.update(frameTime);
    capture.take(game, "dorvex-title.png");

    // Twenty seconds of play on the second wall, then three balls and the laser at once.
    game.onKeyDown(platform::keys::space, false);
    game.startLevel(2);
    for (int frame = 0; frame < 1200 && game.state == PlayState::Playing; ++frame) {
        pilotFrame(game, 0.3 * ((frame / 200) % 3 - 1));
        game.update(frameTime);
    }
    game.applyItem(Item::Multi);
    game.applyItem(Item::Wide);
    game.applyItem(Item::Laser);
    game.capsules.push_back({Item::Catch, 200, 420});
    game.capsules.push_back({Item::Slow, 470, 520});
    for (int frame = 0; frame < 8; ++frame) {
        pilotFrame(game, 0.2);
        game.update(frameTime);
    }
    capture.take(game, "dorvex-play.png");

    game.togglePause();
    capture.take(game, "dorvex-pause.png");

    // The pilot stops; the balls fall past the paddle until no life is left.
    game.togglePause();
    game.onMouseMove(0, 0);
    for (int frame = 0; frame < 200000 && game.state == PlayState::Playing; ++frame) {
        if (game.balls.size() == 1 && game.balls.front().held) game.pressAction();
        game.onMouseMove(game.balls.empty() || game.balls.front().position.x > 320 ? 0 : canvasWidth, 0);
        game.update(frameTime);
    }
    if (game.state != PlayState::GameOver) {
        std::fprintf(stderr, "dorvex_screens: the game did not end\n");
        return 1;
    }
    capture.take(game, "dorvex-over.png");
    return capture.exitCode();
}
