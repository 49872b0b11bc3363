// Serpolin's first frame as the desktop draws it, for the browser tests to compare the page
// with: web_serpolin_reference OUTPUT.png SEED BEST, the seed the page's random source gave and
// the best score storage holds. Serpolin keeps its state in the program's own variables, so the
// game is made again once storage holds the best.
#include <cstdint>
#include <string>

#include "framework/best_score.h"
#include "games/serpolin/serpolin.h"
#include "games/serpolin/serpolin_drawing.h"
#include "games/serpolin/serpolin_shell.h"
#include "web/reference_state.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s output.png seed best\n", argv[0]);
        return 2;
    }
    webreference::ScratchInstallation installation;
    if (!installation.ready()) return 1;
    installation.addProgram(gamecore::gameId, std::stoi(argv[3]));
    platform::ManualClock clock;
    serpolin::tickClock = &clock;
    serpolin::game = serpolin::GameState(static_cast<std::uint32_t>(std::stoul(argv[2])));
    serpolin::makeFonts();
    platform::Canvas frame(serpolin::canvasWidth, serpolin::canvasHeight);
    serpolin::paintFrame(frame);
    const int written = webreference::writeFrame(frame, argv[1]);
    serpolin::deleteFonts();
    return written;
}
