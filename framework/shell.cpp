// The application shell: one window, its frame clock, and every message routed to the one Game.
#include "framework/shell.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "framework/desktop_program.h"
#include "framework/product_icon.h"
#include "framework/score_store.h"
#include "framework/shared_fonts.h"
#include "framework/sound_effect.h"
#include "framework/sound_switch.h"

namespace gamecore {

namespace {

// The frame timer, which ticks once per displayed frame.
constexpr int frameTimerId = 1;

// After a stall (a dragged window, a busy machine) the world slows down for one frame instead
// of jumping ahead.
constexpr double maxFrameSeconds = 0.05;

// ---- Shell state, one set per process ----

Game* currentGame = nullptr;
int canvasWidth = 0;
int canvasHeight = 0;
std::int64_t counterFrequency = 0;
std::int64_t lastCounter = 0;
platform::Display* runningDisplay = nullptr;
SoundSwitch* soundSwitch = nullptr;
// M went down here, so its release is the shell's too: the game never saw it.
bool soundKeyDown = false;

// ---- The window procedure ----

void frameTick(const platform::Clock& clock, platform::Window& window)
{
    const std::int64_t now = clock.performanceCounter();
    double dt = static_cast<double>(now - lastCounter) / static_cast<double>(counterFrequency);
    lastCounter = now;
    dt = std::min(dt, maxFrameSeconds);
    currentGame->update(dt);
    window.invalidate();
    storeKeptBests(std::chrono::steady_clock::now());
}

void handleMessage(platform::Display& display, platform::Window& window, const platform::Message& message)
{
    using platform::MessageKind;
    switch (message.kind) {
    case MessageKind::create:
        counterFrequency = display.clock().performanceFrequency();
        lastCounter = display.clock().performanceCounter();
        window.setFrameTimer(frameTimerId);
        break;
    case MessageKind::destroy:
        window.killTimer(frameTimerId);
        display.postQuit(0);
        break;
    case MessageKind::activate:
        if (message.inactive) {
            currentGame->onDeactivate();
        } else {
            // Another program of the collection may have switched sound meanwhile.
            soundSwitch->reload();
        }
        break;
    case MessageKind::paint:
        currentGame->draw(*message.canvas);
        soundSwitch->drawNotice(*message.canvas, *fontSmall, display.clock().tickCount());
        break;
    case MessageKind::keyDown:
        if (static_cast<std::uint64_t>(message.key) == soundSwitchKey) {
            if (!message.alreadyDown) soundSwitch->toggle(display.clock().tickCount());
            soundKeyDown = true;
            window.invalidate();
            break;
        }
        currentGame->onKeyDownFrom(message.source, static_cast<std::uint64_t>(message.key), message.alreadyDown);
        break;
    case MessageKind::keyUp:
        if (static_cast<std::uint64_t>(message.key) == soundSwitchKey && soundKeyDown) {
            soundKeyDown = false;
            break;
        }
        currentGame->onKeyUpFrom(message.source, static_cast<std::uint64_t>(message.key));
        break;
    case MessageKind::timer:
        frameTick(display.clock(), window);
        break;
    case MessageKind::mouseMove:
        currentGame->onMouseMove(message.x, message.y);
        break;
    case MessageKind::leftButtonDown:
        currentGame->onClick(message.x, message.y);
        break;
    }
}

// The icons take as long to draw as the fonts take to find and open, and need nothing of them
// or of the display: they are drawn beside, begun before the display is opened on the desktop,
// so that the first frame waits for the longest of the three only. A page has no threads
// (starting one there ends the program), so there they are drawn when wanted.
#ifdef __EMSCRIPTEN__
constexpr std::launch iconDrawing = std::launch::deferred;
#else
constexpr std::launch iconDrawing = std::launch::async;
#endif

using IconsDrawn = std::future<std::vector<platform::IconImage>>;

IconsDrawn drawIcons() { return std::async(iconDrawing, productIcons); }

// Runs the game until its loop ends, with the window's icons from iconsDrawn; nothing when the
// window cannot be made, so that the desktop form of runGame can tell that apart from a game
// that quits with 1 itself.
std::optional<int> runOnDisplay(platform::Display& display, const std::string& title, int width,
                                int height, Game& game, IconsDrawn iconsDrawn)
{
    currentGame = &game;
    canvasWidth = width;
    canvasHeight = height;
    const SharedFonts fonts;
    std::vector<platform::IconImage> icons = iconsDrawn.get();

    platform::WindowDescription description;
    description.title = title;
    description.clientWidth = canvasWidth;
    description.clientHeight = canvasHeight;
    description.icons = icons;

    std::optional<int> exitCode;
    runningDisplay = &display;
    SoundSwitch switchOfThisRun(display.sound());
    soundSwitch = &switchOfThisRun;
    soundKeyDown = false;
    setSoundOutput(&display.sound());
    const auto procedure = [&display](platform::Window& window, const platform::Message& message) {
        handleMessage(display, window, message);
    };
    const bool created = display.createWindow(description, procedure) != nullptr;
    // The window has taken its icons: their images are not needed for the rest of the run.
    description.icons = {};
    icons = {};
    if (created) exitCode = display.runMessageLoop();
    // The game and the display may be gone once we return; nothing may reach them through a
    // stale pointer, such as a late postQuit.
    runningDisplay = nullptr;
    currentGame = nullptr;
    setSoundOutput(nullptr);
    soundSwitch = nullptr;
    return exitCode;
}

}  // namespace

int runGame(platform::Display& display, const std::string& title, int width, int height, Game& game)
{
    return runOnDisplay(display, title, width, height, game, drawIcons()).value_or(1);
}

int runGame(const std::string& title, int width, int height, Game& game)
{
    IconsDrawn iconsDrawn = drawIcons();
    return runOnDesktop(title, [&](platform::Display& display) {
        return runOnDisplay(display, title, width, height, game, std::move(iconsDrawn));
    });
}

void postQuit(int exitCode)
{
    if (runningDisplay != nullptr) {
        runningDisplay->postQuit(exitCode);
    }
}

}  // namespace gamecore
