// Trundik's first frame as the desktop draws it, for the browser tests to compare the page with:
// web_trundik_reference OUTPUT.png SEED BEST, as for every game; Trundik keeps no score, so the
// best is read and left unused.
#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/shared_fonts.h"
#include "games/trundik/trundik.h"
#include "games/trundik/trundik_game.h"
#include "web/reference_state.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s output.png seed best\n", argv[0]);
        return 2;
    }
    const gamecore::SharedFonts fonts;
    trundik::Trundik game(static_cast<std::uint32_t>(std::stoul(argv[2])));
    platform::Canvas frame(trundik::canvasWidth, trundik::canvasHeight);
    game.draw(frame);
    return webreference::writeFrame(frame, argv[1]);
}
