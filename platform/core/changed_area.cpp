// Changed tiles between two frames, joined into runs across a band and down through the bands.
#include "platform/core/changed_area.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

bool sameRun(const std::uint32_t* a, const std::uint32_t* b, int count)
{
    return std::memcmp(a, b, static_cast<std::size_t>(count) * sizeof *a) == 0;
}

// Marks in changed the tile columns of rows [top, bottom) where the frames differ, handing
// every differing span to onSpan.
void markChangedColumns(const Canvas& frame, const Canvas& previous, int top, int bottom, std::vector<char>& changed,
                        const std::function<void(const ChangedSpan&)>& onSpan)
{
    const int width = frame.width();
    const int columns = static_cast<int>(changed.size());
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* now = frame.storage() + static_cast<std::size_t>(y) * width;
        const std::uint32_t* before = previous.storage() + static_cast<std::size_t>(y) * width;
        if (sameRun(now, before, width)) continue;
        for (int column = 0; column < columns; ++column) {
            const int left = column * changedTileWidth;
            const int count = std::min(changedTileWidth, width - left);
            if (sameRun(now + left, before + left, count)) continue;
            changed[column] = 1;
            if (onSpan) onSpan(ChangedSpan{y, left, left + count});
        }
    }
}

long area(const Rect& r) { return static_cast<long>(r.right - r.left) * (r.bottom - r.top); }

Rect joined(const Rect& a, const Rect& b)
{
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Whether sending a and b as one rectangle costs less than sending them apart.
bool joiningPays(const Rect& a, const Rect& b) { return area(joined(a, b)) - area(a) - area(b) <= rectangleCostInPixels; }

// The changed tiles of one band as runs across it, neighbouring runs joined where that pays.
std::vector<Rect> bandRuns(const std::vector<char>& changed, int width, int top, int bottom)
{
    std::vector<Rect> runs;
    const int columns = static_cast<int>(changed.size());
    for (int first = 0; first < columns;) {
        if (!changed[first]) {
            ++first;
            continue;
        }
        int end = first;
        while (end < columns && changed[end]) ++end;
        const Rect run{first * changedTileWidth, top, std::min(end * changedTileWidth, width), bottom};
        if (!runs.empty() && joiningPays(runs.back(), run)) runs.back() = joined(runs.back(), run);
        else runs.push_back(run);
        first = end;
    }
    return runs;
}

}  // namespace

std::vector<Rect> changedRectangles(const Canvas& frame, const Canvas& previous,
                                    const std::function<void(const ChangedSpan&)>& onSpan)
{
    const int width = frame.width();
    const int height = frame.height();
    const int columns = (width + changedTileWidth - 1) / changedTileWidth;
    std::vector<char> changed(static_cast<std::size_t>(columns));
    std::vector<Rect> rectangles;
    // The rectangles that reach down to the band being looked at, which it may extend.
    std::vector<std::size_t> reaching;
    std::vector<std::size_t> extended;
    for (int top = 0; top < height; top += changedTileHeight) {
        const int bottom = std::min(top + changedTileHeight, height);
        std::fill(changed.begin(), changed.end(), 0);
        markChangedColumns(frame, previous, top, bottom, changed, onSpan);
        extended.clear();
        for (const Rect& run : bandRuns(changed, width, top, bottom)) {
            auto above = std::find_if(reaching.begin(), reaching.end(),
                                      [&](std::size_t i) { return joiningPays(rectangles[i], run); });
            if (above != reaching.end()) {
                rectangles[*above] = joined(rectangles[*above], run);
                extended.push_back(*above);
            } else {
                rectangles.push_back(run);
                extended.push_back(rectangles.size() - 1);
            }
        }
        std::swap(reaching, extended);
    }
    return rectangles;
}

}  // namespace platform
