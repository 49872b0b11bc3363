// How the desktop back end shows a window's frames: only what changed, in one copy.
//
// The window procedure paints each frame into canvas(). present() compares it with the frame
// on screen, copies the tiles that differ into the window's own frame (SDL's window surface,
// which on X11 is shared memory the server reads) and asks SDL to send just those rectangles;
// a frame that changed nowhere sends nothing. The two canvases then swap roles, so the frame
// just shown is the one the next is compared with, and the pixels on screen always equal the
// last whole frame painted.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/changed_area.h"
#include "platform/frame_pacing.h"

namespace platform {

class DesktopPresenter {
public:
    DesktopPresenter(SDL_Window* window, int width, int height);

    // Where the next frame is painted; its old contents are an older frame, not the last one.
    Canvas& canvas() { return frame_; }

    // Shows canvas(). Returns when the send returned.
    void present();

    // The window's pixels are lost (it was exposed) or its frame was made anew: the next present
    // sends the whole frame whatever changed.
    void showWholeFrame() { wholeFrame_ = true; }

    // How long a present that sent something takes on average, once enough have been timed to
    // tell whether they wait for the display's vertical sync.
    std::optional<Duration> typicalPresentTime() const { return typicalPresentTime_; }

private:
    bool copyChanged(SDL_Surface* surface, std::vector<SDL_Rect>& sent);
    void copyToSurface(SDL_Surface* surface, const ChangedSpan& span);
    void timePresent(Duration took);

    SDL_Window* window_;
    Canvas frame_;
    Canvas onScreen_;
    SDL_Surface* surface_ = nullptr;  // the window frame the last present wrote into
    bool wholeFrame_ = true;

    std::optional<Duration> typicalPresentTime_;
    int presentsTimed_ = 0;
    Duration timeTaken_{};
};

}  // namespace platform
