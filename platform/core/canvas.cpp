// The canvas's pixel store and its shapes, each reduced to clipped row spans.
//
// Shape edges are decided in exact integer arithmetic: a pixel centre (x + 1/2, y + 1/2) becomes
// the odd pair (2x + 1, 2y + 1) in doubled coordinates, so "on the edge" is an equality and not
// a matter of floating-point luck. Coordinates come in as int but are widened before any sum or
// product, so boxes reaching far beyond the canvas neither overflow nor cost more than the rows
// that are visible.
#include "platform/canvas.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/core/pixel_rows.h"

namespace platform {

namespace {

using i64 = long long;
using i128 = __int128;
using u128 = unsigned __int128;

// The store keeps 0x00RRGGBB and colours are 0x00BBGGRR: swapping red and blue converts
// either way.
constexpr std::uint32_t swapRedBlue(std::uint32_t c)
{
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

i64 floorDiv(i128 n, i128 d)  // d > 0
{
    i128 q = n / d;
    return static_cast<i64>(q * d > n ? q - 1 : q);
}

i64 ceilDiv(i128 n, i128 d)  // d > 0
{
    return -floorDiv(-n, d);
}

// [lo, hi) cut to [low, high); an empty result has lo >= hi. The one place where a shape's
// extent is reconciled with the canvas and its limit: every primitive calls it before touching
// a pixel.
struct Range {
    int lo;
    int hi;
    bool empty() const { return hi <= lo; }
};

Range clip(i64 lo, i64 hi, int low, int high)
{
    return {static_cast<int>(std::clamp<i64>(lo, low, high)), static_cast<int>(std::clamp<i64>(hi, low, high))};
}

Range columns(const Canvas& canvas, i64 lo, i64 hi) { return clip(lo, hi, canvas.limit().left, canvas.limit().right); }

Range rowsOf(const Canvas& canvas, i64 lo, i64 hi) { return clip(lo, hi, canvas.limit().top, canvas.limit().bottom); }

// [left, right) x [top, bottom) cut to the canvas: where a recorded command may paint.
Rect boundsOn(const Canvas& canvas, i64 left, i64 top, i64 right, i64 bottom)
{
    const Range xs = clip(left, right, 0, canvas.width());
    const Range ys = clip(top, bottom, 0, canvas.height());
    return {xs.lo, ys.lo, xs.hi, ys.hi};
}

void fillSpan(Canvas& canvas, int y, i64 left, i64 right, std::uint32_t stored)
{
    Range xs = columns(canvas, left, right);
    if (!xs.empty())
        pixelrows::fillRow(canvas.storage() + static_cast<std::size_t>(y) * canvas.width() + xs.lo,
                           xs.hi - xs.lo, stored);
}

void fillBox(Canvas& canvas, i64 left, i64 top, i64 right, i64 bottom, std::uint32_t stored)
{
    Range xs = columns(canvas, left, right);
    Range rows = rowsOf(canvas, top, bottom);
    if (xs.empty() || rows.empty())
        return;
    // Board cells are many small boxes: clipped once, not once per row.
    pixelrows::fillRows(canvas.storage() + static_cast<std::size_t>(rows.lo) * canvas.width() + xs.lo,
                        canvas.width(), xs.hi - xs.lo, rows.hi - rows.lo, stored);
}

// For the ellipse inscribed in a w x h pixel box, whose semi-axes are w and h in doubled
// coordinates, and a row at doubled offset dy from its centre (|dy| < h): the largest doubled
// offset D from the centre that is still inside or on it, D^2 h^2 <= w^2 (h^2 - dy^2). w and h
// are below 2^32, so both sides fit in 128 bits; a floating-point estimate is corrected by the
// exact comparison.
template <typename Wide>
i64 ellipseHalfSpanIn(i64 w, i64 h, i64 ady)
{
    Wide hh = static_cast<Wide>(h) * static_cast<Wide>(h);
    Wide limit = static_cast<Wide>(w) * static_cast<Wide>(w) *
                 (static_cast<Wide>(h - ady) * static_cast<Wide>(h + ady));
    auto fits = [&](i64 d) { return static_cast<Wide>(d) * static_cast<Wide>(d) * hh <= limit; };
    double estimate = static_cast<double>(w) *
                      std::sqrt(static_cast<double>(h - ady) * static_cast<double>(h + ady)) /
                      static_cast<double>(h);
    i64 d = std::clamp<i64>(static_cast<i64>(estimate), 0, w);
    while (d > 0 && !fits(d))
        --d;
    while (d < w && fits(d + 1))
        ++d;
    return d;
}

i64 ellipseHalfSpan(i64 w, i64 h, i64 dy)
{
    if (w == 0)
        return 0;
    i64 ady = dy < 0 ? -dy : dy;
    // Every shape a game draws is far below 2^15 doubled pixels, where the products fit in 64
    // bits; only boxes reaching far off the canvas need the 128-bit path.
    constexpr i64 smallAxis = i64{1} << 15;
    if (w < smallAxis && h < smallAxis)
        return ellipseHalfSpanIn<unsigned long long>(w, h, ady);
    return ellipseHalfSpanIn<u128>(w, h, ady);
}

// The pixels [lo, hi) of one row of a shape, before clipping.
struct Span {
    i64 lo;
    i64 hi;
};

// A box [left, right) x [top, bottom) with each corner cut by a quarter of a w x h ellipse, both
// clamped to the box, a row at a time.
class RoundedBox {
public:
    RoundedBox(i64 left, i64 top, i64 right, i64 bottom, i64 w, i64 h)
        : w_(std::clamp<i64>(w, 0, right - left)),
          h_(std::clamp<i64>(h, 0, bottom - top)),
          // Doubled coordinates of the corner ellipses' centres. Left of leftCentre (right of
          // rightCentre) and above topCentre (below bottomCentre) a row is cut by its corner's
          // ellipse; between the centres it runs the full width of the box.
          leftCentre_(2 * left + w_),
          rightCentre_(2 * right - w_),
          topCentre_(2 * top + h_),
          bottomCentre_(2 * bottom - h_),
          left_(left),
          right_(right)
    {
    }

    // Row y's pixels before clipping: the full width where the row's centre lies between the
    // corner centres, elsewhere the pixels whose doubled centre 2x + 1 lies within the corner
    // ellipse's half span of the corner centres. Halving by shifts (arithmetic, so rounding
    // down) keeps the wide division out of every row.
    Span row(i64 y) const
    {
        const i64 centreY = 2 * y + 1;
        const i64 dy = centreY < topCentre_      ? centreY - topCentre_
                       : centreY > bottomCentre_ ? centreY - bottomCentre_
                                                 : 0;
        if (dy == 0)
            return {left_, right_};
        const i64 d = ellipseHalfSpan(w_, h_, dy);
        return {-((1 - (leftCentre_ - d)) >> 1), ((rightCentre_ + d - 1) >> 1) + 1};
    }

private:
    i64 w_, h_;
    i64 leftCentre_, rightCentre_, topCentre_, bottomCentre_;
    i64 left_, right_;
};

// The rows of the last few rounded box shapes filled, relative to their top-left corners: a
// frame fills hundreds of rounded boxes of a few shapes (Serpolin's segments, straight and
// turning, between its fruit and its eyes), and the exact span search would otherwise run again
// for every row of every one. A shape is the same wherever it lies, since moving it by whole
// pixels moves every doubled coordinate by an even number and every halving with it.
class RoundedShapes {
public:
    static constexpr i64 maxCachedHeight = 4096;

    // The rows of a width x height box cut by w x h corners, width below 2^31 and height at
    // most maxCachedHeight.
    const std::vector<pixelrows::Run>& of(i64 width, i64 height, i64 w, i64 h)
    {
        const Key key{width, height, w, h};
        for (Shape& shape : shapes_) {
            if (shape.key == key)
                return shape.rows;
        }
        // The one made longest ago makes way.
        Shape& shape = shapes_[next_];
        next_ = (next_ + 1) % shapeCount;
        shape.key = key;
        const RoundedBox box(0, 0, width, height, w, h);
        shape.rows.resize(static_cast<std::size_t>(height));
        for (i64 y = 0; y < height; ++y) {
            const Span span = box.row(y);
            shape.rows[static_cast<std::size_t>(y)] = {static_cast<int>(span.lo),
                                                       static_cast<int>(span.hi - span.lo)};
        }
        return shape.rows;
    }

private:
    struct Key {
        i64 width = -1, height = -1, w = -1, h = -1;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Shape {
        Key key;
        std::vector<pixelrows::Run> rows;
    };
    static constexpr std::size_t shapeCount = 16;
    std::array<Shape, shapeCount> shapes_;
    std::size_t next_ = 0;
};

// [left, right) x [top, bottom) with each corner cut by a quarter of a w x h ellipse, its rows
// filled in one call with the widest vectors: a frame has thousands of them, each too short to
// pay for a call of its own. A box that lies wholly on the canvas, as nearly every one does,
// is filled straight from its shape.
void fillRounded(Canvas& canvas, i64 left, i64 top, i64 right, i64 bottom, i64 w, i64 h,
                 std::uint32_t stored)
{
    if (right <= left || bottom <= top)
        return;
    thread_local RoundedShapes shapesOfThread;
    const std::size_t pitch = static_cast<std::size_t>(canvas.width());
    const Rect& limit = canvas.limit();
    const bool onCanvas = left >= limit.left && top >= limit.top && right <= limit.right && bottom <= limit.bottom;
    if (onCanvas && bottom - top <= RoundedShapes::maxCachedHeight) {
        const std::vector<pixelrows::Run>& shape = shapesOfThread.of(right - left, bottom - top, w, h);
        std::uint32_t* topLeft = canvas.storage() + static_cast<std::size_t>(top) * pitch + left;
        pixelrows::fillRuns(topLeft, pitch, shape.data(), static_cast<int>(shape.size()), stored);
        return;
    }
    thread_local std::vector<pixelrows::Run> clippedOfThread;
    std::vector<pixelrows::Run>& clipped = clippedOfThread;
    clipped.clear();
    const RoundedBox box(left, top, right, bottom, w, h);
    const Range rows = rowsOf(canvas, top, bottom);
    for (int y = rows.lo; y < rows.hi; ++y) {
        const Span span = box.row(y);
        const Range xs = columns(canvas, span.lo, span.hi);
        clipped.push_back({xs.lo, std::max(xs.hi - xs.lo, 0)});
    }
    pixelrows::fillRuns(canvas.storage() + static_cast<std::size_t>(rows.lo) * pitch, pitch,
                        clipped.data(), static_cast<int>(clipped.size()), stored);
}

// The point of the Bresenham path that is i steps from the start: the major axis advances by
// one every step and the minor axis follows the exact line, rounded to the nearer pixel, a tie
// keeping the pixel nearer the start.
struct LinePath {
    i64 x0, y0;
    i64 sx, sy;         // the direction of each axis, -1 or +1
    i64 major, minor;   // the lengths along the longer and the shorter axis
    bool xMajor;

    i64 minorOffset(i64 i) const
    {
        return floorDiv(static_cast<i128>(2) * i * minor + major - 1, static_cast<i128>(2) * major);
    }
    i64 x(i64 i) const { return x0 + sx * (xMajor ? i : minorOffset(i)); }
    i64 y(i64 i) const { return y0 + sy * (xMajor ? minorOffset(i) : i); }
};

// The first step in [0, steps) whose point satisfies pred, where pred is false and then true
// along the path; steps when none does.
template <typename Pred>
i64 firstStep(i64 steps, Pred pred)
{
    i64 lo = 0;
    i64 hi = steps;
    while (lo < hi) {
        i64 mid = lo + (hi - lo) / 2;
        if (pred(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      limit_{0, 0, width_, height_},
      owned_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0),
      pixels_(owned_.data())
{
}

Canvas Canvas::over(std::uint32_t* pixels, int width, int height)
{
    Canvas canvas(0, 0);
    canvas.width_ = std::max(width, 0);
    canvas.height_ = std::max(height, 0);
    canvas.limit_ = {0, 0, canvas.width_, canvas.height_};
    canvas.pixels_ = pixels;
    return canvas;
}

Canvas::Canvas(const Canvas& other)
    : width_(other.width_),
      height_(other.height_),
      limit_{0, 0, width_, height_},
      owned_(other.pixels_, other.pixels_ + static_cast<std::size_t>(other.width_) * other.height_),
      pixels_(owned_.data())
{
}

Canvas& Canvas::operator=(const Canvas& other)
{
    if (this != &other) *this = Canvas(other);
    return *this;
}

void Canvas::limitTo(const Rect& area)
{
    const Range xs = clip(area.left, area.right, 0, width_);
    const Range ys = clip(area.top, area.bottom, 0, height_);
    limit_ = {xs.lo, ys.lo, std::max(xs.lo, xs.hi), std::max(ys.lo, ys.hi)};
}

Color Canvas::pixel(int x, int y) const
{
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    return swapRedBlue(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Canvas::setPixel(int x, int y, Color color)
{
    if (recording_) {
        recording_->setPixel({x, y}, color, boundsOn(*this, x, y, static_cast<i64>(x) + 1, static_cast<i64>(y) + 1));
        return;
    }
    if (limit_.contains(x, y))
        pixels_[static_cast<std::size_t>(y) * width_ + x] = swapRedBlue(color);
}

void Canvas::fillRect(int left, int top, int right, int bottom, Color color)
{
    if (recording_) {
        recording_->fillRect({left, top, right, bottom}, color, boundsOn(*this, left, top, right, bottom));
        return;
    }
    fillBox(*this, left, top, right, bottom, swapRedBlue(color));
}

void Canvas::fillEllipse(int left, int top, int right, int bottom, Color color)
{
    if (recording_) {
        recording_->fillEllipse({left, top, right, bottom}, color, boundsOn(*this, left, top, right, bottom));
        return;
    }
    // An ellipse is the rounded rectangle whose corner ellipse is the whole box.
    fillRounded(*this, left, top, right, bottom, static_cast<i64>(right) - left,
                static_cast<i64>(bottom) - top, swapRedBlue(color));
}

void Canvas::fillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                           int cornerHeight, Color color)
{
    if (recording_) {
        recording_->fillRoundRect({left, top, right, bottom}, cornerWidth, cornerHeight, color,
                                  boundsOn(*this, left, top, right, bottom));
        return;
    }
    fillRounded(*this, left, top, right, bottom, cornerWidth, cornerHeight, swapRedBlue(color));
}

void Canvas::fillChequer(const Rect& board, int cellWidth, int cellHeight, Color even, Color odd,
                         const Rect& clipRect)
{
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    if (recording_) {
        recording_->fillChequer(board, cellWidth, cellHeight, even, odd,
                                boundsOn(*this, std::max(board.left, clipRect.left), std::max(board.top, clipRect.top),
                                         std::min(board.right, clipRect.right),
                                         std::min(board.bottom, clipRect.bottom)));
        return;
    }
    const Range xs = columns(*this, std::max(board.left, clipRect.left), std::min(board.right, clipRect.right));
    const Range ys = rowsOf(*this, std::max(board.top, clipRect.top), std::min(board.bottom, clipRect.bottom));
    if (xs.empty() || ys.empty())
        return;
    // The two kinds of row, one starting with an even cell and one with an odd one, worked out
    // once and copied into every row.
    const auto n = static_cast<std::size_t>(xs.hi - xs.lo);
    thread_local std::vector<std::uint32_t> patterns;
    patterns.resize(2 * n);
    const std::uint32_t colours[] = {swapRedBlue(even), swapRedBlue(odd)};
    const i64 firstOffset = static_cast<i64>(xs.lo) - board.left;
    int parity = static_cast<int>(firstOffset / cellWidth % 2);
    int leftInCell = cellWidth - static_cast<int>(firstOffset % cellWidth);
    for (std::size_t i = 0; i < n; ++i) {
        patterns[i] = colours[parity];
        patterns[n + i] = colours[1 - parity];
        if (--leftInCell == 0) {
            parity = 1 - parity;
            leftInCell = cellWidth;
        }
    }
    for (int y = ys.lo; y < ys.hi; ++y) {
        const i64 row = (static_cast<i64>(y) - board.top) / cellHeight;
        std::memcpy(pixels_ + static_cast<std::size_t>(y) * width_ + xs.lo,
                    patterns.data() + row % 2 * n, n * sizeof(std::uint32_t));
    }
}

void Canvas::fillPolygon(std::span<const Point> corners, Color color)
{
    struct Edge {
        i64 x0, y0, x1, y1;  // y0 < y1
    };
    // Kept between calls: the games fill dozens of small polygons per frame.
    thread_local std::vector<Edge> edges;
    thread_local std::vector<i64> crossings;
    edges.clear();

    i64 minY = 0;
    i64 maxY = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Point a = corners[i];
        Point b = corners[(i + 1) % corners.size()];
        if (a.y == b.y)
            continue;  // a horizontal edge crosses no row centre
        if (a.y > b.y)
            std::swap(a, b);
        edges.push_back({a.x, a.y, b.x, b.y});
        minY = edges.size() == 1 ? a.y : std::min<i64>(minY, a.y);
        maxY = edges.size() == 1 ? b.y : std::max<i64>(maxY, b.y);
    }
    if (edges.empty())
        return;
    if (recording_) {
        // A pixel is filled when its centre lies inside, so within the corners' extent; the
        // column right of it is counted in as well, which costs little and needs no proof.
        i64 minX = corners[0].x;
        i64 maxX = corners[0].x;
        for (const Point& p : corners) {
            minX = std::min<i64>(minX, p.x);
            maxX = std::max<i64>(maxX, p.x);
        }
        recording_->fillPolygon(corners, color, boundsOn(*this, minX, minY, maxX + 1, maxY));
        return;
    }

    std::uint32_t stored = swapRedBlue(color);
    Range rows = rowsOf(*this, minY, maxY);
    for (int y = rows.lo; y < rows.hi; ++y) {
        crossings.clear();
        for (const Edge& e : edges) {
            // The row centre y + 1/2 lies strictly between the ends' integer rows exactly
            // when y0 <= y < y1.
            if (y < e.y0 || y >= e.y1)
                continue;
            // Where the edge crosses the row centre, as xc = x0 + (y + 1/2 - y0) dx / dy.
            // The first pixel right of it is ceil(xc - 1/2): its centre is at or after xc,
            // so a centre exactly on a left edge is in and one on a right edge is out.
            i128 dx = e.x1 - e.x0;
            i128 dy = e.y1 - e.y0;
            i128 numerator = (2 * static_cast<i128>(e.x0) - 1) * dy + (2 * (y - e.y0) + 1) * dx;
            crossings.push_back(ceilDiv(numerator, 2 * dy));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            fillSpan(*this, y, crossings[i], crossings[i + 1], stored);
    }
}

void Canvas::frameRect(int left, int top, int right, int bottom, int penWidth, Color color)
{
    if (penWidth <= 0 || right <= left || bottom <= top)
        return;
    i64 l = left, t = top, r = right, b = bottom, w = penWidth;
    std::uint32_t stored = swapRedBlue(color);
    // A band wider than half the box meets the opposite one and the box is filled.
    i64 innerTop = std::min(t + w, b);
    i64 innerBottom = std::max(b - w, innerTop);
    i64 innerLeft = std::min(l + w, r);
    i64 innerRight = std::max(r - w, innerLeft);
    // Every band lies within the box, so its edges fit an int. Recorded as its four bands, a
    // frame whose colour pulses damages only them and not what it surrounds.
    const auto band = [&](i64 bandLeft, i64 bandTop, i64 bandRight, i64 bandBottom) {
        if (!recording_) {
            fillBox(*this, bandLeft, bandTop, bandRight, bandBottom, stored);
            return;
        }
        const Rect box{static_cast<int>(bandLeft), static_cast<int>(bandTop), static_cast<int>(bandRight),
                       static_cast<int>(bandBottom)};
        if (!box.empty()) recording_->fillRect(box, color, boundsOn(*this, bandLeft, bandTop, bandRight, bandBottom));
    };
    band(l, t, r, innerTop);
    band(l, innerBottom, r, b);
    band(l, innerTop, innerLeft, innerBottom);
    band(innerRight, innerTop, r, innerBottom);
}

void Canvas::drawLine(int x0, int y0, int x1, int y1, int penWidth, Color color)
{
    i64 dx = static_cast<i64>(x1) - x0;
    i64 dy = static_cast<i64>(y1) - y0;
    i64 adx = dx < 0 ? -dx : dx;
    i64 ady = dy < 0 ? -dy : dy;
    LinePath path{x0, y0, dx < 0 ? -1 : 1, dy < 0 ? -1 : 1, std::max(adx, ady), std::min(adx, ady),
                  adx >= ady};
    i64 steps = path.major;  // the end point itself is not drawn
    if (steps == 0 || penWidth <= 0)
        return;
    i64 w = penWidth;
    if (recording_) {
        // Every point of the path lies between the ends, and paints its square right and down.
        recording_->drawLine({x0, y0}, {x1, y1}, penWidth, color,
                             boundsOn(*this, std::min(x0, x1), std::min(y0, y1), std::max<i64>(x0, x1) + w,
                                      std::max<i64>(y0, y1) + w));
        return;
    }
    std::uint32_t stored = swapRedBlue(color);

    // Row by row rather than square by square, so that long lines and wide pens cost only the
    // visible rows. Row y is covered by the squares of the path points with y - w < py <= y;
    // py is monotonic along the path, so they are one run of steps, and as px moves by at most
    // one per step, their squares join into the single span from the run's leftmost px to its
    // rightmost px + w.
    i64 top = std::min(path.y(0), path.y(steps - 1));
    i64 bottom = std::max(path.y(0), path.y(steps - 1)) + w;
    Range rows = rowsOf(*this, top, bottom);
    for (int y = rows.lo; y < rows.hi; ++y) {
        i64 first, last;
        if (path.sy > 0) {
            first = firstStep(steps, [&](i64 i) { return path.y(i) > y - w; });
            last = firstStep(steps, [&](i64 i) { return path.y(i) > y; }) - 1;
        } else {
            first = firstStep(steps, [&](i64 i) { return path.y(i) <= y; });
            last = firstStep(steps, [&](i64 i) { return path.y(i) <= y - w; }) - 1;
        }
        if (first > last)
            continue;
        i64 xa = path.x(first);
        i64 xb = path.x(last);
        fillSpan(*this, y, std::min(xa, xb), std::max(xa, xb) + w, stored);
    }
}

CoverageImage::CoverageImage(const std::uint8_t* coverage, int width, int rows, std::ptrdiff_t pitch)
    : width_(std::max(width, 0)),
      rows_(std::max(rows, 0)),
      stride_((width_ + pixelrows::blockPixels - 1) / pixelrows::blockPixels * pixelrows::blockPixels),
      weights_(static_cast<std::size_t>(stride_) * rows_, 0)
{
    for (int row = 0; row < rows_; ++row) {
        for (int i = 0; i < width_; ++i)
            weights_[static_cast<std::size_t>(row) * stride_ + i] = coverage[row * pitch + i] * 0x01010101u;
    }
}

void Canvas::blendCoverage(int x, int y, const CoverageImage& image, Color color, const Rect& clipRect)
{
    if (recording_) {
        recording_->blendCoverage(
            {x, y}, image, color, clipRect,
            boundsOn(*this, std::max<i64>(x, clipRect.left), std::max<i64>(y, clipRect.top),
                     std::min<i64>(static_cast<i64>(x) + image.width_, clipRect.right),
                     std::min<i64>(static_cast<i64>(y) + image.rows_, clipRect.bottom)));
        return;
    }
    const Range xs = columns(*this, clipRect.left, clipRect.right);
    const Range ys = rowsOf(*this, clipRect.top, clipRect.bottom);
    const std::uint32_t src = swapRedBlue(color);
    const std::uint32_t* weights = image.weights_.data();
    const auto stride = static_cast<std::size_t>(image.stride_);

    const i64 firstRow = std::max<i64>(static_cast<i64>(ys.lo) - y, 0);
    const i64 endRow = std::min<i64>(static_cast<i64>(ys.hi) - y, image.rows_);
    if (firstRow >= endRow)
        return;
    const std::size_t firstPixel = static_cast<std::size_t>(y + firstRow) * width_;
    weights += static_cast<std::size_t>(firstRow) * stride;

    // Nearly every glyph lies inside from side to side: whole blocks, nothing to cut. The padding
    // may reach past the clip, as long as it stays on the canvas's row: its zero weights leave
    // the pixels they cover as they were.
    if (x >= xs.lo && static_cast<i64>(x) + image.width_ <= xs.hi &&
        static_cast<i64>(x) + image.stride_ <= width_) {
        pixelrows::blendBlocks(pixels_ + firstPixel + x, width_, weights, image.stride_,
                               static_cast<int>(endRow - firstRow), src);
        return;
    }
    // The few cut at the sides go a pixel at a time.
    const i64 firstColumn = std::max<i64>(static_cast<i64>(xs.lo) - x, 0);
    const i64 endColumn = std::min<i64>(static_cast<i64>(xs.hi) - x, image.width_);
    for (i64 r = 0; r < endRow - firstRow; ++r) {
        std::uint32_t* row = pixels_ + firstPixel + static_cast<std::size_t>(r) * width_;
        const std::uint32_t* rowWeights = weights + static_cast<std::size_t>(r) * stride;
        for (i64 i = firstColumn; i < endColumn; ++i)
            row[x + i] = pixelrows::blendPixel(row[x + i], src, rowWeights[i] & 0xFFu);
    }
}

}  // namespace platform
