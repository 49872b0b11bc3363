// What the screenshot tools share: the frames of a scripted game written to PNG files, with the
// fonts they need and a data folder of their own.
#pragma once

#include <functional>
#include <string>

#include "framework/game.h"
#include "framework/shared_fonts.h"
#include "platform/canvas.h"

namespace gamecore {

// Writes frames of width x height canvases into the folder named by the tool's first argument
// (the current folder without one). For as long as it lives, XDG_DATA_HOME (on Windows LOCALAPPDATA) points at a fresh
// temporary folder, so that the new bests of the tool's scripted games never reach the player's
// score files; it is removed afterwards. Make it before the game, which loads its best.
class ScreenCapture {
public:
    ScreenCapture(int argc, char** argv, int width, int height);
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // False when no data folder could be made; nothing should be played then.
    bool ready() const { return !dataHome_.empty(); }

    // Draws game and writes the frame as the PNG file name in the folder; a file that cannot be
    // written is reported on standard error.
    void take(Game& game, const std::string& name);

    // The same for a program without a Game object, whose frame paint draws.
    void take(const std::function<void(platform::Canvas& dc)>& paint, const std::string& name);

    // The tool's exit code: 0 when it was ready and every frame was written.
    int exitCode() const { return ready() && allWritten_ ? 0 : 1; }

private:
    std::string folder_;
    int width_;
    int height_;
    std::string dataHome_;
    SharedFonts fonts_;
    bool allWritten_ = true;
};

}  // namespace gamecore
