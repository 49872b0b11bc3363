// The page's canvas element as the web back end's screen: sizing it, and showing frames on it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/icon_image.h"

namespace platform {

class WebScreen {
public:
    // The element the page shows the program in, as a CSS selector for the browser's events.
    static constexpr const char* elementSelector = "#screen";

    // Takes the page's canvas element for a width x height client area titled title, with the
    // icon as the page's icon. false when the page has no canvas element to draw on.
    bool open(const std::string& title, int width, int height, std::span<const IconImage> icons);

    // Shows frame, which has the size open was given and differs from the frame before only in
    // the parts changed, which damage covers: only those parts are converted and only those
    // rectangles copied to the element, and nothing when there are none. The first frame goes
    // whole.
    void present(const Canvas& frame, const std::vector<Rect>& changed, const std::vector<Rect>& damage);

    // A point of the element's own (CSS pixel) coordinates in canvas pixels, for a page that
    // shows the canvas scaled.
    void toCanvas(long elementX, long elementY, int& x, int& y) const;

    // Takes the canvas off the page once the program has ended, as a closed window leaves the
    // screen.
    void close();

private:
    int width_ = 0;
    int height_ = 0;
    bool shownAny_ = false;             // whether a frame was presented since open
    std::vector<std::uint32_t> rgba_;   // the frame on the page in the byte order of the browser's images
};

}  // namespace platform
