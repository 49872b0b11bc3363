// Brimbo, the falling-block puzzle: the program entry.
#include "framework/command_line.h"
#include "framework/shell.h"
#include "games/brimbo/brimbo.h"
#include "platform/close_signals.h"

namespace {

constexpr gamecore::ProgramUsage usage{
    "Brimbo",
    "Brimbo, a falling-block puzzle of the Quorbel collection: move and turn the falling pieces so "
    "that they fill whole rows, which are cleared; the game ends when the well is full.",
    "Enter or Space starts a game; Left and Right move the piece, Down drops it faster, Space or "
    "Enter drops it at once; Up or X turns it clockwise, Z counter-clockwise; C holds it; P or Esc "
    "pauses and resumes; R restarts.",
};

}  // namespace

int main(int argc, char** argv)
{
    // Installed before anything else runs, so a close signal is already caught while the command
    // line is answered and the game is built.
    platform::catchCloseSignals();
    // The test is whether there is an answer, not what it is: an exit code of 0 ends the program
    // here too, before a game is built.
    if (const std::optional<int> answered = gamecore::answerCommandLine(argc, argv, usage)) return *answered;
    brimbo::Brimbo game;
    return gamecore::runGame(brimbo::caption, brimbo::canvasWidth, brimbo::canvasHeight, game);
}
