// Zentrop's first frame as the desktop draws it, for the browser tests to compare the page
// with: web_zentrop_reference OUTPUT.png SEED BEST, the seed the page's random source gave and
// the best score storage holds.
#include <string>

#include "framework/shared_fonts.h"
#include "games/zentrop/zentrop_game.h"
#include "web/reference_state.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s output.png seed best\n", argv[0]);
        return 2;
    }
    webreference::ScratchInstallation installation;
    if (!installation.ready()) return 1;
    installation.addProgram("Zentrop", std::stoi(argv[3]));
    const gamecore::SharedFonts fonts;
    Zentrop game(static_cast<std::uint32_t>(std::stoul(argv[2])));
    platform::Canvas frame(canvasWidth, canvasHeight);
    game.draw(frame);
    return webreference::writeFrame(frame, argv[1]);
}
