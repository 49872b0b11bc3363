// Renders Talvoro's title, a game in progress, a tall tower at night and the game-over screen to
// PNG files, so that a person can look at them: talvoro_screens [output folder]. The same seed
// and script give the same pictures every time.
#include <cmath>
#include <string>

#include "framework/screen_capture.h"
#include "games/talvoro/talvoro_game.h"

namespace {

constexpr std::uint32_t seed = 23;
constexpr double frameTime = 1.0 / 60;

// A simple player: lets the slider run until it is within a pixel of aim (the top block's left
// edge plus an offset) and drops it there.
void dropAt(Talvoro& game, double offset)
{
    for (int frame = 0; frame < 100000 && game.state == StackState::Playing; ++frame) {
        game.update(frameTime);
        if (std::abs(game.slideX - (game.tower.back().x + offset)) <= 4.5) {
            game.onKeyDown(platform::keys::space, false);
            return;
        }
    }
}

// Drops one level after another: every trimEvery-th drop a little off, to either side in turn
// so that the tower stays in reach of the slider, the others PERFECT.
void build(Talvoro& game, int levels, int trimEvery)
{
    for (int i = 1; i <= levels; ++i) {
        const double side = (i / trimEvery) % 2 == 0 ? -1 : +1;
        dropAt(game, i % trimEvery == 0 ? 14 * side : 0);
    }
}

bool clearOfTower(const Talvoro& game)
{
    const Block& top = game.tower.back();
    return game.slideX + game.slideWidth < top.x - 20 || game.slideX > top.x + top.width + 20;
}

void settle(Talvoro& game, int frames)
{
    for (int frame = 0; frame < frames; ++frame) game.update(frameTime);
}

}  // namespace

int main(int argc, char** argv)
{
    // The game over below sets a new best, which goes to the capture's scratch data folder.
    gamecore::ScreenCapture capture(argc, argv, canvasWidth, canvasHeight);
    if (!capture.ready()) return capture.exitCode();

    Talvoro game(seed);
    settle(game, 90);
    capture.take(game, "talvoro-title.png");

    // A dozen levels, the last three PERFECT in a row: the outline, the texts and the streak.
    game.onKeyDown(platform::keys::space, false);
    build(game, 9, 3);
    build(game, 3, 1000);
    settle(game, 10);
    capture.take(game, "talvoro-play.png");

    // On past two hundred levels, where the camera has climbed into the night.
    build(game, 210, 6);
    settle(game, 90);
    capture.take(game, "talvoro-night.png");

    // Two drops far off the mark narrow the tower enough for the slider to pass clear of it;
    // the next one is dropped there and falls away.
    dropAt(game, 70);
    dropAt(game, 70);
    for (int frame = 0; frame < 100000 && !clearOfTower(game); ++frame) game.update(frameTime);
    game.onKeyDown(platform::keys::space, false);
    settle(game, 5);
    capture.take(game, "talvoro-over.png");
    return capture.exitCode();
}
