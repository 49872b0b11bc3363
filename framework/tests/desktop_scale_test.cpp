// The probe on big screens: a window at QUORBEL_SCALE=2, and full screen on F11 under a window
// manager, each canvas pixel a block of one colour, the pointer in canvas coordinates.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

#include "framework/tests/probe_fixture.h"
#include "testing/screen_watch.h"
#include "testing/xvfb_server.h"

namespace {

using desktoptest::Milliseconds;

// The test servers' screen.
constexpr int screenWidth = 1280;
constexpr int screenHeight = 1024;

// The probe's picture as the headless back end renders it.
platform::Canvas expectedPicture()
{
    platform::Canvas picture(probe::width, probe::height);
    probe::drawPicture(picture, false);
    return picture;
}

// Whether shot shows picture at scale with its top-left corner at (left, top), every pixel a
// scale x scale block, and black everywhere else.
::testing::AssertionResult showsScaled(const platform::Canvas& shot, const platform::Canvas& picture, int scale,
                                       int left, int top)
{
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const int px = x - left;
            const int py = y - top;
            const bool inside = px >= 0 && py >= 0 && px < picture.width() * scale && py < picture.height() * scale;
            const platform::Color expected = inside ? picture.pixel(px / scale, py / scale) : platform::rgb(0, 0, 0);
            if (shot.pixel(x, y) != expected)
                return ::testing::AssertionFailure() << "screen pixel (" << x << ", " << y << ") is " << shot.pixel(x, y)
                                                     << ", not " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// Waits until the window has the given size; false after a few seconds.
bool waitForSize(const desktoptest::XvfbServer& server, desktoptest::WindowId window, int width, int height)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto geometry = desktoptest::windowGeometry(server, window);
        if (geometry && geometry->width == width && geometry->height == height) return true;
        std::this_thread::sleep_for(Milliseconds(50));
    }
    return false;
}

class ScaledProbeTest : public probetest::ProbeTest {
protected:
    void SetUp() override { startProbe({"QUORBEL_SCALE=2"}); }
};

TEST_F(ScaledProbeTest, TheWindowIsTwiceTheCanvasAndEachPixelATwoByTwoBlock)
{
    const auto geometry = desktoptest::windowGeometry(server_, window_);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, probe::width * 2);
    EXPECT_EQ(geometry->height, probe::height * 2);
    std::this_thread::sleep_for(Milliseconds(300));  // the first frame follows the window
    const auto shot = desktoptest::screenshot(server_, window_);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), probe::width * 2);
    EXPECT_TRUE(showsScaled(*shot, expectedPicture(), 2, 0, 0));
}

// A 16-bit screen: the window's frame has another layout than a canvas, so every copy is
// converted as well as scaled.
class SixteenBitProbeTest : public probetest::ProbeTest {
protected:
    SixteenBitProbeTest() : ProbeTest(16) {}
    void SetUp() override { startProbe({"QUORBEL_SCALE=2"}); }
};

TEST_F(SixteenBitProbeTest, TheScaledPictureIsConvertedOnTheWay)
{
    std::this_thread::sleep_for(Milliseconds(300));
    const auto shot = desktoptest::screenshot(server_, window_);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), probe::width * 2);
    ASSERT_EQ(shot->height(), probe::height * 2);
    // Read back from 16 bits, a channel is only near what it was (the screenshot tool turns a
    // 0 into 8).
    const auto near = [](platform::Color a, platform::Color b) {
        const auto close = [](int x, int y) { return std::abs(x - y) <= 8; };
        return close(platform::redOf(a), platform::redOf(b)) && close(platform::greenOf(a), platform::greenOf(b)) &&
               close(platform::blueOf(a), platform::blueOf(b));
    };
    struct Sample {
        int x, y;
        platform::Color color;
    };
    for (const Sample& s : {Sample{0, 0, probe::topLeftColor}, Sample{319, 199, probe::topLeftColor},
                            Sample{320, 0, probe::topRightColor}, Sample{639, 199, probe::topRightColor},
                            Sample{0, 200, probe::bottomLeftColor}, Sample{319, 399, probe::bottomLeftColor},
                            Sample{320, 200, probe::bottomRightColor}, Sample{639, 399, probe::bottomRightColor}})
        EXPECT_TRUE(near(shot->pixel(s.x, s.y), s.color))
            << "at (" << s.x << ", " << s.y << ") " << shot->pixel(s.x, s.y) << ", not " << s.color;
}

// A desktop set to 192 dpi, as a 4K screen's usually is, asks for double-size pixels.
class HighDensityProbeTest : public probetest::ProbeTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_.running()) << server_.error();
        ASSERT_TRUE(desktoptest::runCommand({"xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                                             "RESOURCE_MANAGER", "Xft.antialias:\t1\nXft.dpi:\t192\n"},
                                            server_.environment()));
        startProbe({});
    }
};

