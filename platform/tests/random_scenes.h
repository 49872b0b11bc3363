// Random scenes for tests of recorded frames: shapes of every kind the canvas draws, scenes of
// them, and the ways a program changes its drawing from one frame to the next; with each
// scene drawn in full, the picture a recorded frame must equal.
#pragma once

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/geometry.h"

namespace scenes {

using platform::Canvas;
using platform::Color;
using platform::CoverageImage;
using platform::Point;
using platform::Rect;
using platform::rgb;

constexpr int width = 120;
constexpr int height = 80;
// Not black, so that a pixel left unpainted where it should show the background stands out.
constexpr Color background = rgb(255, 0, 255);

// The fonts the scenes draw with: two sizes, so that a line changing font is a change.
struct Fonts {
    platform::Font small{"Meiryo UI", 10, platform::fontWeightNormal};
    platform::Font large{"Meiryo UI", 16, platform::fontWeightBold};
};

inline const Fonts& fonts()
{
    static const Fonts shared;
    return shared;
}

inline const char* const texts[] = {"Score 120", "Score 121", "PAUSED", "ゲームオーバー", "", "Wg|", "1/2 ×3"};

// One thing a scene draws, with all it needs to draw it again.
struct Shape {
    enum Kind { rect, ellipse, roundRect, chequer, polygon, frame, line, pixel, coverage, text, kinds } kind = rect;
    Rect box;
    int a = 0;
    int b = 0;
    Color color = 0;
    Color other = 0;
    Rect clip;
    std::vector<Point> corners;
    std::shared_ptr<CoverageImage> image;  // dropped with the shape, possibly before the frame is replayed
    int textIndex = 0;
    bool largeFont = false;
    unsigned format = 0;

    void draw(Canvas& canvas) const
    {
        switch (kind) {
        case rect: canvas.fillRect(box.left, box.top, box.right, box.bottom, color); break;
        case ellipse: canvas.fillEllipse(box.left, box.top, box.right, box.bottom, color); break;
        case roundRect: canvas.fillRoundRect(box.left, box.top, box.right, box.bottom, a, b, color); break;
        case chequer: canvas.fillChequer(box, a, b, color, other, clip); break;
        case polygon: canvas.fillPolygon(corners, color); break;
        case frame: canvas.frameRect(box.left, box.top, box.right, box.bottom, a, color); break;
        case line: canvas.drawLine(box.left, box.top, box.right, box.bottom, a, color); break;
        case pixel: canvas.setPixel(box.left, box.top, color); break;
        case coverage: canvas.blendCoverage(box.left, box.top, *image, color, clip); break;
        case text:
            (largeFont ? fonts().large : fonts().small).draw(canvas, texts[textIndex], box, color, format);
            break;
        case kinds: break;
        }
    }
};

// A plain shape in a box: a fill, or a rounded box with a x b corners.
inline Shape inBox(Shape::Kind kind, const Rect& box, Color color, int a = 0, int b = 0)
{
    Shape s;
    s.kind = kind;
    s.box = box;
    s.color = color;
    s.a = a;
    s.b = b;
    return s;
}

class SceneMaker {
public:
    explicit SceneMaker(unsigned seed) : random_(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    Color color() { return rgb(between(0, 255), between(0, 255), between(0, 255)); }
    // A text's alignment across and down its box.
    unsigned format() { return static_cast<unsigned>(between(0, 2)) | static_cast<unsigned>(between(0, 2)) * 4; }

    // Mostly on the canvas, sometimes across its edges, now and then far off it.
    Rect box()
    {
        const int left = chance(5) ? between(-100000, 100000) : between(-20, width + 10);
        const int top = chance(5) ? between(-100000, 100000) : between(-20, height + 10);
        return {left, top, left + between(-2, 50), top + between(-2, 40)};
    }

    Shape shape()
    {
        Shape s;
        s.kind = static_cast<Shape::Kind>(between(0, Shape::kinds - 1));
        s.box = box();
        s.a = between(0, 9);
        s.b = between(0, 9);
        s.color = color();
        s.other = color();
        s.clip = box();
        if (s.kind == Shape::chequer) s.a = between(1, 9), s.b = between(1, 9);
        if (s.kind == Shape::polygon) {
            const int n = between(3, 6);
            for (int i = 0; i < n; ++i) s.corners.push_back({between(-10, width + 10), between(-10, height + 10)});
        }
        if (s.kind == Shape::coverage) {
            const int w = between(1, 13);
            const int rows = between(1, 9);
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w * rows));
            for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(between(0, 255));
            s.image = std::make_shared<CoverageImage>(bytes.data(), w, rows, w);
        }
        s.textIndex = between(0, static_cast<int>(std::size(texts)) - 1);
        s.largeFont = chance(50);
        s.format = format();
        return s;
    }

