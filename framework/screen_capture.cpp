// Rendering frames to PNG files in a scratch data folder, for the screenshot tools.
#include "framework/screen_capture.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/canvas.h"
#include "platform/png_writer.h"

namespace gamecore {

// Points the save-data environment variable at a fresh temporary folder, then paints each
// requested frame on a new canvas and writes it out as a PNG. Both forms of take meet in the one
// that accepts a paint function. Failures are remembered rather than thrown: an empty dataHome_ or
// a cleared allWritten_ turns the exit code into 1.
ScreenCapture::ScreenCapture(int argc, char** argv, int width, int height)
    : folder_(argc > 1 ? std::string(argv[1]) + "/" : std::string()), width_(width), height_(height)
{
    std::error_code error;
#ifdef _WIN32
    // mkdtemp's promise: a fresh name, made exclusively (an existing one is tried again).
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::random_device random;
    for (int attempt = 0; attempt < 16 && !error && dataHome_.empty(); ++attempt) {
        const std::filesystem::path candidate = base / ("quorbel-screens-" + std::to_string(random()));
        // For a folder that already exists this returns false without an error, so the loop tries
        // another number; a real error ends it.
        if (std::filesystem::create_directory(candidate, error)) dataHome_ = candidate.string();
    }
    if (!dataHome_.empty()) _putenv_s("LOCALAPPDATA", dataHome_.c_str());
#else
    std::string pattern = (std::filesystem::temp_directory_path(error) / "quorbel-screens-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
    if (!error && mkdtemp(pattern.data()) != nullptr) {
        dataHome_ = pattern;
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
    }
#endif
    if (dataHome_.empty()) std::fprintf(stderr, "cannot make a temporary data folder\n");
}

ScreenCapture::~ScreenCapture()
{
    if (dataHome_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(dataHome_, ignored);
}

void ScreenCapture::take(Game& game, const std::string& name)
{
    take([&game](platform::Canvas& dc) { game.draw(dc); }, name);
}

void ScreenCapture::take(const std::function<void(platform::Canvas& dc)>& paint, const std::string& name)
{
    platform::Canvas canvas(width_, height_);
    paint(canvas);
    const std::string path = folder_ + name;
    if (platform::writePng(canvas, path)) return;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    // Never set back to true, so one failed frame decides the exit code even when later ones
    // succeed.
    allWritten_ = false;
}

}  // namespace gamecore
