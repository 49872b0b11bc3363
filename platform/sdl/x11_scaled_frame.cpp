// Scaling in the X server: the shared segment, the pixmap and the RENDER pictures of a window,
// made and given back under an error handler of their own, so that a server that refuses
// one of them leaves the program on SDL's path instead of ending it.
#include "platform/sdl/x11_scaled_frame.h"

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

struct X11ScaledFrame::Resources {
    Display* display = nullptr;
    Window window = 0;
    int width = 0;
    int height = 0;
    XShmSegmentInfo segment{};
    bool attached = false;
    XImage* image = nullptr;
    Pixmap pixmap = 0;
    GC gc = nullptr;
    Picture canvas = 0;  // the pixmap's, scaled on the way out
    Picture onScreen = 0;  // the window's

    ~Resources()
    {
        if (display) {
            // Freeing what the server never made is an error of its own, caught here too.
            ErrorTrap trap(display);
            if (onScreen) XRenderFreePicture(display, onScreen);
            if (canvas) XRenderFreePicture(display, canvas);
            if (gc) XFreeGC(display, gc);
            if (pixmap) XFreePixmap(display, pixmap);
            if (attached) XShmDetach(display, &segment);
        }
        // XShmCreateImage gives the image a destructor that leaves its data alone.
        if (image) XDestroyImage(image);
        if (segment.shmaddr && segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
    }
};

std::unique_ptr<X11ScaledFrame> X11ScaledFrame::open(SDL_Window* window, int width, int height)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* display = info.info.x11.display;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XShmQueryExtension(display) || !XRenderQueryExtension(display, &event, &error) ||
        !XRenderQueryVersion(display, &major, &minor) ||
        (major == renderMajorNeeded && minor < renderMinorNeeded))
        return nullptr;
    // The segment goes to the server as it lies in memory, so the server must read pixels in
    // this machine's byte order.
    if ((ImageByteOrder(display) == LSBFirst) != (SDL_BYTEORDER == SDL_LIL_ENDIAN) || !hasCanvasPixmapFormat(display))
        return nullptr;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return nullptr;
    // A depth-16 window is converted into by the server as it scales.
    const XRenderPictFormat* windowFormat = XRenderFindVisualFormat(display, attributes.visual);
    const XRenderPictFormat* canvasFormat = XRenderFindStandardFormat(display, PictStandardRGB24);
    if (!windowFormat || !canvasFormat) return nullptr;

    auto x = std::make_unique<Resources>();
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
            x->pixmap = XCreatePixmap(display, x->window, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                      canvasDepth);
            x->gc = XCreateGC(display, x->pixmap, 0, nullptr);
            x->canvas = XRenderCreatePicture(display, x->pixmap, canvasFormat, 0, nullptr);
            XRenderSetPictureFilter(display, x->canvas, FilterNearest, nullptr, 0);
            x->onScreen = XRenderCreatePicture(display, x->window, windowFormat, 0, nullptr);
            failed = trap.failed();
        }
    }
    if (failed) return nullptr;
    return std::unique_ptr<X11ScaledFrame>(new X11ScaledFrame(std::move(x)));
}

X11ScaledFrame::X11ScaledFrame(std::unique_ptr<Resources> resources)
    : x_(std::move(resources)), pixels_(reinterpret_cast<std::uint32_t*>(x_->segment.shmaddr))
{
}

X11ScaledFrame::~X11ScaledFrame() = default;

void X11ScaledFrame::place(int scale, int left, int top, int windowWidth, int windowHeight)
{
    left_ = left;
    top_ = top;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    if (scale == scale_) return;
    scale_ = scale;
    // RENDER maps each window pixel back to the canvas: by 1/scale. At 1/3 the fixed-point
    // factor is a little short, which drifts by less than a hundredth of a pixel across a
    // canvas of a thousand pixels: every block still samples its own canvas pixel.
    const XFixed shrink = XDoubleToFixed(1.0 / scale);
    XTransform transform{{{shrink, 0, 0}, {0, shrink, 0}, {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(x_->display, x_->canvas, &transform);
}

void X11ScaledFrame::send(const std::vector<Rect>& areas)
{
    for (const Rect& area : areas) put(area);
    for (const Rect& area : areas) show(area);
    // The server has read the segment once it has answered everything before this.
    XSync(x_->display, False);
}

void X11ScaledFrame::sendWhole()
{
    put(wholeCanvas());
    show(wholeCanvas());
    fillAround();
    XSync(x_->display, False);
}

void X11ScaledFrame::resend()
{
    show(wholeCanvas());
    fillAround();
    XFlush(x_->display);
}

Rect X11ScaledFrame::wholeCanvas() const { return Rect{0, 0, x_->width, x_->height}; }

// One canvas rectangle from the shared memory into the pixmap, as it is.
void X11ScaledFrame::put(const Rect& area)
{
    XShmPutImage(x_->display, x_->pixmap, x_->gc, x_->image, area.left, area.top, area.left, area.top,
                 static_cast<unsigned>(area.right - area.left), static_cast<unsigned>(area.bottom - area.top), False);
}

// One canvas rectangle, scaled, at its place in the window.
void X11ScaledFrame::show(const Rect& area)
{
    XRenderComposite(x_->display, PictOpSrc, x_->canvas, None, x_->onScreen, area.left * scale_, area.top * scale_, 0, 0,
                     left_ + area.left * scale_, top_ + area.top * scale_,
                     static_cast<unsigned>((area.right - area.left) * scale_),
                     static_cast<unsigned>((area.bottom - area.top) * scale_));
}

// The black bands above, below, left and right of the scaled canvas, those that are not empty.
void X11ScaledFrame::fillAround()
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
    if (count == 0) return;
    const XRenderColor black{0, 0, 0, 0xffff};
    XRenderFillRectangles(x_->display, PictOpSrc, x_->onScreen, &black, rectangles.data(), count);
}

}  // namespace platform
