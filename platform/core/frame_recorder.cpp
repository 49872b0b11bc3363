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

bool worthJoining(const Rect& a, const Rect& b, long costInPixels)
{
    const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    return overlap || area(joined(a, b)) - area(a) - area(b) <= costInPixels;
}

// Past this many rectangles (a field of stars that all moved), joining them pair by pair would
// cost more than painting them: they are first gathered on a grid of at most gatherGridCells
// cells each way over their bounds, which leaves at most a few dozen runs of cells to join.
constexpr std::size_t gatherAbove = 24;
constexpr int gatherGridCells = 16;

int divideRoundingUp(int value, int by) { return (value + by - 1) / by; }

// Replaces damage with the cells of the grid it touches, as runs across each row of cells, a
// run that has the very columns of the one above extending it.
void gatherOnGrid(std::vector<Rect>& damage)
{
    Rect bounds = damage.front();
    for (const Rect& r : damage) bounds = joined(bounds, r);
    const int cellWidth = divideRoundingUp(bounds.right - bounds.left, gatherGridCells);
    const int cellHeight = divideRoundingUp(bounds.bottom - bounds.top, gatherGridCells);
    const int columns = divideRoundingUp(bounds.right - bounds.left, cellWidth);
    const int rows = divideRoundingUp(bounds.bottom - bounds.top, cellHeight);
    std::vector<char> cells(static_cast<std::size_t>(columns) * rows);
    for (const Rect& r : damage) {
        const int firstColumn = (r.left - bounds.left) / cellWidth;
        const int lastColumn = (r.right - 1 - bounds.left) / cellWidth;
        for (int row = (r.top - bounds.top) / cellHeight; row <= (r.bottom - 1 - bounds.top) / cellHeight; ++row)
            std::fill_n(cells.begin() + static_cast<std::ptrdiff_t>(row) * columns + firstColumn,
                        lastColumn - firstColumn + 1, 1);
    }
    damage.clear();
    // For each column where a run of the row above started: that run's rectangle.
    constexpr std::size_t none = SIZE_MAX;
    std::vector<std::size_t> startedAbove(static_cast<std::size_t>(columns), none);
    std::vector<std::size_t> startedHere(static_cast<std::size_t>(columns), none);
    for (int row = 0; row < rows; ++row) {
        const char* line = cells.data() + static_cast<std::ptrdiff_t>(row) * columns;
        std::fill(startedHere.begin(), startedHere.end(), none);
        for (int first = 0; first < columns;) {
            if (!line[first]) {
                ++first;
                continue;
            }
            int end = first;
            while (end < columns && line[end]) ++end;
            const Rect run{bounds.left + first * cellWidth, bounds.top + row * cellHeight,
                           std::min(bounds.left + end * cellWidth, bounds.right),
                           std::min(bounds.top + (row + 1) * cellHeight, bounds.bottom)};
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
    if (damage.size() > gatherAbove) gatherOnGrid(damage);
    // A join can make a rectangle worth joining with one already passed, so the passes go on
    // until none joins; a frame's damage is a few dozen rectangles at most.
    for (bool joinedAny = true; joinedAny;) {
        joinedAny = false;
        for (std::size_t i = 0; i < damage.size(); ++i) {
            for (std::size_t j = i + 1; j < damage.size();) {
                if (worthJoining(damage[i], damage[j], costInPixels)) {
                    damage[i] = joined(damage[i], damage[j]);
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
    changed_.clear();
    if (wholeFrame_) {
        changed_.push_back({0, 0, frame_.width(), frame_.height()});
        wholeFrame_ = false;
    } else {
        DrawList::addDamage(lists_[1 - current_], now, changed_);
        joinDamage(changed_, 0);
    }
    damage_ = changed_;
    joinDamage(damage_, damageRectangleCostInPixels);
    for (const Rect& area : damage_) {
        // Pixels that no fill paints show the background, whatever the frame before showed
        // there; the rest are painted over anyway.
        now.uncovered(area, uncovered_);
        for (const Rect& part : uncovered_) frame_.fillRect(part.left, part.top, part.right, part.bottom, background_);
    }
    now.replay(frame_, damage_);
    return damage_;
}

}  // namespace platform
