// Presenting: the changed tiles of a frame copied into the window's frame and sent, or handed
// to the X server by the presenter itself, and how long sending takes.
#include "platform/sdl/desktop_presenter.h"

#include <algorithm>
#include <cstring>


namespace platform {

namespace {

constexpr int presentsToSkip = 3;  // the first presents also wait for mapping and set-up
constexpr int presentsToMeasure = 20;

}  // namespace

DesktopPresenter::DesktopPresenter(SDL_Window* window, int width, int height)
    : window_(window), frames_(width, height, rgb(0, 0, 0))
{
}

DesktopPresenter::~DesktopPresenter() { releaseWindow(); }

void DesktopPresenter::releaseWindow()
{
    // The recorder lets go of the shared memory before it goes.
    if (serverFrame_ && paintedInto_ == serverFrame_->pixels()) {
        frames_.paintInto(nullptr);
        paintedInto_ = nullptr;
    }
    serverFrame_.reset();
}

bool DesktopPresenter::present()
{
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &windowWidth, &windowHeight);
    const bool fits = windowWidth >= width() && windowHeight >= height();
    const int scale = fits ? std::min(windowWidth / width(), windowHeight / height()) : 1;
    if (fits && serverShows(scale)) return presentByServer(windowWidth, windowHeight);
    const bool leavingServer = serverFrame_ != nullptr;
    if (leavingServer) surface_ = nullptr;  // whatever SDL's frame held, the window shows something else now
    const bool sent = presentThroughFrame();
    // Shown through SDL now (or the window too small), the server's resources wait for
    // nothing; the recorder paints elsewhere by now.
    if (leavingServer) serverFrame_.reset();
    return sent;
}

bool DesktopPresenter::serverShows(int scale)
{
    if (serverFrame_) return serverFrame_->shows(scale);
    bool& refused = scale == 1 ? serverRefusedUnscaled_ : serverRefusedScaled_;
    if (refused) return false;
    serverFrame_ = X11ServerFrame::open(window_, width(), height(), scale);
    refused = !serverFrame_;
    return serverFrame_ != nullptr;
}

bool DesktopPresenter::presentByServer(int windowWidth, int windowHeight)
{
    if (surface_ || windowWidth != frameWidth_ || windowHeight != frameHeight_ || route_ != Route::server) {
        surface_ = nullptr;
        place(windowWidth, windowHeight);
        serverFrame_->place(placement_.scale, placement_.left, placement_.top, windowWidth, windowHeight);
    }
    std::uint32_t* target = serverFrame_->pixels();
    if (target != paintedInto_) {
        frames_.paintInto(target);
        paintedInto_ = target;
        wholeFrame_ = true;
    }
    const std::vector<Rect>& damage = frames_.endFrame();
    if (!wholeFrame_ && damage.empty()) return false;
    const TimePoint start = std::chrono::steady_clock::now();
    if (wholeFrame_) eventsRead_ = serverFrame_->sendWhole();
    else eventsRead_ = serverFrame_->send(placement_.scale == 1 ? damage : joinedForScale());
    timePresent(std::chrono::steady_clock::now() - start);
    wholeFrame_ = false;
    route_ = Route::server;
    return true;
}

bool DesktopPresenter::presentThroughFrame()
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // A frame smaller than the canvas (a window the desktop made smaller than asked) shows
    // nothing until the window has its size.
    const bool usable = surface && surface->w >= width() && surface->h >= height();
    if (usable && (surface != surface_ || surface->w != frameWidth_ || surface->h != frameHeight_)) {
        surface_ = surface;
        place(surface->w, surface->h);
        // A new window frame painted into holds nothing of the last frame, whatever its address.
        frames_.damageAll();
    }
    // Where the window's frame has the canvas's very layout (X11 at 24 bits and scale 1), the
    // damage is painted straight into it, and nothing is copied.
    const bool sameLayout = usable && !SDL_MUSTLOCK(surface) && surface->format->format == SDL_PIXELFORMAT_RGB888 &&
                            placement_.scale == 1 && surface->w == width() && surface->h == height() &&
                            surface->pitch == width() * static_cast<int>(sizeof(std::uint32_t));
    std::uint32_t* target = sameLayout ? static_cast<std::uint32_t*>(surface->pixels) : nullptr;
    if (target != paintedInto_) {
        frames_.paintInto(target);
        paintedInto_ = target;
    }
    const std::vector<Rect>& damage = frames_.endFrame();
    if (!usable) {
        wholeFrame_ = true;
        return false;
    }
    if (!wholeFrame_ && damage.empty()) return false;
    std::vector<SDL_Rect>& sent = sent_;
    sent.clear();
    if (paintedInto_) {
        if (wholeFrame_) sent.push_back(SDL_Rect{0, 0, surface->w, surface->h});
        else for (const Rect& area : damage) sent.push_back(onSurface(area));
        wholeFrame_ = false;
    } else {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
            wholeFrame_ = true;
            return false;
        }
        if (wholeFrame_) copyWhole(surface, sent);
        else copyDamage(surface, frames_.changedParts(), damage, sent);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    const TimePoint start = std::chrono::steady_clock::now();
    SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
    timePresent(std::chrono::steady_clock::now() - start);
    // SDL waits for the server's answer, and Xlib queues whatever events came with it.
    eventsRead_ = true;
    route_ = Route::windowFrame;
    return true;
}