    std::vector<Shape> scene()
    {
        std::vector<Shape> shapes;
        // Half the scenes cover the canvas first, as the programs do; the rest leave pixels
        // to the background.
        if (chance(50)) shapes.push_back(inBox(Shape::rect, {0, 0, width, height}, color()));
        const int count = between(0, 40);
        for (int i = 0; i < count; ++i) shapes.push_back(shape());
        return shapes;
    }

    std::size_t index(const std::vector<Shape>& shapes) { return static_cast<std::size_t>(between(0, static_cast<int>(shapes.size()) - 1)); }

private:
    std::mt19937 random_;
};

// How a frame differs from the one before.
struct Change {
    std::string name;
    void (*apply)(SceneMaker& make, std::vector<Shape>& shapes);
};

inline void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

inline void changeOne(SceneMaker& make, std::vector<Shape>& shapes, int which);

inline const Change changes[] = {
    {"Nothing", [](SceneMaker&, std::vector<Shape>&) {}},
    {"AColour", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 0); }},
    {"AString", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 1); }},
    {"TheOrder", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 2); }},
    {"APlace", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 3); }},
    {"ACommandMore", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 4); }},
    {"ACommandLess", [](SceneMaker& make, std::vector<Shape>& s) { changeOne(make, s, 5); }},
    {"SeveralThings",
     [](SceneMaker& make, std::vector<Shape>& s) {
         for (int n = make.between(2, 12); n > 0; --n) changeOne(make, s, make.between(0, 5));
     }},
    {"Everything", [](SceneMaker& make, std::vector<Shape>& s) { s = make.scene(); }},
    // A field of stars drifting, with one coming or going: too many edits to search for.
    {"AllMovedAndOneMoreOrLess",
     [](SceneMaker& make, std::vector<Shape>& s) {
         const int dx = make.between(-2, 2);
         const int dy = make.between(-2, 2);
         for (Shape& shape : s) {
             shape.box = {shape.box.left + dx, shape.box.top + dy, shape.box.right + dx, shape.box.bottom + dy};
             for (Point& p : shape.corners) p = {p.x + dx, p.y + dy};
         }
         changeOne(make, s, make.chance(50) ? 4 : 5);
     }},
};

inline void changeOne(SceneMaker& make, std::vector<Shape>& shapes, int which)
{
    if (shapes.empty() && which != 4) return;
    switch (which) {
    case 0: {
        Shape& s = shapes[make.index(shapes)];
        (make.chance(50) ? s.color : s.other) ^= static_cast<Color>(1u << make.between(0, 23));
        break;
    }
    case 1: {
        Shape& s = shapes[make.index(shapes)];
        if (make.chance(30)) s.largeFont = !s.largeFont;
        else if (make.chance(20)) s.format = make.format();
        else s.textIndex = make.between(0, static_cast<int>(std::size(texts)) - 1);
        if (make.chance(30)) s.kind = Shape::text;
        break;
    }
    case 2: std::swap(shapes[make.index(shapes)], shapes[make.index(shapes)]); break;
    case 3: {
        Shape& s = shapes[make.index(shapes)];
        const int dx = make.between(-3, 3);
        const int dy = make.between(-3, 3);
        s.box = {s.box.left + dx, s.box.top + dy, s.box.right + dx, s.box.bottom + dy};
        for (Point& p : s.corners) p = {p.x + dx, p.y + dy};
        break;
    }
    case 4: shapes.insert(shapes.begin() + make.between(0, static_cast<int>(shapes.size())), make.shape()); break;
    case 5: shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(make.index(shapes))); break;
    }
}

inline Canvas drawnInFull(const std::vector<Shape>& shapes)
{
    Canvas canvas(width, height);
    canvas.fillRect(0, 0, width, height, background);
    for (const Shape& s : shapes) s.draw(canvas);
    return canvas;
}

}  // namespace scenes
