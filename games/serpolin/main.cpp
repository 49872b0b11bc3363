// Serpolin, the snake game: the program entry. The game's state is made before main runs.
#include "framework/command_line.h"
#include "framework/desktop_program.h"
#include "games/serpolin/serpolin.h"
#include "games/serpolin/serpolin_shell.h"
#include "platform/close_signals.h"

namespace {

constexpr gamecore::ProgramUsage usage{
    "Serpolin",
    "Serpolin, the snake game of the Quorbel collection: eat to grow, level up to go faster, and "
    "catch the golden bonus before it goes.",
    "the arrow keys or W, A, S and D steer; Enter starts a game; P or Esc pauses and resumes; R "
    "restarts.",
};

}  // namespace

int main(int argc, char** argv)
{
    platform::catchCloseSignals();
    if (const std::optional<int> answered = gamecore::answerCommandLine(argc, argv, usage)) return *answered;
    return gamecore::runOnDesktop(serpolin::caption, serpolin::runSerpolin);
}
