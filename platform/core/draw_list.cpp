// Recording the canvas's commands, finding the ones two frames do not share, and replaying them.
#include "platform/core/draw_list.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// The edit distance up to which two lists are matched command by command. Frames of the games
// differ in a handful of commands (a sprite moved, a score redrawn, a snake's head added and
// its tail taken off); past this many the lists have little in common and the search would
// cost more than it saves.
constexpr int matchedEditLimit = 64;

// Where the lists are too different for the search, how many commands ahead, on the two sides
// together, a walk through them looks for the two to meet again.
constexpr int resyncSteps = 8;

// Up to this many areas a replay looks at each for every command; more are sorted first.
constexpr std::size_t fewAreas = 8;

bool covers(const Rect& outer, const Rect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

void DrawList::add(const Command& command)
{
    if (!command.bounds.empty()) commands_.push_back(command);
}

void DrawList::fillRect(const Rect& box, Color color, const Rect& bounds)
{
    add({Kind::fillRect, 0, {box.left, box.top, box.right, box.bottom}, {color}, 0, 0, 0, bounds});
}

void DrawList::fillEllipse(const Rect& box, Color color, const Rect& bounds)
{
    add({Kind::fillEllipse, 0, {box.left, box.top, box.right, box.bottom}, {color}, 0, 0, 0, bounds});
}

void DrawList::fillRoundRect(const Rect& box, int cornerWidth, int cornerHeight, Color color, const Rect& bounds)
{
    add({Kind::fillRoundRect, 0, {box.left, box.top, box.right, box.bottom, cornerWidth, cornerHeight}, {color}, 0,
         0, 0, bounds});
}

void DrawList::fillChequer(const Rect& board, int cellWidth, int cellHeight, Color even, Color odd,
                           const Rect& bounds)
{
    add({Kind::fillChequer, 0, {board.left, board.top, board.right, board.bottom, cellWidth, cellHeight},
         {even, odd}, 0, 0, 0, bounds});
}

void DrawList::fillPolygon(std::span<const Point> corners, Color color, const Rect& bounds)
{
    if (bounds.empty()) return;
    Command command{Kind::fillPolygon, 0, {}, {color}, static_cast<std::uint32_t>(points_.size()),
                    static_cast<std::uint32_t>(corners.size()), 0, bounds};
    points_.insert(points_.end(), corners.begin(), corners.end());
    add(command);
}

void DrawList::drawLine(Point from, Point to, int penWidth, Color color, const Rect& bounds)
{
    add({Kind::drawLine, 0, {from.x, from.y, to.x, to.y, penWidth}, {color}, 0, 0, 0, bounds});
}

void DrawList::setPixel(Point at, Color color, const Rect& bounds)
{
    add({Kind::setPixel, 0, {at.x, at.y}, {color}, 0, 0, 0, bounds});
}

void DrawList::blendCoverage(Point at, const CoverageImage& image, Color color, const Rect& clip,
                             const Rect& bounds)
{
    if (bounds.empty()) return;
    // Whoever owns the image may drop it before the frame is replayed: the list keeps a copy.
    add({Kind::blendCoverage, 0, {at.x, at.y, clip.left, clip.top, clip.right, clip.bottom}, {color},
         static_cast<std::uint32_t>(images_.size()), 1, 0, bounds});
    images_.push_back(image);
}

std::uint32_t DrawList::painterIndex(const std::shared_ptr<TextPainter>& painter)
{
    // A font draws many lines a frame: it is kept once, however many lines name it.
    auto known = std::find(painters_.begin(), painters_.end(), painter);
    const auto index = static_cast<std::uint32_t>(known - painters_.begin());
    if (known == painters_.end()) painters_.push_back(painter);
    return index;
}

void DrawList::text(const std::shared_ptr<TextPainter>& painter, std::string_view utf8, const Rect& box, Color color,
                    unsigned format, const Rect& bounds)
{
    if (bounds.empty()) return;
    add({Kind::text, format, {box.left, box.top, box.right, box.bottom}, {color},
         static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(utf8.size()), painterIndex(painter),
         bounds});
    text_.insert(text_.end(), utf8.begin(), utf8.end());
}

bool DrawList::repeatText(const std::shared_ptr<TextPainter>& painter, std::string_view utf8, const Rect& box,
                          Color color, unsigned format)
{
    if (!before_ || before_->commands_.size() <= commands_.size()) return false;
    const Command& was = before_->commands_[commands_.size()];
    const int values[8] = {box.left, box.top, box.right, box.bottom};
    if (was.kind != Kind::text || was.format != format || was.count != utf8.size() ||
        std::memcmp(was.values, values, sizeof values) != 0 || before_->painters_[was.painter] != painter ||
        std::memcmp(before_->text_.data() + was.first, utf8.data(), utf8.size()) != 0)
        return false;
    text(painter, utf8, box, color, format, was.bounds);
    return true;
}

void DrawList::clear()
{
    before_ = nullptr;
    commands_.clear();
    points_.clear();
    text_.clear();
    images_.clear();
    painters_.clear();
}

void DrawList::uncovered(std::span<const Rect> areas, std::vector<Rect>& parts) const
{
    parts.clear();
    if (areas.empty()) return;
    // The fills' bounds, gathered in one pass for every area.
    std::vector<Rect>& allFills = coverAllFills_;
    allFills.clear();
    for (const Command& command : commands_)
        if (command.kind == Kind::fillRect) allFills.push_back(command.bounds);
    for (const Rect& area : areas) uncoveredIn(area, allFills, parts);
}

void DrawList::uncoveredIn(const Rect& area, const std::vector<Rect>& allFills, std::vector<Rect>& parts) const
{
    const std::size_t first = parts.size();
    std::vector<Rect>& fills = coverFills_;
    fills.clear();
    for (const Rect& bounds : allFills) {
        if (!bounds.overlaps(area)) continue;
        if (covers(bounds, area)) return;
        fills.push_back({std::max(bounds.left, area.left), std::max(bounds.top, area.top),
                         std::min(bounds.right, area.right), std::min(bounds.bottom, area.bottom)});
    }
    // Between two successive tops or bottoms of fills, the same fills cross every row: the gaps
    // between them are the uncovered part of that band of rows.
    std::vector<int>& edges = coverEdges_;
    edges.assign({area.top, area.bottom});
    for (const Rect& fill : fills) {
        edges.push_back(fill.top);
        edges.push_back(fill.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>>& spans = coverSpans_;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band];
        const int bottom = edges[band + 1];
        spans.clear();
        for (const Rect& fill : fills)
            if (fill.top <= top && fill.bottom >= bottom) spans.emplace_back(fill.left, fill.right);
        std::sort(spans.begin(), spans.end());
        int x = area.left;
        const auto gap = [&](int right) {
            if (right <= x) return;
            // A gap under the one of the band above, as wide, extends it.
            const bool below = parts.size() > first && parts.back().bottom == top && parts.back().left == x &&
                               parts.back().right == right;
            if (below) parts.back().bottom = bottom;
            else parts.push_back({x, top, right, bottom});
        };
        for (const auto& [left, right] : spans) {
            gap(left);
            x = std::max(x, right);
        }
        gap(area.right);
    }
}

bool DrawList::same(std::size_t index, const DrawList& other, std::size_t otherIndex) const
{
    const Command& a = commands_[index];
    const Command& b = other.commands_[otherIndex];
    if (a.kind != b.kind || a.format != b.format || a.count != b.count || a.bounds != b.bounds ||
        std::memcmp(a.values, b.values, sizeof a.values) != 0 || a.colors[0] != b.colors[0] ||
        a.colors[1] != b.colors[1])
        return false;
    switch (a.kind) {
    case Kind::fillPolygon:
        return std::equal(points_.begin() + a.first, points_.begin() + a.first + a.count,
                          other.points_.begin() + b.first);
    case Kind::text:
        // The list holds its fonts, so one address is one font for as long as both lists live.
        return painters_[a.painter] == other.painters_[b.painter] &&
               std::memcmp(text_.data() + a.first, other.text_.data() + b.first, a.count) == 0;
    case Kind::blendCoverage:
        return images_[a.first] == other.images_[b.first];
    default:
        return true;
    }
}

void DrawList::paint(Canvas& canvas, const Command& c) const
{
    const int* v = c.values;
    switch (c.kind) {
    case Kind::fillRect:
        canvas.fillRect(v[0], v[1], v[2], v[3], c.colors[0]);
        break;
    case Kind::fillEllipse:
        canvas.fillEllipse(v[0], v[1], v[2], v[3], c.colors[0]);
        break;
    case Kind::fillRoundRect:
        canvas.fillRoundRect(v[0], v[1], v[2], v[3], v[4], v[5], c.colors[0]);
        break;
    case Kind::fillChequer:
        canvas.fillChequer({v[0], v[1], v[2], v[3]}, v[4], v[5], c.colors[0], c.colors[1], c.bounds);
        break;
    case Kind::fillPolygon:
        canvas.fillPolygon(std::span<const Point>(points_.data() + c.first, c.count), c.colors[0]);
        break;
    case Kind::drawLine:
        canvas.drawLine(v[0], v[1], v[2], v[3], v[4], c.colors[0]);
        break;
    case Kind::setPixel:
        canvas.setPixel(v[0], v[1], c.colors[0]);
        break;
    case Kind::blendCoverage:
        canvas.blendCoverage(v[0], v[1], images_[c.first], c.colors[0], {v[2], v[3], v[4], v[5]});
        break;
    case Kind::text:
        painters_[c.painter]->paint(canvas, std::string_view(text_.data() + c.first, c.count),
                                    {v[0], v[1], v[2], v[3]}, c.colors[0], c.format);
        break;
    }
}

void DrawList::replay(Canvas& canvas, const Rect& area) const { replay(canvas, std::span<const Rect>(&area, 1)); }

void DrawList::replay(Canvas& canvas, std::span<const Rect> areas) const
{
    if (areas.empty()) return;
    // Past a few areas (a frame of scattered changes has dozens), they are sorted by their tops,
    // so that each command looks only at those that may share its rows.
    thread_local std::vector<Rect> byTop;
    const bool sorted = areas.size() > fewAreas;
    int tallest = 0;
    if (sorted) {
        byTop.assign(areas.begin(), areas.end());
        std::sort(byTop.begin(), byTop.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });
        for (const Rect& area : byTop) tallest = std::max(tallest, area.bottom - area.top);
        areas = byTop;
    }
    const Rect whole = canvas.limit();
    for (const Command& command : commands_) {
        auto area = areas.begin();
        if (sorted) {
            const int lowestTop = command.bounds.top - tallest;
            area = std::partition_point(areas.begin(), areas.end(), [&](const Rect& r) { return r.top <= lowestTop; });
        }
        for (; area != areas.end() && (!sorted || area->top < command.bounds.bottom); ++area) {
            if (!command.bounds.overlaps(*area)) continue;
            canvas.limitTo(*area);
            paint(canvas, command);
        }
    }
    canvas.limitTo(whole);
}

