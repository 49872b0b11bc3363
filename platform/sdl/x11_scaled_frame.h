// A window's frames scaled up by the X server itself: the canvas in memory shared with the
// server, copied into a pixmap of the canvas's size, and composited into the window, every
// canvas pixel a square block, by the RENDER extension.
//
// At a scale above 1 this costs the program nothing per screen pixel (the copy into SDL's
// window frame repeated each pixel scale x scale times, and the server then read all of them);
// the server scales on its own side, on the graphics card where it has one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"

namespace platform {

class X11ScaledFrame {
public:
    // The frame for window's canvas of width x height; null where the window is not on X11, or
    // the server lacks MIT-SHM, RENDER or a format this needs, or refuses the shared memory
    // (a server on another machine). The desktop presenter opens one whenever a window's
    // canvas comes to be shown scaled, and asks no more once refused.
    static std::unique_ptr<X11ScaledFrame> open(SDL_Window* window, int width, int height);
    ~X11ScaledFrame();
    X11ScaledFrame(const X11ScaledFrame&) = delete;
    X11ScaledFrame& operator=(const X11ScaledFrame&) = delete;

    // The shared memory the presenter's frame recorder paints the canvas into: width x height
    // pixels 0x00RRGGBB, rows one after the other. Written only between sends, never during one.
    std::uint32_t* pixels() const { return pixels_; }

    // Where the canvas goes from now on: its top-left corner at (left, top) of a window of
    // windowWidth x windowHeight pixels, at scale (at least 2), black around it. The presenter
    // calls it before the first send and whenever the window's size changes.
    void place(int scale, int left, int top, int windowWidth, int windowHeight);

    // Each present: sends the pixels of areas (canvas rectangles) and shows them scaled.
    // Returns once the server has read the shared memory, so that the next frame may be
    // painted into it.
    void send(const std::vector<Rect>& areas);
    // The same for the whole canvas and the black around it (the first present after place).
    void sendWhole();

    // Shows the last frame sent again, whole, with the black around it: the presenter calls it
    // when the window's pixels were lost (uncovered); the server still holds the frame.
    void resend();

private:
    struct Resources;
    explicit X11ScaledFrame(std::unique_ptr<Resources> resources);
    void put(const Rect& area);
    void show(const Rect& area);
    void fillAround();
    Rect wholeCanvas() const;

    std::unique_ptr<Resources> x_;
    std::uint32_t* pixels_ = nullptr;
    int scale_ = 1;
    int left_ = 0;
    int top_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
};

}  // namespace platform
