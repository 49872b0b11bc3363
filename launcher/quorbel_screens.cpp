// Renders the menu to a PNG file, for a person to compare with the design and for the README:
// four games installed, a missing one selected, and the status line after trying to start it.
//
//     quorbel_screens menu.png
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/score_store.h"
#include "framework/shared_fonts.h"
#include "launcher/launcher.h"
#include "platform/canvas.h"
#include "platform/png_writer.h"

namespace {

// A folder laid out like an installation, with empty stand-ins for four programs and scores
// for two of them. Removed again by the destructor.
class SampleInstallation {
public:
    SampleInstallation()
    {
        const std::filesystem::path base = std::filesystem::temp_directory_path() / "quorbel-screens-XXXXXX";
        std::string pattern = base.string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        root_ = pattern;
        std::filesystem::create_directory(root_ / "programs");
        for (const char* id : {"Serpolin", "Talvoro", "Zentrop", "Trundik"}) {
            std::ofstream(root_ / "programs" / id);
        }
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        gamecore::storeBest("Zentrop", 1250);
        gamecore::storeBest("Serpolin", 86);
    }
    ~SampleInstallation()
    {
        if (!root_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(root_, ignored);
        }
    }

    bool ready() const { return !root_.empty(); }
    std::string programs() const { return (root_ / "programs").string() + "/"; }

private:
    std::filesystem::path root_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.png\n", argv[0]);
        return 2;
    }
    const SampleInstallation installation;
    if (!installation.ready()) {
        std::fprintf(stderr, "%s: cannot make a temporary folder\n", argv[0]);
        return 1;
    }
    const gamecore::SharedFonts fonts;
    Launcher launcher(installation.programs());
    launcher.selected = 4;
    launcher.launch(4);
    // A moment into the pulse, with the outline a little brighter than the accent.
    launcher.update(0.05);

    platform::Canvas frame(canvasWidth, canvasHeight);
    launcher.draw(frame);
    if (!platform::writePng(frame, argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
