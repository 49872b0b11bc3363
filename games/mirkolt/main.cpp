// Mirkolt, a lantern in a haunted maze: the program entry.
#include "framework/command_line.h"
#include "framework/shell.h"
#include "games/mirkolt/mirkolt.h"
#include "platform/close_signals.h"

namespace {

// Answers the command line from this usage text and exits with that answer's code if there is one;
// otherwise builds the game and hands it to runGame, whose result becomes the exit code.
constexpr gamecore::ProgramUsage usage{
    "Mirkolt",
    "Mirkolt, a maze game of the Quorbel collection: carry a lantern through a dark, haunted maze\n"
    "to the exit of each floor before its oil runs out, and keep clear of the ghosts.",
    "Enter or Space starts; the arrow keys or W, A, S, D walk while held; P or Esc pauses and\n"
    "resumes; R restarts.",
};

}  // namespace

int main(int argc, char** argv)
{
    platform::catchCloseSignals();
    if (const std::optional<int> answered = gamecore::answerCommandLine(argc, argv, usage)) return *answered;
    // Built only once the command line has given no answer, because construction already loads the
    // best score and lays out a floor.
    mirkolt::Mirkolt game;
    return gamecore::runGame("Mirkolt", mirkolt::canvasWidth, mirkolt::canvasHeight, game);
}