bool DesktopPresenter::resend()
{
    // What the window's frame (or the server's pixmap) holds is the frame on screen, unless the
    // window changed size since; SDL's frame is not even asked for then, which would make one
    // of the new size for nothing.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &windowWidth, &windowHeight);
    if (wholeFrame_ || windowWidth != frameWidth_ || windowHeight != frameHeight_) {
        wholeFrame_ = true;
        return false;
    }
    if (route_ == Route::server && serverFrame_) {
        serverFrame_->resend();
        return true;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface != surface_ || surface->w != frameWidth_ || surface->h != frameHeight_) {
        wholeFrame_ = true;
        return false;
    }
    SDL_UpdateWindowSurface(window_);
    return true;
}

// A new window frame holds nothing yet, and may have another size: the canvas goes in its
// middle at the largest whole scale that fits.
void DesktopPresenter::place(int frameWidth, int frameHeight)
{
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    const int scale = std::max(1, std::min(frameWidth / width(), frameHeight / height()));
    placement_ = Placement{scale, (frameWidth - width() * scale) / 2, (frameHeight - height() * scale) / 2};
    wholeFrame_ = true;
}

void DesktopPresenter::copyWhole(SDL_Surface* surface, std::vector<SDL_Rect>& sent)
{
    const Placement& p = placement_;
    const bool covered = p.left == 0 && p.top == 0 && width() * p.scale == surface->w &&
                         height() * p.scale == surface->h;
    if (!covered) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    for (int y = 0; y < height(); ++y) copyToSurface(surface, ChangedSpan{y, 0, width()});
    sent.push_back(SDL_Rect{0, 0, surface->w, surface->h});
    wholeFrame_ = false;
}

void DesktopPresenter::copyDamage(SDL_Surface* surface, const std::vector<Rect>& changed,
                                  const std::vector<Rect>& damage, std::vector<SDL_Rect>& sent)
{
    // The window's frame holds the frame before, so only what changed needs copying, scaled;
    // the rectangles sent around it are larger.
    for (const Rect& area : changed) {
        for (int y = area.top; y < area.bottom; ++y) copyToSurface(surface, ChangedSpan{y, area.left, area.right});
    }
    if (placement_.scale == 1) {
        for (const Rect& area : damage) sent.push_back(onSurface(area));
        return;
    }
    for (const Rect& area : joinedForScale()) sent.push_back(onSurface(area));
}

// A rectangle sent costs the server as much as a number of screen pixels, which at a larger
// scale are fewer canvas pixels: the changed parts are joined for sending by that smaller count.
const std::vector<Rect>& DesktopPresenter::joinedForScale()
{
    const long scale = placement_.scale;
    joinedForScale_ = frames_.changedParts();
    joinDamage(joinedForScale_, rectangleCostInPixels / (scale * scale));
    return joinedForScale_;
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
    const Canvas& frame = frames_.frame();
    const std::uint32_t* from = frame.storage() + static_cast<std::size_t>(span.y) * frame.width() + span.left;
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
    return Point{floorDivide(toPixels(x, frameWidth_, windowWidth) - p.left, p.scale),
                 floorDivide(toPixels(y, frameHeight_, windowHeight) - p.top, p.scale)};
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
