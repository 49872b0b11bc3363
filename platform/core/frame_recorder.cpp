// Recording a frame, finding its damage and painting it.
#include "platform/core/frame_recorder.h"

#include <algorithm>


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

}  // namespace

void joinDamage(std::vector<Rect>& damage, long costInPixels)
{
    std::erase_if(damage, [](const Rect& r) { return r.empty(); });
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
    joinDamage(damage_);
    for (const Rect& area : damage_) {
        // Most frames begin by filling the whole canvas; one that leaves pixels unpainted shows
        // the background there, whatever the frame before showed.
        if (!now.firstCovers(area)) frame_.fillRect(area.left, area.top, area.right, area.bottom, background_);
        now.replay(frame_, area);
    }
    return damage_;
}

}  // namespace platform
