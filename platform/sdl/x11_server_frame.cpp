// Frames sent to the X server: the shared segment, the pixmap and the RENDER pictures of a
// window, made and given back under an error handler of their own, so that a server that
// refuses one of them leaves the program on SDL's path instead of ending it.
#include "platform/sdl/x11_server_frame.h"

#include <SDL_syswm.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <array>

namespace platform {

namespace {

// RENDER 0.6 brought picture transforms and filters.
constexpr int renderMajorNeeded = 0;
constexpr int renderMinorNeeded = 6;
// The canvas's layout: 32 bits a pixel, of which the low 24 hold 0x00RRGGBB.
constexpr int canvasDepth = 24;
constexpr int canvasBitsPerPixel = 32;
constexpr unsigned long canvasRedMask = 0xff0000;
constexpr unsigned long canvasGreenMask = 0x00ff00;
constexpr unsigned long canvasBlueMask = 0x0000ff;
// A damage of up to this many pixels goes in the put request itself: what a put from the shared
// memory needs after it, a round trip (the memory may not be painted into again before the
// server has read it), costs more than copying a few pages through the connection. Measured
// under Xvfb: a menu's pulsing outline of 1,700 pixels costs less that way, a falling block's
// 12,000 pixels less from the shared memory. Xlib's output buffer holds 16 KB.
constexpr long requestPutLimitInPixels = 4096;
// Black on the visuals this is used with, whose pixels hold each channel in bits of its own:
// TrueColor, and the DirectColor SDL picks where the server has it, with straight ramps.
constexpr unsigned long blackPixel = 0;

// Set by the handler below while a trap is up: X errors arrive asynchronously, and Xlib's own
// handler would end the program.
bool errorCaught = false;

int catchError(Display*, XErrorEvent*)
{
    errorCaught = true;
    return 0;
}

// Catches the X errors of the requests made while it lives, once they have been answered.
// Only the thread that runs SDL's event loop makes X requests, so the handler, which is the
// whole process's, catches nobody else's.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display)
    {
        XSync(display_, False);
        errorCaught = false;
        previous_ = XSetErrorHandler(catchError);
    }
    ~ErrorTrap()
    {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether any request made so far failed.
    bool failed()
    {
        XSync(display_, False);
        return errorCaught;
    }

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// Whether the server stores depth-24 pixmaps at 32 bits a pixel, as the canvas is laid out.
bool hasCanvasPixmapFormat(Display* display)
{
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || (formats[i].depth == canvasDepth && formats[i].bits_per_pixel == canvasBitsPerPixel);
    if (formats) XFree(formats);
    return found;
}

}  // namespace

struct X11ServerFrame::Resources {
    Display* display = nullptr;
    Window window = 0;
    int width = 0;
    int height = 0;
    XShmSegmentInfo segment{};
    bool attached = false;
    XImage* image = nullptr;
    GC windowGc = nullptr;  // puts the canvas as it is, and the black around it
    bool unscaled = false;  // whether the window stores pixels as the canvas does
    // Scaling, where the server has RENDER: the canvas in a pixmap of its own.
    Pixmap pixmap = 0;
    GC pixmapGc = nullptr;
    Picture canvas = 0;  // the pixmap's, scaled on the way out
    Picture onScreen = 0;  // the window's