namespace {

// The part of a that b does not cover, as up to four rectangles: the rows above and below b,
// and beside it on the rows they share.
void addDifference(const Rect& a, const Rect& b, std::vector<Rect>& damage)
{
    if (!a.overlaps(b)) {
        damage.push_back(a);
        return;
    }
    const int top = std::max(a.top, b.top);
    const int bottom = std::min(a.bottom, b.bottom);
    const Rect parts[] = {{a.left, a.top, a.right, top},
                          {a.left, bottom, a.right, a.bottom},
                          {a.left, top, std::max(a.left, b.left), bottom},
                          {std::min(a.right, b.right), top, a.right, bottom}};
    for (const Rect& part : parts)
        if (!part.empty()) damage.push_back(part);
}

}  // namespace

void DrawList::addGapDamage(const DrawList& before, std::size_t oldBegin, std::size_t oldEnd, const DrawList& now,
                            std::size_t newBegin, std::size_t newEnd, std::vector<Rect>& damage)
{
    // Between two commands the lists share, the k-th command of one stands where the k-th of
    // the other did. Where both are fills of one colour, a pixel inside both is painted that
    // colour at the same point of both frames, and whatever comes after paints over it alike
    // (the same command, or one that differs and is damage itself): only the parts the fills
    // do not share changed. A moving block costs the strips it leaves and enters.
    std::size_t i = oldBegin;
    std::size_t j = newBegin;
    for (; i < oldEnd && j < newEnd; ++i, ++j) {
        const Command& was = before.commands_[i];
        const Command& is = now.commands_[j];
        if (was.kind == Kind::fillRect && is.kind == Kind::fillRect && was.colors[0] == is.colors[0]) {
            addDifference(was.bounds, is.bounds, damage);
            addDifference(is.bounds, was.bounds, damage);
        } else {
            damage.push_back(was.bounds);
            damage.push_back(is.bounds);
        }
    }
    for (; i < oldEnd; ++i) damage.push_back(before.commands_[i].bounds);
    for (; j < newEnd; ++j) damage.push_back(now.commands_[j].bounds);
}

