// A game's first frame as the desktop draws it, for the browser tests to compare the page with:
// web_<game>_reference OUTPUT.png SEED BEST, the seed the page's random source gave and the best
// score storage holds. Built once per game on the shell, with QUORBEL_REFERENCE_HEADER naming
// the game's header and QUORBEL_REFERENCE_GAME its class.
#include <cstdint>
#include <string>

#include "framework/best_score.h"
#include "framework/shared_fonts.h"
#include "web/reference_state.h"
#include QUORBEL_REFERENCE_HEADER
#ifdef QUORBEL_REFERENCE_NAMESPACE
// A game whose class and canvas size live in a namespace of its own names it here.
using namespace QUORBEL_REFERENCE_NAMESPACE;
#endif

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s output.png seed best\n", argv[0]);
        return 2;
    }
    webreference::ScratchInstallation installation;
    if (!installation.ready()) return 1;
    installation.addProgram(gamecore::gameId, std::stoi(argv[3]));
    const gamecore::SharedFonts fonts;
    QUORBEL_REFERENCE_GAME game(static_cast<std::uint32_t>(std::stoul(argv[2])));
    platform::Canvas frame(canvasWidth, canvasHeight);
    game.draw(frame);
    return webreference::writeFrame(frame, argv[1]);
}