    ~Resources()
    {
        if (display) {
            // Freeing what the server never made is an error of its own, caught here too.
            ErrorTrap trap(display);
            if (onScreen) XRenderFreePicture(display, onScreen);
            if (canvas) XRenderFreePicture(display, canvas);
            if (pixmapGc) XFreeGC(display, pixmapGc);
            if (windowGc) XFreeGC(display, windowGc);
            if (pixmap) XFreePixmap(display, pixmap);
            if (attached) XShmDetach(display, &segment);
        }
        // XShmCreateImage gives the image a destructor that leaves its data alone.
        if (image) XDestroyImage(image);
        if (segment.shmaddr && segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
    }
};

std::unique_ptr<X11ServerFrame> X11ServerFrame::open(SDL_Window* window, int width, int height, int scale)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* display = info.info.x11.display;
    if (!XShmQueryExtension(display)) return nullptr;
    // The segment goes to the server as it lies in memory, so the server must read pixels in
    // this machine's byte order.
    if ((ImageByteOrder(display) == LSBFirst) != (SDL_BYTEORDER == SDL_LIL_ENDIAN) || !hasCanvasPixmapFormat(display))
        return nullptr;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
        return nullptr;
    auto x = std::make_unique<Resources>();
    const Visual& visual = *attributes.visual;
    x->unscaled = attributes.depth == canvasDepth && visual.red_mask == canvasRedMask &&
                  visual.green_mask == canvasGreenMask && visual.blue_mask == canvasBlueMask;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    const bool render = XRenderQueryExtension(display, &event, &error) && XRenderQueryVersion(display, &major, &minor) &&
                        (major > renderMajorNeeded || minor >= renderMinorNeeded);
    // A depth-16 window is converted into by the server as it scales.
    const XRenderPictFormat* windowFormat = render ? XRenderFindVisualFormat(display, attributes.visual) : nullptr;
    const XRenderPictFormat* canvasFormat = render ? XRenderFindStandardFormat(display, PictStandardRGB24) : nullptr;
    const bool scaled = windowFormat && canvasFormat;
    if (scale == 1 ? !x->unscaled : !scaled) return nullptr;

