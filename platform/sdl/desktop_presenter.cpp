// Presenting: the changed tiles of a frame copied into the window's frame and sent, and how
// long sending takes.
#include "platform/sdl/desktop_presenter.h"

#include <algorithm>
#include <cstring>

#include "platform/core/changed_area.h"

namespace platform {

namespace {

constexpr int presentsToSkip = 3;  // the first presents also wait for mapping and set-up
constexpr int presentsToMeasure = 20;

}  // namespace

DesktopPresenter::DesktopPresenter(SDL_Window* window, int width, int height)
    : window_(window), frame_(width, height), onScreen_(width, height)
{
}

bool DesktopPresenter::present()
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // A frame smaller than the canvas (a window the desktop made smaller than asked) shows
    // nothing until the window has its size.
    if (!surface || surface->w < frame_.width() || surface->h < frame_.height()) return false;
    if (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) place(surface);
    std::vector<SDL_Rect> sent;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // Where the window's frame is the canvas's very layout, it is itself the frame on screen to
    // compare with; otherwise the last frame is kept beside it.
    const bool surfaceIsCanvas = surface->format->format == SDL_PIXELFORMAT_RGB888 && placement_.scale == 1 &&
                                 surface->w == frame_.width() && surface->h == frame_.height() &&
                                 surface->pitch == frame_.width() * static_cast<int>(sizeof(std::uint32_t));
    if (wholeFrame_) {
        copyWhole(surface, sent);
    } else {
        const Canvas onSurface = surfaceIsCanvas ? Canvas::over(static_cast<std::uint32_t*>(surface->pixels),
                                                                frame_.width(), frame_.height())
                                                 : Canvas(0, 0);
        copyChanged(surface, surfaceIsCanvas ? onSurface : onScreen_, sent);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!surfaceIsCanvas) std::swap(frame_, onScreen_);
    if (sent.empty()) return false;
    const TimePoint start = std::chrono::steady_clock::now();
    SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
    timePresent(std::chrono::steady_clock::now() - start);
    return true;
}

bool DesktopPresenter::resend()
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    const bool kept = surface && surface == surface_ && surface->w == surfaceWidth_ && surface->h == surfaceHeight_ &&
                      !wholeFrame_;
    if (!kept) {
        wholeFrame_ = true;
        return false;
    }
    SDL_UpdateWindowSurface(window_);
    return true;
}

// A new window frame holds nothing yet, and may have another size: the canvas goes in its
// middle at the largest whole scale that fits.
void DesktopPresenter::place(const SDL_Surface* surface)
{
    surface_ = surface;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    const int scale = std::max(1, std::min(surface->w / frame_.width(), surface->h / frame_.height()));
    placement_ = Placement{scale, (surface->w - frame_.width() * scale) / 2, (surface->h - frame_.height() * scale) / 2};
    wholeFrame_ = true;
}

void DesktopPresenter::copyWhole(SDL_Surface* surface, std::vector<SDL_Rect>& sent)
{
    const Placement& p = placement_;
    const bool covered = p.left == 0 && p.top == 0 && frame_.width() * p.scale == surface->w &&
                         frame_.height() * p.scale == surface->h;
    if (!covered) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    for (int y = 0; y < frame_.height(); ++y) copyToSurface(surface, ChangedSpan{y, 0, frame_.width()});
    sent.push_back(SDL_Rect{0, 0, surface->w, surface->h});
    wholeFrame_ = false;
}

void DesktopPresenter::copyChanged(SDL_Surface* surface, const Canvas& shown, std::vector<SDL_Rect>& sent)
{
    // The window's frame holds the frame on screen: only the spans that differ need copying,
    // though the rectangles sent around them are larger. A span is copied after it was compared,
    // so shown may be the window's frame itself.
    const auto copy = [&](const ChangedSpan& span) { copyToSurface(surface, span); };
    for (const Rect& area : changedRectangles(frame_, shown, copy)) sent.push_back(onSurface(area));
}

SDL_Rect DesktopPresenter::onSurface(const Rect& area) const
{
    const Placement& p = placement_;
    return SDL_Rect{p.left + area.left * p.scale, p.top + area.top * p.scale, (area.right - area.left) * p.scale,
                    (area.bottom - area.top) * p.scale};
}

// Copies one span, scaled, into its rows of the window's frame: each pixel repeated across, the
// first row then repeated down. X11 at 24 bits keeps a canvas's own layout, so the pixels go
// straight in; any other layout is converted on the way.
void DesktopPresenter::copyToSurface(SDL_Surface* surface, const ChangedSpan& span)
{
    const int scale = placement_.scale;
    const int count = span.right - span.left;
    const int width = count * scale;
    const std::uint32_t* from = frame_.storage() + static_cast<std::size_t>(span.y) * frame_.width() + span.left;
    const SDL_Rect area = onSurface(Rect{span.left, span.y, span.right, span.y + 1});
    auto* to = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(area.y) * surface->pitch +
               static_cast<std::size_t>(area.x) * surface->format->BytesPerPixel;
    const bool sameLayout = surface->format->format == SDL_PIXELFORMAT_RGB888;
    const std::uint32_t* row = from;
    if (scale > 1) {
        if (!sameLayout) scaledRow_.resize(static_cast<std::size_t>(width));
        std::uint32_t* scaled = sameLayout ? reinterpret_cast<std::uint32_t*>(to) : scaledRow_.data();
        for (int x = 0; x < count; ++x) std::fill_n(scaled + static_cast<std::ptrdiff_t>(x) * scale, scale, from[x]);
        row = scaled;
    }
    if (!sameLayout) {
        SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_RGB888, row, width * static_cast<int>(sizeof *row),
                          surface->format->format, to, surface->pitch);
    } else if (row == from) {
        std::memcpy(to, from, static_cast<std::size_t>(width) * sizeof *from);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * surface->format->BytesPerPixel;
    for (int copy = 1; copy < scale; ++copy) std::memcpy(to + static_cast<std::size_t>(copy) * surface->pitch, to, rowBytes);
}

Point DesktopPresenter::toCanvas(int x, int y) const
{
    // SDL's window coordinates are the frame's pixels on X11, and may be larger units on a
    // Wayland output that scales windows.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const auto toPixels = [](int value, int pixels, int units) {
        return units > 0 && pixels > 0 ? static_cast<int>(static_cast<long long>(value) * pixels / units) : value;
    };
    const auto floorDivide = [](int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); };
    const Placement& p = placement_;
    return Point{floorDivide(toPixels(x, surfaceWidth_, windowWidth) - p.left, p.scale),
                 floorDivide(toPixels(y, surfaceHeight_, windowHeight) - p.top, p.scale)};
}

void DesktopPresenter::timePresent(Duration took)
{
    if (typicalPresentTime_) return;
    ++presentsTimed_;
    if (presentsTimed_ <= presentsToSkip) return;
    timeTaken_ += took;
    if (presentsTimed_ < presentsToSkip + presentsToMeasure) return;
    typicalPresentTime_ = timeTaken_ / presentsToMeasure;
}

}  // namespace platform
