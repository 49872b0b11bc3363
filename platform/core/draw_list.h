// A frame's drawing as a list of commands: recorded behind the canvas, compared with the frame
// before, and replayed where the two differ.
//
// A command changes no pixel outside its bounds, and what it paints inside them depends on
// nothing but the command and the pixels under it. So a pixel that no differing command covers
// is painted by the same commands in the same order in both frames, and keeps its value: the
// damage, where the frame must be painted again, is the union of the bounds of the commands
// that the two lists do not have in common.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace platform {

// What draws a recorded line of text again: the font it was drawn with, kept alive by the list
// for as long as the list may replay it. Implemented by Font.
class TextPainter {
public:
    virtual ~TextPainter() = default;
    // Paints as Font::draw does, inside box and the canvas's limit.
    virtual void paint(Canvas& canvas, std::string_view utf8, const Rect& box, Color color,
                       unsigned format) = 0;
};

class DrawList {
public:
    // Called by the canvas primitives while the list is attached to a canvas of width x height:
    // each takes the primitive's arguments and bounds, the part of the canvas it may change.
    // A command whose bounds are empty paints nothing and is not kept.
    void fillRect(const Rect& box, Color color, const Rect& bounds);
    void fillEllipse(const Rect& box, Color color, const Rect& bounds);
    void fillRoundRect(const Rect& box, int cornerWidth, int cornerHeight, Color color, const Rect& bounds);
    // The chequer's clip is kept as far as it cuts the board: its bounds.
    void fillChequer(const Rect& board, int cellWidth, int cellHeight, Color even, Color odd, const Rect& bounds);
    void fillPolygon(std::span<const Point> corners, Color color, const Rect& bounds);
    void drawLine(Point from, Point to, int penWidth, Color color, const Rect& bounds);
    void setPixel(Point at, Color color, const Rect& bounds);
    void blendCoverage(Point at, const CoverageImage& image, Color color, const Rect& clip, const Rect& bounds);
    // Called by Font::draw.
    void text(const std::shared_ptr<TextPainter>& painter, std::string_view utf8, const Rect& box, Color color,
              unsigned format, const Rect& bounds);
    // Records the line as text would where the frame before drew the same line (in any colour)
    // at this point of its list, with the bounds it found then, and returns true; false where
    // it drew anything else here, and then nothing is recorded. Most lines of a frame are the
    // last frame's, in the same order, and this spares laying each out again for its bounds.
    bool repeatText(const std::shared_ptr<TextPainter>& painter, std::string_view utf8, const Rect& box, Color color,
                    unsigned format);

    // The list of the frame before, which this one is likely to repeat (null for none): kept
    // for repeatText until the next clear, and not to outlive it.
    void follow(const DrawList* before) { before_ = before; }

    // Empties the list for the next frame, keeping its memory.
    void clear();
    std::size_t size() const { return commands_.size(); }

    // The parts of areas (which do not overlap) that no fillRect paints, in rectangles that do
    // not overlap: where a frame shows whatever was under its drawing. Nothing of an area that
    // one fill covers whole, as most frames begin by doing.
    void uncovered(std::span<const Rect> areas, std::vector<Rect>& parts) const;

    // Paints every command that reaches into area, in order, on canvas limited to area.
    void replay(Canvas& canvas, const Rect& area) const;
    // The same for areas that do not overlap, in one pass over the list.
    void replay(Canvas& canvas, std::span<const Rect> areas) const;

    // Adds to damage the bounds of every command of now that before does not have in common,
    // and of every command of before that now does not: both in the same order, and equal
    // commands equal down to their colours, points, text and font. A fill that stands where
    // the other list has a fill of the same colour adds only what the two do not share.
    //
    // The commands in common are those of the shortest edit between the lists, unless that
    // takes too many edits to search for; then the lists are walked side by side, which finds
    // fewer in common where a run of commands came or went, but costs one pass. Returns
    // whether the lists were that different. With walkFirst (the last frame was), the walk is
    // all that is tried, and the answer is whether it found them that different again.
    static bool addDamage(const DrawList& before, const DrawList& now, std::vector<Rect>& damage,
                          bool walkFirst = false);

private:
    enum class Kind : std::uint8_t {
        fillRect, fillEllipse, fillRoundRect, fillChequer, fillPolygon, drawLine, setPixel,
        blendCoverage, text,
    };
    struct Command {
        Kind kind = Kind::fillRect;
        std::uint32_t format = 0;  // text only
        int values[8] = {};        // the primitive's numbers, in the order it takes them
        Color colors[2] = {};
        // Where the command's points (polygon), bytes (text) or image (coverage) lie in the
        // pools below; the painter's index for text.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        std::uint32_t painter = 0;
        Rect bounds;
    };

    void add(const Command& command);
    std::uint32_t painterIndex(const std::shared_ptr<TextPainter>& painter);
    bool same(std::size_t index, const DrawList& other, std::size_t otherIndex) const;
    // What addDamage compares once the commands both lists begin and end with are left out:
    // before's n commands and now's m from prefix on, with damage to add to.
    struct Middle {
        const DrawList& before;
        const DrawList& now;
        std::size_t prefix;
        int n;
        int m;
        std::vector<Rect>& damage;
        // The damage of before's [x0, x1) and now's [y0, y1), counted from prefix, which lie
        // between the same two commands the lists share.
        void gap(int x0, int x1, int y0, int y1) const;
    };
    // The shortest edit, if it takes at most the searched number of edits: adds its damage and
    // returns true; false and nothing added otherwise.
    static bool search(const Middle& middle);
    // The walk side by side: adds its damage and returns the number of commands it found
    // differing, on both sides together.
    static int walk(const Middle& middle);
    // The damage of before's commands [oldBegin, oldEnd) and now's [newBegin, newEnd), which
    // lie between the same two commands the lists share.
    static void addGapDamage(const DrawList& before, std::size_t oldBegin, std::size_t oldEnd, const DrawList& now,
                             std::size_t newBegin, std::size_t newEnd, std::vector<Rect>& damage);
    void paint(Canvas& canvas, const Command& command) const;
    // Adds the uncovered parts of area, given the bounds of every fillRect.
    void uncoveredIn(const Rect& area, const std::vector<Rect>& allFills, std::vector<Rect>& parts) const;

    std::vector<Command> commands_;
    std::vector<Point> points_;
    std::vector<char> text_;
    std::vector<CoverageImage> images_;
    std::vector<std::shared_ptr<TextPainter>> painters_;
    const DrawList* before_ = nullptr;
    // What uncovered works with, kept so that a warm frame allocates nothing.
    mutable std::vector<Rect> coverAllFills_;
    mutable std::vector<Rect> coverFills_;
    mutable std::vector<int> coverEdges_;
    mutable std::vector<std::pair<int, int>> coverSpans_;
};

}  // namespace platform
