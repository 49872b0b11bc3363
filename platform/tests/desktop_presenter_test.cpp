// The desktop presenter in this process, on a private X server: which way a window's frames go
// (to the server by the presenter itself where it can, else through SDL's window frame), and
// that the window then holds each frame exactly, scaled, with black around it, after a change
// only the damage sent, and all of it again after the window's pixels were lost.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/desktop_presenter.h"
#include "testing/environment_override.h"
#include "testing/xvfb_server.h"

namespace {

using Route = platform::DesktopPresenter::Route;

constexpr int canvasWidth = 64;
constexpr int canvasHeight = 40;
// The part of the picture the second frame changes, and a part far from it, in canvas pixels.
constexpr platform::Rect changedPart{4, 4, 12, 12};
constexpr platform::Rect untouchedPart{44, 26, 60, 36};
// A pixel value no frame shows, drawn over the window behind the presenter's back (valid at 16
// and at 24 bits).
constexpr unsigned long foreignPixel = 0x0841;

struct Case {
    const char* name;
    int depth;
    std::vector<std::string> serverOptions;
    int windowWidth;
    int windowHeight;
    int scale;  // of the canvas in that window
    Route route;
    Route unscaledRoute;  // in a window of the canvas's size
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Single pixels and colours whose low bits differ, so that a block sampled one canvas pixel off,
// or a channel rounded instead of cut to 16 bits, shows; second, one square changes colour.
void drawPicture(platform::Canvas& canvas, bool second)
{
    canvas.fillRect(0, 0, canvasWidth, canvasHeight, platform::rgb(0x12, 0x34, 0x56));
    canvas.fillRect(20, 2, 40, 18, platform::rgb(0xfe, 0x01, 0x80));
    canvas.fillRect(untouchedPart.left, untouchedPart.top, untouchedPart.right, untouchedPart.bottom,
                    platform::rgb(0x07, 0xf8, 0x3c));
    for (int x = 0; x < canvasWidth; x += 2) canvas.fillRect(x, 20, x + 1, 21, platform::rgb(0xff, 0xff, 0xff));
    for (int y = 0; y < canvasHeight; y += 3) canvas.fillRect(62, y, 63, y + 1, platform::rgb(0x81, 0x7f, 0x03));
    const platform::Color square = second ? platform::rgb(0x3d, 0xc2, 0x9b) : platform::rgb(0xc4, 0x0b, 0xe7);
    canvas.fillRect(changedPart.left, changedPart.top, changedPart.right, changedPart.bottom, square);
}

platform::Canvas picture(bool second)
{
    platform::Canvas canvas(canvasWidth, canvasHeight);
    drawPicture(canvas, second);
    return canvas;
}

class PresenterTest : public ::testing::TestWithParam<Case> {
protected:
    PresenterTest() : server_(GetParam().depth, GetParam().serverOptions) {}

    void SetUp() override
    {
        ASSERT_TRUE(server_.running()) << server_.error();
        environment_.set("DISPLAY", server_.displayName());
        environment_.set("WAYLAND_DISPLAY", std::nullopt);
        environment_.set("SDL_VIDEODRIVER", "x11");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // As the desktop display sets it: SDL's window frame in shared memory, not an OpenGL
        // texture (for which SDL would make the window anew).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window_ = SDL_CreateWindow("Presenter Test", 0, 0, GetParam().windowWidth, GetParam().windowHeight,
                                   SDL_WINDOW_SHOWN);
        ASSERT_TRUE(window_) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
        display_ = info.info.x11.display;
        xWindow_ = info.info.x11.window;
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(display_, xWindow_, &attributes));
        visual_ = attributes.visual;
        presenter_.emplace(window_, canvasWidth, canvasHeight);
    }

