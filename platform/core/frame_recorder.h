// A window's frames as the back ends show them: each paint recorded, compared with the frame
// before, and only the damage painted again, into the one canvas that holds the frame on screen.
#pragma once

#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/core/changed_area.h"
#include "platform/core/draw_list.h"
#include "platform/geometry.h"

namespace platform {

class FrameRecorder {
public:
    // Frames of width x height; a pixel that no command of a frame paints shows background.
    FrameRecorder(int width, int height, Color background);

    // The canvas a paint message carries: it records what the window procedure draws and
    // paints nothing until endFrame.
    Canvas& beginFrame();

    // Paints the damage of the frame recorded since beginFrame and returns it: rectangles that
    // hold every pixel that changed, none overlapping another; empty when the frame is the
    // same as the one before. Afterwards frame() holds the whole new frame, exactly as painting
    // its commands in full on background would.
    const std::vector<Rect>& endFrame();

    // The same damage before it was joined into rectangles worth sending: the bounds of the
    // commands that differ, joined only where they overlap. Where the frame is copied on the
    // way to the screen (scaled, or converted), only these parts need copying; a joined
    // rectangle around them also holds pixels that did not change.
    // Joined when first asked for: a back end that sends the frame as it stands never needs them.
    const std::vector<Rect>& changedParts() const;

    // The last whole frame, for the back end to present from and for tests and tools to read.
    const Canvas& frame() const { return frame_; }

    // The commands of the last frame ended, for tests that paint it again in full.
    const DrawList& lastDrawing() const { return lists_[current_]; }
    Color background() const { return background_; }

    // From the next frame on, frames are painted straight into pixels, a store of the frame's
    // size and the canvas's layout that the caller keeps alive until told otherwise (a window's
    // own frame, which then needs no copy), or with null into a store of the recorder's own.
    // The next frame is then painted whole: the new store holds nothing of the last.
    void paintInto(std::uint32_t* pixels);
    const std::uint32_t* pixels() const { return frame_.storage(); }

    // Makes the next frame's damage the whole canvas, as for the very first one.
    void damageAll() { wholeFrame_ = true; }

private:
    Canvas frame_;
    Color background_;
    DrawList lists_[2];
    int current_ = 0;
    bool wholeFrame_ = true;
    bool tooDifferent_ = false;  // the last frame's lists, to DrawList::addDamage
    std::vector<Rect> differing_;  // the bounds of the commands that differ, as found
    mutable std::vector<Rect> changed_;
    mutable bool changedJoined_ = false;
    std::vector<Rect> damage_;
    std::vector<Rect> uncovered_;  // of the damage, while it is painted
};

// A rectangle of damage costs about as much as painting this many pixels of it again and sending
// them: the server's request for the rectangle, and the pass over the frame's commands that
// paints it. Measured on the games: joining by the server's cost alone (changed_area.h), which
// knows nothing of painting, spreads a field of moving stars into the whole screen.
inline constexpr long damageRectangleCostInPixels = 1024;

// Joins damage rectangles wherever they overlap, so that no pixel is painted or sent twice, and
// wherever one rectangle costs less than two: where the joined rectangle holds at most
// costInPixels pixels more than the two (changed_area.h's cost of a rectangle sent) and
// reaches into no other. Many small rectangles are first rounded out to the cells of a grid,
// cells a sixteenth of a rectangle's cost or less, and gathered into runs of them. Every
// pixel of damage stays covered, and nothing outside the rectangles' bounds is added.
void joinDamage(std::vector<Rect>& damage, long costInPixels = rectangleCostInPixels);

}  // namespace platform