bool DrawList::addDamage(const DrawList& before, const DrawList& now, std::vector<Rect>& damage, bool walkFirst)
{
    // What both frames begin and end with, as nearly every frame does, costs one pass.
    const std::size_t shorter = std::min(before.size(), now.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before.same(prefix, now, prefix)) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           before.same(before.size() - 1 - suffix, now, now.size() - 1 - suffix))
        ++suffix;
    const Middle middle{before, now, prefix, static_cast<int>(before.size() - prefix - suffix),
                        static_cast<int>(now.size() - prefix - suffix), damage};
    if (middle.n == 0 || middle.m == 0) {
        middle.gap(0, middle.n, 0, middle.m);
        return false;
    }
    if (walkFirst) return walk(middle) > matchedEditLimit;
    if (search(middle)) return false;
    walk(middle);
    return true;
}

void DrawList::Middle::gap(int x0, int x1, int y0, int y1) const
{
    if (x0 < x1 || y0 < y1) addGapDamage(before, prefix + x0, prefix + x1, now, prefix + y0, prefix + y1, damage);
}

bool DrawList::search(const Middle& middle)
{
    const auto same = [&](int x, int y) { return middle.before.same(middle.prefix + x, middle.now, middle.prefix + y); };
    const int n = middle.n;
    const int m = middle.m;
    // The shortest edit (Myers' greedy search): each round d keeps, for every diagonal
    // k = x - y, the furthest x reached with d insertions and deletions.
    const int limit = std::min(n + m, matchedEditLimit);
    const int offset = limit + 1;
    thread_local std::vector<std::vector<int>> rounds;
    if (rounds.size() < static_cast<std::size_t>(limit) + 1) rounds.resize(static_cast<std::size_t>(limit) + 1);
    thread_local std::vector<int> furthest;
    furthest.assign(static_cast<std::size_t>(2 * offset + 1), 0);
    int found = -1;
    for (int d = 0; d <= limit && found < 0; ++d) {
        rounds[static_cast<std::size_t>(d)] = furthest;
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && furthest[offset + k - 1] < furthest[offset + k + 1])
                        ? furthest[offset + k + 1]
                        : furthest[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && same(x, y)) ++x, ++y;
            furthest[offset + k] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0) return false;
    // Back from the end along the edits found: a step right is a command of before alone, a
    // step down one of now alone. Edits with no shared command between them make one gap.
    int x = n;
    int y = m;
    int gapEndX = n;
    int gapEndY = m;
    for (int d = found; d > 0; --d) {
        const std::vector<int>& reached = rounds[static_cast<std::size_t>(d)];
        const int k = x - y;
        const int previousK = k == -d || (k != d && reached[offset + k - 1] < reached[offset + k + 1]) ? k + 1 : k - 1;
        const int previousX = reached[offset + previousK];
        const int previousY = previousX - previousK;
        if (x > previousX && y > previousY) {
            middle.gap(x, gapEndX, y, gapEndY);
            while (x > previousX && y > previousY) --x, --y;
            gapEndX = x;
            gapEndY = y;
        }
        x = previousX;
        y = previousY;
    }
    middle.gap(x, gapEndX, y, gapEndY);
    return true;
}

