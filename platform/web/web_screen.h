// The page's canvas element as the web back end's screen: sizing it, and showing frames on it.
#pragma once

#include <cstdint>
#include <optional>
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

    // Shows frame, which has the size open was given. Only the rectangles where it differs from
    // the frame before are copied to the element, and nothing when it is the same.
    void present(const Canvas& frame);

    // A point of the element's own (CSS pixel) coordinates in canvas pixels, for a page that
    // shows the canvas scaled.
    void toCanvas(long elementX, long elementY, int& x, int& y) const;

    // Takes the canvas off the page once the program has ended, as a closed window leaves the
    // screen.
    void close();

private:
    int width_ = 0;
    int height_ = 0;
    std::optional<Canvas> shown_;       // the last frame presented; none before the first
    std::vector<std::uint32_t> rgba_;   // the same frame in the byte order of the browser's images
};

}  // namespace platform
