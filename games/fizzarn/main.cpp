// Fizzarn, one blast and a chain of bubbles: the program entry.
#include "framework/command_line.h"
#include "framework/shell.h"
#include "games/fizzarn/fizzarn_game.h"
#include "platform/close_signals.h"

namespace {

// Answers the command line first, and only if that gives no exit code builds the game and runs it,
// returning the run's result.
constexpr gamecore::ProgramUsage usage{
    "Fizzarn",
    "Fizzarn, a one-click game of the Quorbel collection: set off one blast among the drifting\n"
    "bubbles; every bubble it touches bursts in turn, and the chain must pop the level's target.",
    "a click sets the blast off under the pointer, or Space or Enter at the crosshair, which\n"
    "the arrow keys move (and either starts a game); P or Esc pauses and resumes; R restarts.",
};

}  // namespace

int main(int argc, char** argv)
{
    platform::catchCloseSignals();
    // The test is for presence, not for nonzero: an answer of 0 also ends the program here.
    if (const std::optional<int> answered = gamecore::answerCommandLine(argc, argv, usage)) return *answered;
    // Its constructor loads the best score, so an answered command line never gets that far.
    fizzarn::Fizzarn game;
    return gamecore::runGame("Fizzarn", fizzarn::canvasWidth, fizzarn::canvasHeight, game);
}