TEST_F(HighDensityProbeTest, TheWindowOpensAtTwiceTheCanvas)
{
    const auto geometry = desktoptest::windowGeometry(server_, window_);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, probe::width * 2);
    EXPECT_EQ(geometry->height, probe::height * 2);
}

TEST_F(ScaledProbeTest, ClicksArriveInCanvasCoordinates)
{
    ASSERT_TRUE(desktoptest::click(server_, window_, 2 * 50 + 1, 2 * 30 + 1));
    ASSERT_TRUE(desktoptest::click(server_, window_, 2 * 319 + 1, 2 * 199 + 1));
    EXPECT_EQ(logWithPrefix("click 319 199", "click "), (std::vector<std::string>{"click 50 30", "click 319 199"}));
}

// Full screen needs a window manager: started before the probe, so that it frames its window.
class FullScreenProbeTest : public probetest::ProbeTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_.running()) << server_.error();
        manager_ = desktoptest::startWindowManager(server_);
        ASSERT_TRUE(manager_) << "openbox did not start";
        startProbe({});
        ASSERT_TRUE(desktoptest::focusWindow(server_, window_));
    }

    std::unique_ptr<desktoptest::ChildProcess> manager_;
};

TEST_F(FullScreenProbeTest, F11FillsTheScreenAtTheLargestWholeScaleAndF11AgainRestoresTheWindow)
{
    // 1280 x 1024 holds 320 x 200 four times across and five times down: four, centred.
    constexpr int scale = 4;
    constexpr int top = (screenHeight - probe::height * scale) / 2;
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"F11"}));
    ASSERT_TRUE(waitForSize(server_, window_, screenWidth, screenHeight));
    std::this_thread::sleep_for(Milliseconds(300));
    const auto shot = desktoptest::screenshotOfScreen(server_);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(showsScaled(*shot, expectedPicture(), scale, 0, top));

    // A click on the canvas reaches the game where it lands on the picture; one in the black
    // band above it reaches nothing.
    ASSERT_TRUE(desktoptest::click(server_, window_, 640, 50));
    ASSERT_TRUE(desktoptest::click(server_, window_, scale * 50 + 2, top + scale * 30 + 3));
    EXPECT_EQ(logWithPrefix("click 50 30", "click "), std::vector<std::string>{"click 50 30"});
    // F11 itself is no key of the game's.
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"F11", "b"}));
    EXPECT_EQ(logWithPrefix("key 66 0", "key "), std::vector<std::string>{"key 66 0"});
    ASSERT_TRUE(waitForSize(server_, window_, probe::width, probe::height));
}

// Each frame shows whole after a switch, though only the changed quadrant is painted again.
TEST_F(FullScreenProbeTest, AChangeAcrossTheSwitchShowsTheWholeFrameAtEachScale)
{
    constexpr int scale = 4;
    constexpr int top = (screenHeight - probe::height * scale) / 2;
    platform::Canvas changed(probe::width, probe::height);
    probe::drawPicture(changed, true);
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"c", "F11"}));
    ASSERT_TRUE(waitForSize(server_, window_, screenWidth, screenHeight));
    std::this_thread::sleep_for(Milliseconds(300));
    auto shot = desktoptest::screenshotOfScreen(server_);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(showsScaled(*shot, changed, scale, 0, top)) << "changed, then full screen";

    ASSERT_TRUE(desktoptest::pressKeys(server_, {"c"}));
    std::this_thread::sleep_for(Milliseconds(300));
    shot = desktoptest::screenshotOfScreen(server_);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(showsScaled(*shot, expectedPicture(), scale, 0, top)) << "changed back at full screen";

    ASSERT_TRUE(desktoptest::pressKeys(server_, {"c", "F11"}));
    ASSERT_TRUE(waitForSize(server_, window_, probe::width, probe::height));
    std::this_thread::sleep_for(Milliseconds(300));
    const auto window = desktoptest::screenshot(server_, window_);
    ASSERT_TRUE(window);
    EXPECT_TRUE(showsScaled(*window, changed, 1, 0, 0)) << "changed again, then back in the window";
}

TEST_F(FullScreenProbeTest, LosingTheFocusAndClosingBehaveAsInAWindow)
{
    ASSERT_TRUE(desktoptest::pressKeys(server_, {"F11"}));
    ASSERT_TRUE(waitForSize(server_, window_, screenWidth, screenHeight));
    std::optional<std::string> root =
        desktoptest::runCommand({"xdotool", "search", "--maxdepth", "0", "--name", ""}, server_.environment());
    ASSERT_TRUE(root && !root->empty());
    ASSERT_TRUE(desktoptest::focusWindow(server_, std::stoul(*root)));
    EXPECT_EQ(logWithPrefix("deactivate", "deactivate"), std::vector<std::string>{"deactivate"});
    ASSERT_TRUE(desktoptest::closeWindow(server_, window_));
    EXPECT_EQ(probe_->waitForExit(probetest::exitTimeout), 0);
    EXPECT_EQ(probe_->stderrText(), "");
}

}  // namespace