    void TearDown() override
    {
        if (presenter_) presenter_->releaseWindow();
        presenter_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool show(bool second)
    {
        drawPicture(presenter_->beginFrame(), second);
        return presenter_->present();
    }

    // Covers part of the window (window pixels) with a pixel value of no frame's.
    void drawForeign(int left, int top, int width, int height)
    {
        GC gc = XCreateGC(display_, xWindow_, 0, nullptr);
        XSetForeground(display_, gc, foreignPixel);
        XFillRectangle(display_, xWindow_, gc, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XFreeGC(display_, gc);
        XSync(display_, False);
    }

    // A colour as the window's visual stores it: each channel cut to its bits.
    unsigned long stored(platform::Color color) const
    {
        const auto channel = [](int value, unsigned long mask) {
            const int bits = std::popcount(mask);
            const int shift = std::countr_zero(mask);
            return (static_cast<unsigned long>(value) >> (8 - bits)) << shift;
        };
        return channel(platform::redOf(color), visual_->red_mask) | channel(platform::greenOf(color), visual_->green_mask) |
               channel(platform::blueOf(color), visual_->blue_mask);
    }

    // Whether the window shows frame at the case's scale and place, black around it, except
    // the window rectangle foreign, which holds foreignPixel.
    ::testing::AssertionResult showsFrame(const platform::Canvas& frame, const platform::Rect& foreign = {})
    {
        XSync(display_, False);
        const Case& c = GetParam();
        XImage* image = XGetImage(display_, xWindow_, 0, 0, static_cast<unsigned>(c.windowWidth),
                                  static_cast<unsigned>(c.windowHeight), AllPlanes, ZPixmap);
        if (!image) return ::testing::AssertionFailure() << "the window cannot be read";
        const int left = (c.windowWidth - canvasWidth * c.scale) / 2;
        const int top = (c.windowHeight - canvasHeight * c.scale) / 2;
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        for (int y = 0; y < c.windowHeight && result; ++y) {
            for (int x = 0; x < c.windowWidth; ++x) {
                const int px = x - left;
                const int py = y - top;
                const bool inside = px >= 0 && py >= 0 && px < canvasWidth * c.scale && py < canvasHeight * c.scale;
                const bool foreignHere = x >= foreign.left && x < foreign.right && y >= foreign.top && y < foreign.bottom;
                const unsigned long expected = foreignHere ? foreignPixel
                                               : inside    ? stored(frame.pixel(px / c.scale, py / c.scale))
                                                           : 0;
                const unsigned long actual = XGetPixel(image, x, y);
                if (actual != expected) {
                    result = ::testing::AssertionFailure() << "window pixel (" << x << ", " << y << ") is 0x" << std::hex
                                                           << actual << ", not 0x" << expected;
                    break;
                }
            }
        }
        XDestroyImage(image);
        return result;
    }

    // The window rectangle that canvas rectangle area covers.
    platform::Rect onWindow(const platform::Rect& area) const
    {
        const Case& c = GetParam();
        const int left = (c.windowWidth - canvasWidth * c.scale) / 2;
        const int top = (c.windowHeight - canvasHeight * c.scale) / 2;
        return platform::Rect{left + area.left * c.scale, top + area.top * c.scale, left + area.right * c.scale,
                              top + area.bottom * c.scale};
    }

    desktoptest::XvfbServer server_;
    testsupport::EnvironmentOverride environment_;
    SDL_Window* window_ = nullptr;
    Display* display_ = nullptr;
    Window xWindow_ = 0;
    Visual* visual_ = nullptr;
    std::optional<platform::DesktopPresenter> presenter_;
};

TEST_P(PresenterTest, TheFirstFrameShowsWholeWithBlackAroundIt)
{
    // Whatever the window held before, the black around the canvas is painted too.
    drawForeign(0, 0, GetParam().windowWidth, GetParam().windowHeight);
    ASSERT_TRUE(show(false));
    EXPECT_EQ(presenter_->route(), GetParam().route);
    EXPECT_TRUE(showsFrame(picture(false)));
}

TEST_P(PresenterTest, AChangedFrameShowsExactlyAndSendsOnlyItsDamage)
{
    ASSERT_TRUE(show(false));
    // Marks over the part that changes and over one that does not: a frame that sent more
    // than its damage would paint the second one over.
    const platform::Rect changed = onWindow(changedPart);
    const platform::Rect untouched = onWindow(untouchedPart);
    drawForeign(changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top);
    drawForeign(untouched.left, untouched.top, untouched.right - untouched.left, untouched.bottom - untouched.top);
    ASSERT_TRUE(show(true));
    EXPECT_EQ(presenter_->route(), GetParam().route);
    EXPECT_TRUE(showsFrame(picture(true), untouched));
    EXPECT_FALSE(show(true)) << "an unchanged frame sends nothing";
}

TEST_P(PresenterTest, LostPixelsAreSentAgainFromWhatTheScreenShows)
{
    ASSERT_TRUE(show(false));
    drawForeign(0, 0, GetParam().windowWidth, GetParam().windowHeight);
    ASSERT_TRUE(presenter_->resend());
    EXPECT_TRUE(showsFrame(picture(false)));
}

// Events the server sent while a frame went out may have been read on the way, into Xlib's
// queue: the presenter says so, and says nothing was read when nothing came.
TEST_P(PresenterTest, EventsReadOnTheWayAreReported)
{
    ASSERT_TRUE(show(false));
    // Whatever the window's making brought is SDL's to handle first.
    XSync(display_, False);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_TRUE(show(true));
    if (GetParam().route == Route::server) {
        EXPECT_FALSE(presenter_->readEvents());
    }

    Display* other = XOpenDisplay(server_.displayName().c_str());
    ASSERT_TRUE(other);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xWindow_;
    event.xclient.format = 32;
    XSendEvent(other, xWindow_, False, 0, &event);
    XSync(other, False);  // handled by the server, so on its way to the window's connection
    XCloseDisplay(other);
    ASSERT_TRUE(show(false));
    EXPECT_TRUE(presenter_->readEvents());
}

// At the canvas's own size the frames go the way a window of that size takes, and at the case's
// size once more the way they went at first, each time whole.
TEST_P(PresenterTest, ASizeChangeShowsTheWholeFrameEachWay)
{
    ASSERT_TRUE(show(false));
    const auto resize = [this](int width, int height) {
        SDL_SetWindowSize(window_, width, height);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int w = 0;
        int h = 0;
        do {
            SDL_PumpEvents();
            SDL_GetWindowSizeInPixels(window_, &w, &h);
            if (w == width && h == height) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    };
    ASSERT_TRUE(resize(canvasWidth, canvasHeight));
    ASSERT_TRUE(show(true));
    EXPECT_EQ(presenter_->route(), GetParam().unscaledRoute);
    ASSERT_TRUE(resize(GetParam().windowWidth, GetParam().windowHeight));
    drawForeign(0, 0, GetParam().windowWidth, GetParam().windowHeight);
    ASSERT_TRUE(show(false));
    EXPECT_EQ(presenter_->route(), GetParam().route);
    EXPECT_TRUE(showsFrame(picture(false)));
}

const Case cases[] = {
    {"ThreeTimesByTheServer", 24, {}, canvasWidth * 3, canvasHeight * 3, 3, Route::server, Route::server},
    {"TwiceCentredWithBlackAroundByTheServer", 24, {}, canvasWidth * 2 + 37, canvasHeight * 2 + 11, 2, Route::server,
     Route::server},
    {"OnceCentredByTheServer", 24, {}, canvasWidth + 9, canvasHeight + 4, 1, Route::server, Route::server},
    // A depth-16 window cannot take the canvas's pixels as they are: RENDER converts them as it
    // scales, and SDL's copy does at scale 1.
    {"SixteenBitsByTheServer", 16, {}, canvasWidth * 3 + 5, canvasHeight * 3 + 2, 3, Route::server, Route::windowFrame},
    {"SixteenBitsOnceThroughSdl", 16, {}, canvasWidth + 3, canvasHeight + 6, 1, Route::windowFrame,
     Route::windowFrame},
    {"WithoutSharedMemoryThroughSdl", 24, {"-extension", "MIT-SHM"}, canvasWidth * 3, canvasHeight * 3, 3,
     Route::windowFrame, Route::windowFrame},
    // Only scaling needs RENDER.
    {"ScaledWithoutRenderThroughSdl", 24, {"-extension", "RENDER"}, canvasWidth * 3, canvasHeight * 3, 3,
     Route::windowFrame, Route::server},
    {"SixteenBitsWithoutRenderThroughSdl", 16, {"-extension", "RENDER"}, canvasWidth * 2, canvasHeight * 2, 2,
     Route::windowFrame, Route::windowFrame},
};

INSTANTIATE_TEST_SUITE_P(Windows, PresenterTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
