// Quelvane, orbit jumps from planet to planet: the program entry.
#include "framework/command_line.h"
#include "framework/shell.h"
#include "games/quelvane/quelvane_game.h"
#include "platform/close_signals.h"

namespace {

constexpr gamecore::ProgramUsage usage{
    "Quelvane",
    "Quelvane, a one-button game of the Quorbel collection: the ship circles a planet; let it go\n"
    "at the right moment to fly straight on to the next ring, and take the stars on the way.",
    "Space, Enter, Up or a click throws the ship (and starts a game); P or Esc pauses\n"
    "and resumes; R restarts.",
};

}  // namespace

int main(int argc, char** argv)
{
    // Runs first, so it is already in place while the command line is answered and the game is
    // constructed.
    platform::catchCloseSignals();
    // An answer of 0 ends the program here too, since the test is whether a value is present, not
    // whether it is nonzero; the game is then never constructed.
    if (const std::optional<int> answered = gamecore::answerCommandLine(argc, argv, usage)) return *answered;
    quelvane::Quelvane game;
    return gamecore::runGame("Quelvane", quelvane::canvasWidth, quelvane::canvasHeight, game);
}
