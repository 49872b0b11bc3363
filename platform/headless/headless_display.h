// A display without a screen, for tests: the test plays the user and moves the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/frame_pacing.h"
#include "platform/core/frame_recorder.h"
#include "platform/headless/headless_sound.h"
#include "platform/window.h"

namespace platform {

class HeadlessDisplay final : public Display {
public:
    using Script = std::function<void(HeadlessDisplay& display)>;

    // The script runs inside runMessageLoop once a window exists. Each action below delivers its
    // message, then the paint an invalidation asked for, as a real message loop would. Actions do
    // nothing once a quit is posted or the window is closed. When the script returns and no quit
    // was posted, the window is closed, so the loop ends the way closing a window ends it.
    explicit HeadlessDisplay(Script script = {});
    ~HeadlessDisplay() override;

    // Makes createWindow fail, as it does where there is no display.
    void refuseWindows() { refuseWindows_ = true; }

    ManualClock& manualClock() { return clock_; }

    // A key-down, and the release of a key that is down: a release of a key the window did not
    // see go down (or saw released already) is not delivered, as on a desktop. Losing
    // activation releases every key that is down first, each with its key-up.
    void keyDown(int key, bool alreadyDown = false, KeySource source = KeySource::keyboard());
    void keyUp(int key, KeySource source = KeySource::keyboard());
    void mouseMove(int x, int y);
    void click(int x, int y);
    void deactivate();  // losing focus; a second one while inactive is not reported again
    void activate();
    void minimize();    // a deactivation; no paints until restore()
    void restore();
    void tick();        // fires every running timer once, in the order they were started

    // Lets time pass as on a desktop: moves the clock on by milliseconds, delivering on the way
    // every timer tick and paint that the pacing rules of window.h give, with paint slots at
    // the refresh rate set here (60 Hz unless told).
    void advance(std::uint64_t milliseconds);
    void setRefreshRate(int framesPerSecond);
    void close();       // the close button

    bool windowOpen() const;
    std::optional<int> quitCode() const { return quitCode_; }
    const WindowDescription& description() const { return description_; }
    const std::vector<IconImage>& icons() const { return icons_; }
    // The frame of the last paint, and how many paints there were. Pixels that a frame leaves
    // unpainted show a loud colour, so a frame that does not cover the whole canvas shows it.
    const Canvas& frame() const;
    int paintCount() const { return paintCount_; }
    // How many paints changed the frame and would have been sent to a screen, and what the last
    // paint sent: the rectangles a desktop would copy (empty when it sent nothing).
    int presentCount() const { return presentCount_; }
    const std::vector<Rect>& lastDamage() const { return lastDamage_; }
    // The commands the last frame was drawn with, and the colour of the pixels it left unpainted.
    const DrawList& lastDrawing() const;
    // Called after every paint once its frame is finished, for tests that look at every frame.
    void onFrame(std::function<void(const HeadlessDisplay&)> observer) { frameObserver_ = std::move(observer); }

    static constexpr Color unpaintedColor = rgb(255, 0, 255);

    // One window per display: a second createWindow fails, like one after refuseWindows().
    Window* createWindow(const WindowDescription& description, WindowProcedure procedure) override;
    void postQuit(int exitCode) override;
    int runMessageLoop() override;
    const Clock& clock() const override { return clock_; }
    SoundOutput& sound() override { return sound_; }
    // What the program played.
    const HeadlessSound& headlessSound() const { return sound_; }

private:
    class HeadlessWindow;

    bool accepting() const;  // a window is open and no quit was posted
    void deliver(const Message& message);
    void deliverPointer(MessageKind kind, int x, int y);
    void deliverActivation();
    void releaseAllKeys();
    void paintIfAsked();
    TimePoint now() const;  // the manual clock's time
    void moveClockTo(TimePoint time);

    Script script_;
    bool refuseWindows_ = false;
    ManualClock clock_;
    HeadlessSound sound_;
    std::unique_ptr<HeadlessWindow> window_;
    WindowDescription description_;
    std::vector<IconImage> icons_;
    std::optional<int> quitCode_;
    bool active_ = true;
    bool minimized_ = false;
    int paintCount_ = 0;
    int presentCount_ = 0;
    std::vector<Rect> lastDamage_;
    std::function<void(const HeadlessDisplay&)> frameObserver_;
    std::vector<std::pair<int, KeySource>> keysDown_;  // in the order they went down
};

}  // namespace platform
