// Recording a frame, finding its damage and painting it.
#include "platform/core/frame_recorder.h"

#include <algorithm>
#include <cstdint>


namespace platform {

namespace {

long area(const Rect& r) { return static_cast<long>(r.right - r.left) * (r.bottom - r.top); }

Rect joined(const Rect& a, const Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Past this many rectangles (a field of stars that all moved), joining them pair by pair would
// cost more than painting them: they are first gathered on a grid of small cells, which leaves
// runs of cells, a few dozen for a frame of the games.
constexpr std::size_t gatherAbove = 24;
// The side of a cell: the largest power of two whose square is at most a sixteenth of what a
// rectangle costs, so that the cells rounded out around a star cost a small part of a
// rectangle; never under a few pixels, nor so small that the grid over a large canvas takes
// more than gatherMostCells.
constexpr int smallestCell = 4;
constexpr long gatherMostCells = 1L << 16;

int divideRoundingUp(int value, int by) { return (value + by - 1) / by; }

int cellSide(const Rect& bounds, long costInPixels)
{
    int side = smallestCell;
    while (static_cast<long>(2 * side) * (2 * side) * 16 <= costInPixels) side *= 2;
    while (static_cast<long>(divideRoundingUp(bounds.right - bounds.left, side)) *
               divideRoundingUp(bounds.bottom - bounds.top, side) > gatherMostCells)
        side *= 2;
    return side;
}

// Replaces damage with the cells of the grid it touches, as runs across each row of cells: runs
// of a row are joined where the cells between them cost less than a rectangle more, and a run
// that has the very columns of the one above extends it. The rectangles do not overlap.
void gatherOnGrid(std::vector<Rect>& damage, long costInPixels)
{
    Rect bounds = damage.front();
    for (const Rect& r : damage) bounds = joined(bounds, r);
    const int side = cellSide(bounds, costInPixels);
    const int columns = divideRoundingUp(bounds.right - bounds.left, side);
    const int rows = divideRoundingUp(bounds.bottom - bounds.top, side);
    thread_local std::vector<char> cells;
    cells.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (const Rect& r : damage) {
        const int firstColumn = (r.left - bounds.left) / side;
        const int lastColumn = (r.right - 1 - bounds.left) / side;
        for (int row = (r.top - bounds.top) / side; row <= (r.bottom - 1 - bounds.top) / side; ++row)
            std::fill_n(cells.begin() + static_cast<std::ptrdiff_t>(row) * columns + firstColumn,
                        lastColumn - firstColumn + 1, 1);
    }
    damage.clear();
    // Unmarked cells worth taking into a run rather than sending two.
    const long joinedGap = costInPixels / (static_cast<long>(side) * side);
    // For each column where a run of the row above started: that run's rectangle.
    constexpr std::size_t none = SIZE_MAX;
    thread_local std::vector<std::size_t> startedAbove;
    thread_local std::vector<std::size_t> startedHere;
    startedAbove.assign(static_cast<std::size_t>(columns), none);
    startedHere.resize(static_cast<std::size_t>(columns));
    for (int row = 0; row < rows; ++row) {
        const char* line = cells.data() + static_cast<std::ptrdiff_t>(row) * columns;
        std::fill(startedHere.begin(), startedHere.end(), none);
        for (int first = 0; first < columns;) {
            if (!line[first]) {
                ++first;
                continue;
            }
            int end = first;
            for (;;) {
                while (end < columns && line[end]) ++end;
                int next = end;
                while (next < columns && !line[next] && next - end <= joinedGap) ++next;
                if (next >= columns || line[next] == 0 || next - end > joinedGap) break;
                end = next;
            }
            const Rect run{bounds.left + first * side, bounds.top + row * side,
                           std::min(bounds.left + end * side, bounds.right),
                           std::min(bounds.top + (row + 1) * side, bounds.bottom)};
            const std::size_t above = startedAbove[static_cast<std::size_t>(first)];
            if (above != none && damage[above].right == run.right) {
                damage[above].bottom = run.bottom;
                startedHere[static_cast<std::size_t>(first)] = above;
            } else {
                damage.push_back(run);
                startedHere[static_cast<std::size_t>(first)] = damage.size() - 1;
            }
            first = end;
        }
        std::swap(startedAbove, startedHere);
    }
}

}  // namespace

void joinDamage(std::vector<Rect>& damage, long costInPixels)
{
    std::erase_if(damage, [](const Rect& r) { return r.empty(); });
    if (damage.size() > gatherAbove) {
        gatherOnGrid(damage, costInPixels);
        // Still many: the runs stand, as joining them pair by pair would cost more than the
        // few pixels it could spare.
        if (damage.size() > gatherAbove) return;
    }
    // Rectangles that overlap are joined, so that no pixel is painted or sent twice; others
    // where the joined one costs less than the two and reaches into no third, which would then
    // have to be joined as well, however much that added. A join can make a rectangle worth
    // joining with one already passed, so the passes go on until none joins.
    const auto reachesAnother = [&](const Rect& r, std::size_t i, std::size_t j) {
        for (std::size_t k = 0; k < damage.size(); ++k)
            if (k != i && k != j && r.overlaps(damage[k])) return true;
        return false;
    };
    for (bool joinedAny = true; joinedAny;) {
        joinedAny = false;
        for (std::size_t i = 0; i < damage.size(); ++i) {
            for (std::size_t j = i + 1; j < damage.size();) {
                const Rect both = joined(damage[i], damage[j]);
                const bool join = damage[i].overlaps(damage[j]) ||
                                  (area(both) - area(damage[i]) - area(damage[j]) <= costInPixels &&
                                   !reachesAnother(both, i, j));
                if (join) {
                    damage[i] = both;
                    damage[j] = damage.back();
                    damage.pop_back();
                    joinedAny = true;
                } else {
                    ++j;
                }
            }
        }
    }
}

FrameRecorder::FrameRecorder(int width, int height, Color background)
    : frame_(width, height), background_(background)
{
}

void FrameRecorder::paintInto(std::uint32_t* pixels)
{
    const int width = frame_.width();
    const int height = frame_.height();
    frame_ = pixels ? Canvas::over(pixels, width, height) : Canvas(width, height);
    wholeFrame_ = true;
}

const std::vector<Rect>& FrameRecorder::changedParts() const
{
    if (!changedJoined_) {
        changed_ = differing_;
        joinDamage(changed_, 0);
        changedJoined_ = true;
    }
    return changed_;
}

Canvas& FrameRecorder::beginFrame()
{
    current_ = 1 - current_;
    lists_[current_].clear();
    lists_[current_].follow(&lists_[1 - current_]);
    frame_.recordInto(&lists_[current_]);
    return frame_;
}

const std::vector<Rect>& FrameRecorder::endFrame()
{
    frame_.recordInto(nullptr);
    const DrawList& now = lists_[current_];
    differing_.clear();
    if (wholeFrame_) {
        differing_.push_back({0, 0, frame_.width(), frame_.height()});
        wholeFrame_ = false;
        tooDifferent_ = false;
    } else {
        // A frame that differs too much from the last to search for the shortest edit (a
        // field of stars) is mostly followed by another: that one is walked at once.
        tooDifferent_ = DrawList::addDamage(lists_[1 - current_], now, differing_, tooDifferent_);
    }
    changedJoined_ = false;
    damage_ = differing_;
    joinDamage(damage_, damageRectangleCostInPixels);
    if (damage_.empty()) return damage_;
    // Pixels that no fill paints show the background, whatever the frame before showed there;
    // the rest are painted over anyway.
    now.uncovered(damage_, uncovered_);
    for (const Rect& part : uncovered_) frame_.fillRect(part.left, part.top, part.right, part.bottom, background_);
    now.replay(frame_, damage_);
    return damage_;
}

}  // namespace platform
