// Trundik, tanks with bouncing shells for one or two players: the program entry.
#include "framework/command_line.h"
#include "framework/shell.h"
#include "games/trundik/trundik.h"
#include "games/trundik/trundik_game.h"
#include "platform/close_signals.h"

namespace {

// Three strings, split only by the commas: adjacent literals join, so a stray comma would shift
// the fields. The keys and the 5 wins are plain text here and must be changed by hand with the
// game's rules.
constexpr gamecore::ProgramUsage usage{
    "Trundik",
    "Trundik, tank battles of the Quorbel collection, against the computer or for two players:\n"
    "hit the other tank with shells that bounce off the walls; the first to 5 wins the match.",
    "Left and Right choose 1P or 2P, Enter or Space starts. Player 1: W and S drive, A and D\n"
    "turn, Space fires (or the first gamepad); player 2: the arrows and Enter (or the second\n"
    "gamepad). P or Esc pauses and resumes; R restarts the match.",
};

}  // namespace

// An exit code of 0 from the command line still ends the program here, since the test is whether
// the optional holds a value; no game is built then.
int main(int argc, char** argv)
{
    // Comes first, so the signals are handled before the game is constructed.
    platform::catchCloseSignals();
    if (const std::optional<int> answered = gamecore::answerCommandLine(argc, argv, usage)) return *answered;
    trundik::Trundik game;
    return gamecore::runGame(trundik::caption, trundik::canvasWidth, trundik::canvasHeight, game);
}
