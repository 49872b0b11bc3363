// Quorbel: the menu that starts the games installed beside it.
#include "framework/command_line.h"
#include "framework/shell.h"
#include "launcher/launcher.h"
#include "platform/close_signals.h"

namespace {

constexpr gamecore::ProgramUsage usage{
    "Quorbel",
    "Quorbel, the menu of a small collection of arcade mini-games: it shows every game with its "
    "best score and starts the ones installed beside it.",
    "the arrows or the mouse choose a game; Enter, Space or a click starts it; Esc quits.",
    "quorbel",
};

}  // namespace

int main(int argc, char** argv)
{
    // Comes before all else so that a close signal arriving during start-up still ends the program
    // normally, with exit code 0.
    platform::catchCloseSignals();
    // An answered command line ends the program with the answer's exit code, before a Launcher
    // exists or a window opens.
    if (const std::optional<int> answered = gamecore::answerCommandLine(argc, argv, usage)) return *answered;
    Launcher launcher;
    return gamecore::runGame("Quorbel", canvasWidth, canvasHeight, launcher);
}
