// The page's canvas element: frames go to it through putImageData, converted to the browser's
// RGBA byte order, a changed rectangle at a time.
#include "platform/web/web_screen.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The size the browser's icons look best at in a tab strip and a bookmark list.
constexpr int pageIconSize = 32;

// A canvas pixel (0x00RRGGBB) as the browser's RGBA bytes read as one little-endian word,
// fully opaque.
std::uint32_t toRgba(std::uint32_t pixel)
{
    return 0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

void convert(const std::uint32_t* from, std::uint32_t* to, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) to[i] = toRgba(from[i]);
}

// An icon pixel (0xAARRGGBB, straight alpha, as the browser's images take it) as RGBA bytes.
std::uint32_t iconToRgba(std::uint32_t pixel)
{
    return (pixel & 0xFF000000u) | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

// clang-format off
EM_JS(int, takeCanvasElement, (const char* selector, const char* title, int width, int height), {
    var element = document.querySelector(UTF8ToString(selector));
    if (!element || !element.getContext) return 0;
    var context = element.getContext("2d", {alpha: false});
    if (!context) return 0;
    element.width = width;
    element.height = height;
    document.title = UTF8ToString(title);
    Module["screenContext"] = context;
    return 1;
});

// The image over the frame's bytes is made again only when the memory under it has grown.
EM_JS(void, putFrameRegion, (const void* pixels, int width, int height, int left, int top, int right,
                             int bottom), {
    var image = Module["screenImage"];
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        Module["screenImage"] = image;
    }
    Module["screenContext"].putImageData(image, 0, 0, left, top, right - left, bottom - top);
});

EM_JS(void, setPageIcon, (const void* pixels, int size), {
    var canvas = document.createElement("canvas");
    canvas.width = size;
    canvas.height = size;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, size * size * 4);
    canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(bytes), size, size), 0, 0);
    var link = document.createElement("link");
    link.rel = "icon";
    link.href = canvas.toDataURL("image/png");
    document.head.appendChild(link);
});

EM_JS(void, removeCanvasElement, (const char* selector), {
    var element = document.querySelector(UTF8ToString(selector));
    if (element) element.style.visibility = "hidden";
});
// clang-format on

const IconImage* chooseIcon(std::span<const IconImage> icons)
{
    const IconImage* chosen = nullptr;
    for (const IconImage& icon : icons) {
        if (icon.size() == pageIconSize) return &icon;
        if (!chosen || icon.size() > chosen->size()) chosen = &icon;
    }
    return chosen;
}

}  // namespace

bool WebScreen::open(const std::string& title, int width, int height, std::span<const IconImage> icons)
{
    if (!takeCanvasElement(elementSelector, title.c_str(), width, height)) return false;
    width_ = width;
    height_ = height;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    shownAny_ = false;
    rgba_.assign(count, 0);
    if (const IconImage* icon = chooseIcon(icons)) {
        std::vector<std::uint32_t> rgba(icon->pixels().size());
        std::transform(icon->pixels().begin(), icon->pixels().end(), rgba.begin(), iconToRgba);
        setPageIcon(rgba.data(), icon->size());
    }
    return true;
}

void WebScreen::present(const Canvas& frame, const std::vector<Rect>& changed, const std::vector<Rect>& damage)
{
    if (!shownAny_) {
        shownAny_ = true;
        convert(frame.storage(), rgba_.data(), rgba_.size());
        putFrameRegion(rgba_.data(), width_, height_, 0, 0, width_, height_);
        return;
    }
    for (const Rect& area : changed) {
        for (int y = area.top; y < area.bottom; ++y) {
            const std::size_t start = static_cast<std::size_t>(y) * width_ + area.left;
            convert(frame.storage() + start, rgba_.data() + start, static_cast<std::size_t>(area.right - area.left));
        }
    }
    for (const Rect& area : damage)
        putFrameRegion(rgba_.data(), width_, height_, area.left, area.top, area.right, area.bottom);
}

void WebScreen::toCanvas(long elementX, long elementY, int& x, int& y) const
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(elementSelector, &cssWidth, &cssHeight);
    const double scaleX = cssWidth > 0 ? width_ / cssWidth : 1.0;
    const double scaleY = cssHeight > 0 ? height_ / cssHeight : 1.0;
    x = static_cast<int>(static_cast<double>(elementX) * scaleX);
    y = static_cast<int>(static_cast<double>(elementY) * scaleY);
}

void WebScreen::close() { removeCanvasElement(elementSelector); }

}  // namespace platform
