// Dorvex, the brick breaker with items: the program entry.
#include "framework/command_line.h"
#include "framework/shell.h"
#include "games/dorvex/dorvex.h"
#include "platform/close_signals.h"

namespace {

constexpr gamecore::ProgramUsage usage{
    "Dorvex",
    "Dorvex, the brick breaker of the Quorbel collection: keep the ball in play with the paddle,\n"
    "break every brick but the steel ones, and catch the capsules for their items.",
    "the mouse or Left and Right move the paddle; Space, Enter or a click launches the ball\n"
    "(and starts a game) and fires the laser; P or Esc pauses and resumes; R restarts.",
};

}  // namespace

int main(int argc, char** argv)
{
    platform::catchCloseSignals();
    // A value here means the command line has been dealt with: it becomes the exit code and no
    // game is built.
    if (const std::optional<int> answered = gamecore::answerCommandLine(argc, argv, usage)) return *answered;
    // Construction loads the best score and lays out the first wall, so it waits until the command
    // line is known to ask for a game.
    dorvex::Dorvex game;
    return gamecore::runGame("Dorvex", dorvex::canvasWidth, dorvex::canvasHeight, game);
}
