// Krollan, the turret that guards a planet: the program entry.
#include "framework/command_line.h"
#include "framework/shell.h"
#include "games/krollan/krollan_game.h"
#include "platform/close_signals.h"

namespace {

constexpr gamecore::ProgramUsage usage{
    "Krollan",
    "Krollan, a planet's turret of the Quorbel collection: turn the turret and shoot down the\n"
    "meteors before they wear the planet's shield away.",
    "Left and Right turn the turret, or it points at the mouse; Space, Enter or a click\n"
    "fires (held, it keeps firing); P or Esc pauses and resumes; R restarts.",
};

}  // namespace

int main(int argc, char** argv)
{
    platform::catchCloseSignals();
    // An answered command line ends the program here with the returned code, before the game
    // object, whose constructor reads the saved best score, is built. An empty optional means
    // there is a game to play.
    if (const std::optional<int> answered = gamecore::answerCommandLine(argc, argv, usage)) return *answered;
    krollan::Krollan game;
    // The game lives on main's stack until runGame returns.
    return gamecore::runGame("Krollan", krollan::canvasWidth, krollan::canvasHeight, game);
}
