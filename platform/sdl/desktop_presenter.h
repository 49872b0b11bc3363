// How the desktop back end shows a window's frames: only what changed, in one copy.
//
// The window procedure draws each frame on the canvas beginFrame() gives, which records it
// (platform/core/frame_recorder.h). present() paints the frame's damage into the window's own
// frame (SDL's window surface, which on X11 is shared memory the server reads), straight where
// it has the canvas's layout and otherwise through a frame of the presenter's own, scaled and
// converted on the way, and asks SDL to send just those rectangles; a frame that changed
// nowhere costs no painting, no copy and no request. The pixels on screen always equal the last
// whole frame drawn.
//
// The canvas is shown at the largest whole-number scale that fits the window's frame, centred,
// with black around it (a window of a scaled size, or a full screen), every canvas pixel a
// square block of screen pixels. On X11 the frame goes to the server without SDL
// (x11_server_frame.h): it is painted into memory shared with the server, sent at the canvas's
// size, and scaled there. Elsewhere, or where the server cannot, the scaling is part of the one
// copy into SDL's window frame.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/core/changed_area.h"
#include "platform/core/frame_pacing.h"
#include "platform/core/frame_recorder.h"
#include "platform/sdl/x11_server_frame.h"

namespace platform {

class DesktopPresenter {
public:
    DesktopPresenter(SDL_Window* window, int width, int height);
    ~DesktopPresenter();
    DesktopPresenter(const DesktopPresenter&) = delete;
    DesktopPresenter& operator=(const DesktopPresenter&) = delete;

    // The canvas the next frame is drawn on; present() ends the frame.
    Canvas& beginFrame() { return frames_.beginFrame(); }
    int width() const { return frames_.frame().width(); }
    int height() const { return frames_.frame().height(); }

    // Shows the frame drawn since beginFrame(). Returns when the send returned: true when
    // something was sent, false when the frame changed nowhere (or the window cannot show it
    // yet, and then shows the whole frame once it can).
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

    // Whether the last present that sent something read events from the server on the way,
    // into Xlib's queue, where waiting on the connection no longer sees them: SDL must be
    // asked for them.
    bool readEvents() const { return eventsRead_; }

    // The way the last frame sent went to the screen: copied into SDL's window frame (scaled on
    // the way, if need be), or sent to the X server by the presenter itself. Tests ask, to see
    // which one a window took.
    enum class Route { none, windowFrame, server };
    Route route() const { return route_; }

    // The window calls this just before it destroys the SDL window: gives back what the X
    // server holds for it. Frames are not presented after it.
    void releaseWindow();

private:
    // Where the canvas lies in the window's frame.
    struct Placement {
        int scale = 1;
        int left = 0;
        int top = 0;
    };

    bool presentThroughFrame();
    bool presentByServer(int windowWidth, int windowHeight);
    bool serverShows(int scale);
    void place(int frameWidth, int frameHeight);
    const std::vector<Rect>& joinedForScale();
    void copyDamage(SDL_Surface* surface, const std::vector<Rect>& changed, const std::vector<Rect>& damage,
                    std::vector<SDL_Rect>& sent);
    void copyWhole(SDL_Surface* surface, std::vector<SDL_Rect>& sent);
    void copyToSurface(SDL_Surface* surface, const ChangedSpan& span);
    SDL_Rect onSurface(const Rect& area) const;
    void timePresent(Duration took);

    SDL_Window* window_;
    FrameRecorder frames_;
    const std::uint32_t* paintedInto_ = nullptr;  // the window's frame painted straight into, if any
    std::vector<Rect> joinedForScale_;        // the changed parts as sent at a scale above 1
    std::vector<SDL_Rect> sent_;              // the rectangles of the frame being sent
    std::vector<std::uint32_t> scaledRow_;  // a span repeated out, for a frame of another layout
    // The window frame the last present wrote into, if SDL's: SDL makes a new one whenever the
    // window's size changes, possibly at the same address. Null while the server scales.
    const SDL_Surface* surface_ = nullptr;
    // The size in pixels of the window's frame the canvas was placed in.
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    Placement placement_;
    bool wholeFrame_ = true;
    Route route_ = Route::none;
    // The frame the server is sent, while the canvas is shown on X11 at a scale it can show;
    // refused once at scale 1, or once scaled, never asked again for that kind of scale.
    std::unique_ptr<X11ServerFrame> serverFrame_;
    bool serverRefusedUnscaled_ = false;
    bool serverRefusedScaled_ = false;
    bool eventsRead_ = false;

    std::optional<Duration> typicalPresentTime_;
    int presentsTimed_ = 0;
    Duration timeTaken_{};
};

}  // namespace platform
