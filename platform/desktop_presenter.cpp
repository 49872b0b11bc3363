// Presenting: the changed tiles of a frame copied into the window's frame and sent, and how
// long sending takes.
#include "platform/desktop_presenter.h"

#include <cstring>

#include "platform/changed_area.h"

namespace platform {

namespace {

constexpr int presentsToSkip = 3;  // the first presents also wait for mapping and set-up
constexpr int presentsToMeasure = 20;

SDL_Rect toSdl(const Rect& r) { return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

DesktopPresenter::DesktopPresenter(SDL_Window* window, int width, int height)
    : window_(window), frame_(width, height), onScreen_(width, height)
{
}

void DesktopPresenter::present()
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // A window frame made anew (SDL makes one whenever the window's size changes) holds nothing.
    if (surface != surface_) {
        surface_ = surface;
        wholeFrame_ = true;
    }
    std::vector<SDL_Rect> sent;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const bool copied = copyChanged(surface, sent);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!copied) return;
    std::swap(frame_, onScreen_);
    if (sent.empty()) return;
    const TimePoint start = std::chrono::steady_clock::now();
    SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
    timePresent(std::chrono::steady_clock::now() - start);
}

// Copies what has to be sent into the window's frame and lists it in sent. False when the
// window's frame cannot take the canvas (a window smaller than it asked for).
bool DesktopPresenter::copyChanged(SDL_Surface* surface, std::vector<SDL_Rect>& sent)
{
    if (surface->w < frame_.width() || surface->h < frame_.height()) return false;
    if (wholeFrame_) {
        for (int y = 0; y < frame_.height(); ++y) copyToSurface(surface, ChangedSpan{y, 0, frame_.width()});
        sent.push_back(SDL_Rect{0, 0, frame_.width(), frame_.height()});
        wholeFrame_ = false;
        return true;
    }
    // The window's frame holds the frame on screen: only the spans that differ need copying,
    // though the rectangles sent around them are larger.
    const auto copy = [&](const ChangedSpan& span) { copyToSurface(surface, span); };
    for (const Rect& area : changedRectangles(frame_, onScreen_, copy)) sent.push_back(toSdl(area));
    return true;
}

void DesktopPresenter::copyToSurface(SDL_Surface* surface, const ChangedSpan& span)
{
    const int width = span.right - span.left;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    const std::uint32_t* from = frame_.storage() + static_cast<std::size_t>(span.y) * frame_.width() + span.left;
    auto* to = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(span.y) * surface->pitch +
               static_cast<std::size_t>(span.left) * surface->format->BytesPerPixel;
    // X11 at 24 bits keeps a canvas's own layout; anything else is converted on the way.
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) std::memcpy(to, from, rowBytes);
    else SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_RGB888, from, static_cast<int>(rowBytes),
                           surface->format->format, to, surface->pitch);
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
