// Renders the menu to a PNG file, for a person to compare with the design and for the README:
// the games this build has shown as installed, sample best scores and a card selected. Nothing is
// started: every game may be installed beside the build's menu.
//
//     quorbel_screens menu.png
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/score_store.h"
#include "framework/shared_fonts.h"
#include "launcher/launcher.h"
#include "platform/canvas.h"
#include "platform/png_writer.h"

namespace {

// A user's data folder with best scores for two games. Removed again by the destructor.
class SampleScores {
public:
    SampleScores()
    {
        const std::filesystem::path base = std::filesystem::temp_directory_path() / "quorbel-screens-XXXXXX";
        std::string pattern = base.string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        root_ = pattern;
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        gamecore::storeBest("Zentrop", 1250);
        gamecore::storeBest("Serpolin", 86);
    }
    ~SampleScores()
    {
        if (!root_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(root_, ignored);
        }
    }

    bool ready() const { return !root_.empty(); }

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
    const SampleScores scores;
    if (!scores.ready()) {
        std::fprintf(stderr, "%s: cannot make a temporary folder\n", argv[0]);
        return 1;
    }
    const gamecore::SharedFonts fonts;
    // The build's own program folder: the menu shows what the build really has.
    Launcher launcher(QUORBEL_PROGRAM_FOLDER);
    launcher.selected = 4;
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
