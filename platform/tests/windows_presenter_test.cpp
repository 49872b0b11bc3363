// The Windows presenter through real GDI into a memory DC: random scenes changed frame after
// frame, at scale 1 and scaled full screen, must leave the screen exactly as each frame drawn in
// full; each present paints just its frame's damage, an unchanged frame paints nothing, and a
// repaint brings the whole frame back.
#include "platform/windows/windows_presenter.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/frame_recorder.h"
#include "platform/tests/random_scenes.h"
#include "testing/image_check.h"

namespace {

using platform::FrameRecorder;
using platform::WindowsPresenter;
using namespace scenes;

// A pixel no GDI call wrote: GDI leaves the top byte of a 32-bit pixel clear.
constexpr std::uint32_t untouched = 0xab123456;

// A client area of width x height in memory, as a window's DC would show it.
class MemoryScreen {
public:
    MemoryScreen(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top row first, as the canvas stores them
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~MemoryScreen()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemoryScreen(const MemoryScreen&) = delete;
    MemoryScreen& operator=(const MemoryScreen&) = delete;

    bool ready() const { return dc_ && bits_; }
    HDC dc() const { return dc_; }
    RECT client() const { return {0, 0, width_, height_}; }
    void markUntouched() { std::fill_n(bits_, count(), untouched); }

    // The pixels GDI wrote since markUntouched, over what the screen showed before.
    void collectInto(Canvas& shown) const
    {
        GdiFlush();
        for (std::size_t i = 0; i < count(); ++i)
            if (bits_[i] != untouched) shown.storage()[i] = bits_[i];
    }
    // Whether GDI wrote exactly the pixels of areas.
    bool touchedExactly(const std::vector<Rect>& areas) const
    {
        GdiFlush();
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const bool inside = std::any_of(areas.begin(), areas.end(), [&](const Rect& r) { return r.contains(x, y); });
                if ((bits_[static_cast<std::size_t>(y) * width_ + x] != untouched) != inside) return false;
            }
        return true;
    }

private:
    std::size_t count() const { return static_cast<std::size_t>(width_) * height_; }

    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

struct Screen {
    const char* name;
    int width;
    int height;
    WindowsPresenter::Placement placement;
};

// The window at scale 1 and 3, and a full screen at scale 2 with black around the canvas.
const Screen screens[] = {
    {"Window", width, height, {1, 0, 0}},
    {"WindowAtThree", width * 3, height * 3, {3, 0, 0}},
    {"FullScreenAtTwo", 2 * width + 61, 2 * height + 40, {2, 30, 20}},
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// frame as the screen shows it: scaled at placement, black around it.
Canvas onScreen(const Canvas& frame, const Screen& screen)
{
    Canvas shown(screen.width, screen.height);
    const WindowsPresenter::Placement& p = screen.placement;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const int cx = (x - p.left) / p.scale;
            const int cy = (y - p.top) / p.scale;
            const bool on = x >= p.left && y >= p.top && cx < frame.width() && cy < frame.height();
            shown.storage()[static_cast<std::size_t>(y) * screen.width + x] =
                on ? frame.storage()[static_cast<std::size_t>(cy) * frame.width() + cx] : 0;
        }
    return shown;
}

Rect scaled(const Rect& area, const WindowsPresenter::Placement& p)
{
    return {p.left + area.left * p.scale, p.top + area.top * p.scale, p.left + area.right * p.scale,
            p.top + area.bottom * p.scale};
}

class PresentedFrames : public testing::TestWithParam<std::tuple<Change, Screen>> {};

TEST_P(PresentedFrames, EqualEachFrameDrawnInFullAndPaintOnlyTheDamage)
{
    const Change& change = std::get<0>(GetParam());
    const Screen& screen = std::get<1>(GetParam());
    constexpr int scenesCount = 4;
    constexpr int framesPerScene = 20;
    MemoryScreen memory(screen.width, screen.height);
    ASSERT_TRUE(memory.ready());
    for (int seed = 1; seed <= scenesCount; ++seed) {
        SceneMaker make(static_cast<unsigned>(seed));
        WindowsPresenter presenter(width, height);
        presenter.place(screen.placement);
        // The same frames recorded beside the presenter's: the damage it must paint.
        FrameRecorder reference(width, height, rgb(0, 0, 0));
        std::vector<Shape> shapes = make.scene();
        Canvas shown(screen.width, screen.height);
        for (int frame = 0; frame < framesPerScene; ++frame) {
            if (frame > 0) change.apply(make, shapes);
            Canvas& canvas = presenter.beginFrame();
            Canvas& referenceCanvas = reference.beginFrame();
            for (const Shape& s : shapes) {
                s.draw(canvas);
                s.draw(referenceCanvas);
            }
            std::vector<Rect> damage;
            for (const Rect& area : reference.endFrame()) damage.push_back(scaled(area, screen.placement));
            memory.markUntouched();
            const std::size_t sent = presenter.present(memory.dc(), memory.client());
            memory.collectInto(shown);
            Canvas full(width, height);
            for (const Shape& s : shapes) s.draw(full);
            ASSERT_TRUE(testsupport::pixelsMatch(shown, onScreen(full, screen), "the screen"))
                << "scene " << seed << ", frame " << frame;
            if (frame == 0) {
                EXPECT_TRUE(memory.touchedExactly({Rect{0, 0, screen.width, screen.height}})) << "the first frame is whole";
                continue;
            }
            EXPECT_EQ(sent, damage.size()) << "scene " << seed << ", frame " << frame;
            EXPECT_TRUE(memory.touchedExactly(damage)) << "only the damage is painted, scene " << seed << ", frame " << frame;
            if (change.name == "Nothing") {
                EXPECT_EQ(sent, 0u) << "an unchanged frame sends nothing";
            }
        }
        // The system lost the window's pixels: all of them come back from the kept frame.
        memory.markUntouched();
        ASSERT_TRUE(presenter.repaint(memory.dc(), memory.client()));
        Canvas repainted(screen.width, screen.height);
        memory.collectInto(repainted);
        EXPECT_TRUE(testsupport::pixelsMatch(repainted, shown, "the repaint")) << "scene " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Changing, PresentedFrames, testing::Combine(testing::ValuesIn(changes), testing::ValuesIn(screens)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

TEST(WindowsPresenter, RepaintsNothingBeforeTheFirstFrameAndSendsAllAfterANewPlacement)
{
    MemoryScreen memory(width * 2, height * 2);
    ASSERT_TRUE(memory.ready());
    WindowsPresenter presenter(width, height);
    EXPECT_FALSE(presenter.repaint(memory.dc(), memory.client()));
    presenter.beginFrame().fillRect(0, 0, width, height, rgb(10, 20, 30));
    presenter.present(memory.dc(), memory.client());
    presenter.place({2, 0, 0});
    presenter.beginFrame().fillRect(0, 0, width, height, rgb(10, 20, 30));
    memory.markUntouched();
    EXPECT_EQ(presenter.present(memory.dc(), memory.client()), 1u);
    EXPECT_TRUE(memory.touchedExactly({Rect{0, 0, width * 2, height * 2}}));
}

}  // namespace
