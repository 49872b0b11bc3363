// Talvoro, the block stacker: the program entry.
#include "framework/command_line.h"
#include "framework/shell.h"
#include "games/talvoro/talvoro_game.h"
#include "platform/close_signals.h"

namespace {

// Answers the command line or else runs the game in its window, leaving both to the shared
// framework.
constexpr gamecore::ProgramUsage usage{
    "Talvoro",
    "Talvoro, a one-button stacker of the Quorbel collection: drop the sliding block on the tower; "
    "whatever overhangs the block below is cut off.",
    "Space, Enter or a click drops the block (and starts a game); P or Esc pauses and resumes; R "
    "restarts.",
};

}  // namespace

int main(int argc, char** argv)
{
    platform::catchCloseSignals();
    // An answered command line ends the program here, before a Talvoro is built and loads the best
    // score.
    if (const std::optional<int> answered = gamecore::answerCommandLine(argc, argv, usage)) return *answered;
    Talvoro game;
    return gamecore::runGame("Talvoro", canvasWidth, canvasHeight, game);
}
