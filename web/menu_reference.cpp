// The menu's first frame as the desktop draws it, for the browser tests to compare the page
// with: web_menu_reference OUTPUT.png PROGRAM[=BEST]... names the site's programs and the
// best scores storage holds for them.
#include <string>

#include "framework/shared_fonts.h"
#include "launcher/launcher.h"
#include "web/reference_state.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s output.png program[=best]...\n", argv[0]);
        return 2;
    }
    webreference::ScratchInstallation installation;
    if (!installation.ready()) return 1;
    for (int i = 2; i < argc; ++i) {
        const std::string page = argv[i];
        const auto equals = page.find('=');
        installation.addProgram(page.substr(0, equals),
                                equals == std::string::npos ? 0 : std::stoi(page.substr(equals + 1)));
    }
    const gamecore::SharedFonts fonts;
    Launcher launcher(installation.programs());
    platform::Canvas frame(canvasWidth, canvasHeight);
    launcher.draw(frame);
    return webreference::writeFrame(frame, argv[1]);
}
