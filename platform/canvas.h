// The off-screen pixel buffer every program paints into, and its filled shapes.
//
// Pixel (x, y) is the unit square [x, x+1) x [y, y+1). Every primitive clips to the canvas, so
// coordinates may be negative or far outside it. The primitives work a row span at a time.
// Boxes are given as (left, top, right, bottom) with the right and bottom edges excluded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"

namespace platform {

// A small picture of coverage (0 none to 255 full) such as a rasterized glyph, kept in the form
// the canvas blends fastest: a weight word per pixel, rows padded with zero weights to whole
// blocks. Built once per glyph and blended many times.
class CoverageImage {
public:
    CoverageImage() = default;
    // rows rows of width coverage bytes, each row pitch bytes after the one before.
    CoverageImage(const std::uint8_t* coverage, int width, int rows, std::ptrdiff_t pitch);

    int width() const { return width_; }
    int rows() const { return rows_; }

private:
    friend class Canvas;
    friend bool operator==(const CoverageImage&, const CoverageImage&) = default;
    int width_ = 0;
    int rows_ = 0;
    int stride_ = 0;                      // width_ rounded up to whole blocks
    std::vector<std::uint32_t> weights_;  // rows_ rows of stride_ words
};

class DrawList;

class Canvas {
public:
    // A canvas of the given size, every pixel black.
    Canvas(int width, int height);

    // A canvas over width x height pixels in the stored order that someone else owns and keeps
    // alive for as long as the canvas is used: the desktop paints straight into a window's
    // shared-memory frame this way, saving a copy of every frame.
    static Canvas over(std::uint32_t* pixels, int width, int height);

    // A copy always owns its pixels, whoever owned the original's.
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas& other);
    Canvas(Canvas&&) noexcept = default;
    Canvas& operator=(Canvas&&) noexcept = default;

    int width() const { return width_; }
    int height() const { return height_; }

    // The stored pixels, one row after another with no padding, each as 0x00RRGGBB: the
    // order that the desktop presents without conversion. Only the back ends and the PNG
    // writer look at them; everyone else goes through pixel() and the primitives.
    const std::uint32_t* storage() const { return pixels_; }
    std::uint32_t* storage() { return pixels_; }

    // The colour at (x, y) as a Color (0x00BBGGRR); (x, y) must lie on the canvas.
    Color pixel(int x, int y) const;

    // Sets the one pixel (x, y); a point off the canvas is ignored. For tests that build an
    // expected picture without trusting the primitives under test, and for pixel artwork.
    void setPixel(int x, int y, Color color);

    // Fills l <= x < r, t <= y < b.
    void fillRect(int left, int top, int right, int bottom, Color color);

    // Fills the pixels whose centres lie inside or on the ellipse inscribed in [l, r) x [t, b).
    void fillEllipse(int left, int top, int right, int bottom, Color color);

    // Fills [l, r) x [t, b) with each corner cut to a quarter of a cornerWidth x cornerHeight
    // ellipse (both clamped to the box).
    void fillRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                       Color color);

    // Fills the part inside clip of a chequer of cellWidth x cellHeight cells laid from the
    // top-left corner of board across all of it: the cell in column c and row r of the chequer
    // gets even where c + r is even and odd elsewhere; a last column or row cut by the board's
    // edge is cut as well. The same pixels as a fillRect per cell, at the cost of whole rows: a
    // board of small cells is otherwise hundreds of short boxes.
    void fillChequer(const Rect& board, int cellWidth, int cellHeight, Color even, Color odd,
                     const Rect& clip);

    // Fills a polygon by the even-odd rule; a pixel centre exactly on an edge counts for left and
    // top edges only, so an axis-aligned rectangle polygon paints exactly fillRect's pixels.
    void fillPolygon(std::span<const Point> corners, Color color);

    // Paints the band of penWidth pixels just inside [l, r) x [t, b).
    void frameRect(int left, int top, int right, int bottom, int penWidth, Color color);

    // Paints the Bresenham path from (x0, y0) up to but not including (x1, y1); each path pixel
    // (x, y) paints the penWidth x penWidth square [x, x + penWidth) x [y, y + penWidth).
    void drawLine(int x0, int y0, int x1, int y1, int penWidth, Color color);

    // Blends color into the pixels under image placed with its top-left corner at (x, y): pixel
    // (x + i, y + row) is weighted by byte i of that row. Only the part inside clip and the
    // canvas changes, though pixels of the same row just right of it may be written back as
    // they were. Used by the text renderer, a glyph at a time.
    void blendCoverage(int x, int y, const CoverageImage& image, Color color, const Rect& clip);

    // For the back ends, which show only what changed between frames. While a list is attached
    // the primitives and the text drawn on the canvas append their commands to it and leave the
    // pixels alone (platform/core/draw_list.h); null paints at once, as every canvas does
    // unless a back end says otherwise.
    void recordInto(DrawList* list) { recording_ = list; }
    DrawList* recording() const { return recording_; }

    // For the back ends' replay of a frame's damage: the primitives paint only inside area cut
    // to the canvas, as if the rest of the canvas were not there. The whole canvas unless set.
    void limitTo(const Rect& area);
    const Rect& limit() const { return limit_; }

private:
    int width_;
    int height_;
    Rect limit_;
    DrawList* recording_ = nullptr;
    std::vector<std::uint32_t> owned_;  // empty for a canvas over someone else's pixels
    std::uint32_t* pixels_;
};

}  // namespace platform
