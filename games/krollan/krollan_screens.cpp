// Renders Krollan's title, a wave in play, the pause and the game-over screens to PNG files, so
// that a person can look at them: krollan_screens [output folder]. The same seed and script
// give the same pictures every time.
#include <cmath>
#include <limits>

#include "framework/screen_capture.h"
#include "games/krollan/krollan_game.h"
#include "games/krollan/krollan_rules.h"
#include "platform/window.h"

namespace {

using namespace krollan;

constexpr std::uint32_t seed = 41;
constexpr double frameTime = 1.0 / 60;

// A steady player: points at the meteor nearest the planet with the mouse and keeps Space held.
void play(Krollan& game, int frames)
{
    game.onKeyDown(platform::keys::space, false);
    for (int frame = 0; frame < frames && game.state == State::playing; ++frame) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const Meteor& m : game.meteors) {
            const double d = std::hypot(m.position.x - planetCentre.x, m.position.y - planetCentre.y);
            if (d < nearest && m.position.x > 0 && m.position.x < canvasWidth && m.position.y > 0 &&
                m.position.y < canvasHeight) {
                nearest = d;
                game.onMouseMove(static_cast<int>(m.position.x), static_cast<int>(m.position.y));
            }
        }
        game.update(frameTime);
    }
    game.onKeyUp(platform::keys::space);
}

void idle(Krollan& game, int frames)
{
    for (int frame = 0; frame < frames && game.state != State::gameOver; ++frame) game.update(frameTime);
}

}  // namespace

int main(int argc, char** argv)
{
    // The game over below sets a new best, which goes to the capture's scratch data folder.
    gamecore::ScreenCapture capture(argc, argv, canvasWidth, canvasHeight);
    if (!capture.ready()) return capture.exitCode();

    Krollan game(seed);
    idle(game, 60);
    capture.take(game, "krollan-title.png");

    // Three waves played well; the fourth is let in for seven seconds and then met with fire:
    // meteors, halves, shots and flashes all at once.
    game.onKeyDown(platform::keys::enter, false);
    game.onKeyUp(platform::keys::enter);
    while (game.wave < 4 && game.state == State::playing) play(game, 60);
    while (game.waveClock < 7 && game.state == State::playing) idle(game, 1);
    play(game, 50);
    capture.take(game, "krollan-play.png");

    game.onKeyDown('P', false);
    capture.take(game, "krollan-pause.png");
    game.onKeyDown('P', false);

    // Left alone, the planet's shield wears away.
    idle(game, 60 * 120);
    capture.take(game, "krollan-over.png");
    return capture.exitCode();
}