int DrawList::walk(const Middle& middle)
{
    const auto same = [&](int x, int y) { return middle.before.same(middle.prefix + x, middle.now, middle.prefix + y); };
    const auto kind = [](const DrawList& list, std::size_t index) { return list.commands_[index].kind; };
    const int n = middle.n;
    const int m = middle.m;
    // Each command that differs is taken as standing in for the other list's at the same
    // place, unless a few steps ahead on either side the lists meet again, as after a command
    // added or dropped.
    int x = 0;
    int y = 0;
    int gapX = 0;
    int gapY = 0;
    int edits = 0;
    while (x < n && y < m) {
        if (same(x, y)) {
            middle.gap(gapX, x, gapY, y);
            edits += x - gapX + y - gapY;
            gapX = ++x;
            gapY = ++y;
            continue;
        }
        // Two commands of one kind (two stars) are most likely one that changed, unless the
        // next command of either list is the other's: only that is looked for. Where the kinds
        // differ, one list has commands more, or fewer, and a few are looked through.
        const bool alike = kind(middle.before, middle.prefix + x) == kind(middle.now, middle.prefix + y);
        const int lookahead = alike ? 1 : resyncSteps;
        int skipX = 1;
        int skipY = 1;
        for (int steps = 1; steps <= lookahead; ++steps) {
            bool met = false;
            for (int a = 0; a <= steps && !met; ++a) {
                const int b = steps - a;
                met = x + a < n && y + b < m && same(x + a, y + b);
                if (met) skipX = a, skipY = b;
            }
            if (met) break;
        }
        x += skipX;
        y += skipY;
    }
    middle.gap(gapX, n, gapY, m);
    return edits + n - gapX + m - gapY;
}

}  // namespace platform
