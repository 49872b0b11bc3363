// How the Windows back end shows a window's frames: only what changed, straight from the
// recorded frame to the window through GDI.
//
// The window procedure draws each frame on the canvas beginFrame() gives, which records it
// (platform/core/frame_recorder.h). present() paints the frame's damage into the one frame the
// presenter keeps and sends the window those rectangles, by SetDIBitsToDevice at scale 1 and by
// StretchDIBits at a whole-number scale; a frame that changed nowhere costs no GDI call at all.
// When the system lost the window's pixels (WM_PAINT), the kept frame is sent again whole.
#pragma once

#include <windows.h>

#include <cstddef>

#include "platform/canvas.h"
#include "platform/core/frame_recorder.h"
#include "platform/geometry.h"

namespace platform {

class WindowsPresenter {
public:
    // Where the canvas lies in the window's client area: every canvas pixel a square of scale x
    // scale screen pixels, the top left corner at (left, top), black around it.
    struct Placement {
        int scale = 1;
        int left = 0;
        int top = 0;
    };

    WindowsPresenter(int width, int height);

    // The canvas the next frame is drawn on; present() ends the frame.
    Canvas& beginFrame() { return frames_.beginFrame(); }
    int width() const { return frames_.frame().width(); }
    int height() const { return frames_.frame().height(); }

    // Ends the frame drawn since beginFrame() and sends its damage to dc, whose client area is
    // client: the number of rectangles sent, 0 when the frame changed nowhere. The first frame,
    // and the first after a new placement, goes whole with the black around it. Without a dc
    // the frame is kept, and the next one goes whole.
    std::size_t present(HDC dc, const RECT& client);

    // WM_PAINT: sends the kept frame again, whole, with the black around it. False when no frame
    // was shown yet.
    bool repaint(HDC dc, const RECT& client) const;

    // A new placement (full screen, or back to the window): the next present sends everything.
    void place(const Placement& placement);
    const Placement& placement() const { return placement_; }

    // The last whole frame, as the screen shows it.
    const Canvas& frame() const { return frames_.frame(); }

private:
    void sendWhole(HDC dc, const RECT& client) const;
    void send(HDC dc, const Rect& area) const;

    FrameRecorder frames_;
    Placement placement_;
    bool shownOnce_ = false;
    bool wholeFrame_ = true;
};

}  // namespace platform
