// Zentrop, the gravity-flip runner: the program entry.
#include "framework/command_line.h"
#include "framework/shell.h"
#include "games/zentrop/zentrop_game.h"
#include "platform/close_signals.h"

namespace {

constexpr gamecore::ProgramUsage usage{
    "Zentrop",
    "Zentrop, a one-button runner of the Quorbel collection: flip gravity to dodge the spikes and "
    "collect the coins while the course speeds up.",
    "Space, Enter, Up, Down or a click flips gravity (and starts a run); P or Esc pauses and "
    "resumes; R restarts.",
};

}  // namespace

int main(int argc, char** argv)
{
    // Close signals are caught before any other work, so the handling is already in place while
    // the command line is answered and the game is built.
    platform::catchCloseSignals();
    // An answered command line ends the program with that exit status before a Zentrop is
    // constructed; an empty optional means play.
    if (const std::optional<int> answered = gamecore::answerCommandLine(argc, argv, usage)) return *answered;
    Zentrop game;
    return gamecore::runGame("Zentrop", canvasWidth, canvasHeight, game);
}
