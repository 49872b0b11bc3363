// How the desktop back end shows a window's frames: only what changed, in one copy.
//
// The window procedure paints each frame into canvas(). present() compares it with the frame
// on screen, copies the spans that differ into the window's own frame (SDL's window surface,
// which on X11 is shared memory the server reads) and asks SDL to send just the rectangles
// around them; a frame that changed nowhere sends nothing. Where the window's frame has the
// canvas's own size and layout it is itself what the next frame is compared with; otherwise
// the two canvases swap roles, so the frame just shown is the one the next is compared with.
// Either way the pixels on screen always equal the last whole frame painted.
//
// The canvas is shown at the largest whole-number scale that fits the window's frame, centred,
// with black around it (a window of a scaled size, or a full screen), every canvas pixel a
// square block of screen pixels. The scaling is part of that one copy.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/core/changed_area.h"
#include "platform/core/frame_pacing.h"

namespace platform {

class DesktopPresenter {
public:
    DesktopPresenter(SDL_Window* window, int width, int height);

    // Where the next frame is painted; its old contents are an older frame, not the last one.
    Canvas& canvas() { return frame_; }
    int width() const { return frame_.width(); }
    int height() const { return frame_.height(); }

    // Shows canvas(). Returns when the send returned: true when something was sent, false when
    // the frame changed nowhere (or the window cannot show it yet).
    bool present();

    // The window's pixels were lost (part of it was uncovered): sends the frame on screen again
    // at once, from the window's frame, which still holds it. False when that frame is gone
    // (the window changed size): then the next present sends the whole frame.
    bool resend();

    // The canvas position under the window position (x, y) in SDL's window coordinates, which
    // may lie off the canvas (in the black around it, or outside the window).
    Point toCanvas(int x, int y) const;

    // How long a present that sent something takes on average, once enough have been timed to
    // tell whether they wait for the display's vertical sync.
    std::optional<Duration> typicalPresentTime() const { return typicalPresentTime_; }

private:
    // Where the canvas lies in the window's frame.
    struct Placement {
        int scale = 1;
        int left = 0;
        int top = 0;
    };

    void place(const SDL_Surface* surface);
    void copyChanged(SDL_Surface* surface, const Canvas& shown, std::vector<SDL_Rect>& sent);
    void copyWhole(SDL_Surface* surface, std::vector<SDL_Rect>& sent);
    void copyToSurface(SDL_Surface* surface, const ChangedSpan& span);
    SDL_Rect onSurface(const Rect& area) const;
    void timePresent(Duration took);

    SDL_Window* window_;
    Canvas frame_;
    Canvas onScreen_;
    std::vector<std::uint32_t> scaledRow_;  // a span repeated out, for a frame of another layout
    // The window frame the last present wrote into, and its size: SDL makes a new one whenever
    // the window's size changes, possibly at the same address.
    const SDL_Surface* surface_ = nullptr;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    Placement placement_;
    bool wholeFrame_ = true;

    std::optional<Duration> typicalPresentTime_;
    int presentsTimed_ = 0;
    Duration timeTaken_{};
};

}  // namespace platform