    x->width = width;
    x->height = height;
    x->image = XShmCreateImage(display, nullptr, canvasDepth, ZPixmap, nullptr, &x->segment, static_cast<unsigned>(width),
                               static_cast<unsigned>(height));
    if (!x->image || x->image->bits_per_pixel != canvasBitsPerPixel || x->image->bytes_per_line != width * 4)
        return nullptr;
    x->segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(x->image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (x->segment.shmid < 0) return nullptr;
    x->segment.shmaddr = static_cast<char*>(shmat(x->segment.shmid, nullptr, 0));
    x->segment.readOnly = True;  // the server only reads the canvas
    x->image->data = x->segment.shmaddr;
    if (x->segment.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(x->segment.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    // From here on the display is known, so that the resources given back are freed in the server.
    x->display = display;
    x->window = info.info.x11.window;
    bool failed = false;
    {
        ErrorTrap trap(display);
        x->attached = XShmAttach(display, &x->segment);
        failed = !x->attached || trap.failed();
        // Once both sides have it attached, the segment goes as soon as both let go (or end).
        shmctl(x->segment.shmid, IPC_RMID, nullptr);
        if (!failed) {
            XGCValues values{};
            values.foreground = blackPixel;
            values.graphics_exposures = False;
            x->windowGc = XCreateGC(display, x->window, GCForeground | GCGraphicsExposures, &values);
        }
        if (!failed && scaled) {
            x->pixmap = XCreatePixmap(display, x->window, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                      canvasDepth);
            x->pixmapGc = XCreateGC(display, x->pixmap, 0, nullptr);
            x->canvas = XRenderCreatePicture(display, x->pixmap, canvasFormat, 0, nullptr);
            XRenderSetPictureFilter(display, x->canvas, FilterNearest, nullptr, 0);
            x->onScreen = XRenderCreatePicture(display, x->window, windowFormat, 0, nullptr);
        }
        failed = failed || trap.failed();
    }
    if (failed) return nullptr;
    return std::unique_ptr<X11ServerFrame>(new X11ServerFrame(std::move(x)));
}

X11ServerFrame::X11ServerFrame(std::unique_ptr<Resources> resources)
    : x_(std::move(resources)), pixels_(reinterpret_cast<std::uint32_t*>(x_->segment.shmaddr))
{
}

X11ServerFrame::~X11ServerFrame() = default;

bool X11ServerFrame::shows(int scale) const { return scale == 1 ? x_->unscaled : x_->canvas != 0; }

void X11ServerFrame::place(int scale, int left, int top, int windowWidth, int windowHeight)
{
    left_ = left;
    top_ = top;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    if (scale == scale_) return;
    scale_ = scale;
    if (scale == 1) return;
    // RENDER maps each window pixel back to the canvas: by 1/scale. At 1/3 the fixed-point
    // factor is a little short, which drifts by less than a hundredth of a pixel across a
    // canvas of a thousand pixels: every block still samples its own canvas pixel.
    const XFixed shrink = XDoubleToFixed(1.0 / scale);
    XTransform transform{{{shrink, 0, 0}, {0, shrink, 0}, {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(x_->display, x_->canvas, &transform);
}

bool X11ServerFrame::send(const std::vector<Rect>& areas)
{
    long pixels = 0;
    for (const Rect& area : areas) pixels += static_cast<long>(area.right - area.left) * (area.bottom - area.top);
    const bool shared = pixels > requestPutLimitInPixels;
    for (const Rect& area : areas) put(area, shared);
    if (scale_ > 1) {
        for (const Rect& area : areas) show(area);
    }
    return finish(shared);
}

bool X11ServerFrame::sendWhole()
{
    put(wholeCanvas(), true);
    if (scale_ > 1) show(wholeCanvas());
    fillAround();
    return finish(true);
}

void X11ServerFrame::resend()
{
    // The pixmap still holds the frame at a scale above 1; the window alone had it at scale 1.
    if (scale_ > 1) show(wholeCanvas());
    else put(wholeCanvas(), true);
    fillAround();
    finish(scale_ == 1);
}

// A put from the shared memory is read by the server in its own time: it has read it once it
// has answered everything sent before. A put in the request itself needs no answer, only to be
// on its way. Either may have read events that came meanwhile into Xlib's queue.
bool X11ServerFrame::finish(bool shared)
{
    if (shared) XSync(x_->display, False);
    else XFlush(x_->display);
    return XEventsQueued(x_->display, QueuedAfterReading) > 0;
}

Rect X11ServerFrame::wholeCanvas() const { return Rect{0, 0, x_->width, x_->height}; }

// One canvas rectangle, as it is, into the window at scale 1 and into the pixmap otherwise:
// from the shared memory, or copied into the request.
void X11ServerFrame::put(const Rect& area, bool shared)
{
    const bool unscaled = scale_ == 1;
    const Drawable target = unscaled ? x_->window : x_->pixmap;
    GC gc = unscaled ? x_->windowGc : x_->pixmapGc;
    const int toLeft = unscaled ? left_ + area.left : area.left;
    const int toTop = unscaled ? top_ + area.top : area.top;
    const auto width = static_cast<unsigned>(area.right - area.left);
    const auto height = static_cast<unsigned>(area.bottom - area.top);
    if (shared) XShmPutImage(x_->display, target, gc, x_->image, area.left, area.top, toLeft, toTop, width, height, False);
    else XPutImage(x_->display, target, gc, x_->image, area.left, area.top, toLeft, toTop, width, height);
}

// One canvas rectangle, scaled, at its place in the window.
void X11ServerFrame::show(const Rect& area)
{
    XRenderComposite(x_->display, PictOpSrc, x_->canvas, None, x_->onScreen, area.left * scale_, area.top * scale_, 0, 0,
                     left_ + area.left * scale_, top_ + area.top * scale_,
                     static_cast<unsigned>((area.right - area.left) * scale_),
                     static_cast<unsigned>((area.bottom - area.top) * scale_));
}

// The black bands above, below, left and right of the canvas, those that are not empty.
void X11ServerFrame::fillAround()
{
    const int right = left_ + x_->width * scale_;
    const int bottom = top_ + x_->height * scale_;
    const std::array<Rect, 4> bands{Rect{0, 0, windowWidth_, top_}, Rect{0, bottom, windowWidth_, windowHeight_},
                                    Rect{0, top_, left_, bottom}, Rect{right, top_, windowWidth_, bottom}};
    std::array<XRectangle, 4> rectangles{};
    int count = 0;
    for (const Rect& band : bands) {
        if (band.right <= band.left || band.bottom <= band.top) continue;
        rectangles[count++] = XRectangle{static_cast<short>(band.left), static_cast<short>(band.top),
                                         static_cast<unsigned short>(band.right - band.left),
                                         static_cast<unsigned short>(band.bottom - band.top)};
    }
    if (count > 0) XFillRectangles(x_->display, x_->window, x_->windowGc, rectangles.data(), count);
}

}  // namespace platform
