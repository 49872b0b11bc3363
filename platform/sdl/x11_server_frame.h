// A window's frames handed to the X server by the program itself rather than through SDL: the
// canvas lies in memory shared with the server, and each present sends just its damage, shown
// as it is or, every canvas pixel a square block, scaled by the RENDER extension from a pixmap
// of the canvas's size.
//
// At a scale above 1 this costs the program nothing per screen pixel (the copy into SDL's
// window frame repeated each pixel scale x scale times, and the server then read all of them);
// the server scales on its own side, on the graphics card where it has one. At scale 1 it saves
// the round trip SDL makes after every present: a small damage goes in the request itself and
// nothing is waited for.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"

namespace platform {

class X11ServerFrame {
public:
    // The frame for window's canvas of width x height, shown at scale to begin with; null where
    // the window is not on X11, or cannot show the canvas at that scale (shows), or the server
    // lacks MIT-SHM or a format this needs, or refuses the shared memory (a server on another
    // machine). The desktop presenter opens one whenever a window's canvas comes to be shown,
    // and asks no more for that kind of scale once refused.
    static std::unique_ptr<X11ServerFrame> open(SDL_Window* window, int width, int height, int scale);
    ~X11ServerFrame();
    X11ServerFrame(const X11ServerFrame&) = delete;
    X11ServerFrame& operator=(const X11ServerFrame&) = delete;

    // Whether the canvas can go to the window at scale: as it is where the window stores
    // pixels the way the canvas does (24 bits, 0x00RRGGBB), scaled where the server has RENDER.
    bool shows(int scale) const;

    // The shared memory the presenter's frame recorder paints the canvas into: width x height
    // pixels 0x00RRGGBB, rows one after the other. Written only between sends, never during one.
    std::uint32_t* pixels() const { return pixels_; }

    // Where the canvas goes from now on: its top-left corner at (left, top) of a window of
    // windowWidth x windowHeight pixels, at a scale it shows, black around it. The presenter
    // calls it before the first send and whenever the window's size changes.
    void place(int scale, int left, int top, int windowWidth, int windowHeight);

    // Each present: sends the pixels of areas (canvas rectangles) and shows them. Returns once
    // the shared memory may be painted into again, and whether events the server had sent
    // were read on the way (which waiting on the connection would no longer see).
    bool send(const std::vector<Rect>& areas);
    // The same for the whole canvas and the black around it (the first present after place).
    bool sendWhole();

    // Shows the last frame sent again, whole, with the black around it: the presenter calls it
    // when the window's pixels were lost (uncovered). The frame is still in the shared memory,
    // and at a scale above 1 in the server's pixmap too.
    void resend();

private:
    struct Resources;
    explicit X11ServerFrame(std::unique_ptr<Resources> resources);
    void put(const Rect& area, bool shared);
    void show(const Rect& area);
    void fillAround();
    bool finish(bool shared);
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
