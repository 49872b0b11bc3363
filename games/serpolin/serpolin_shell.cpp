// Serpolin's window procedure: fonts and timer with the window, the key table, the step rhythm.
#include "games/serpolin/serpolin_shell.h"

#include <chrono>
#include <vector>

#include "framework/key_bindings.h"
#include "framework/product_icon.h"
#include "framework/score_store.h"
#include "framework/shared_fonts.h"
#include "framework/sound_effect.h"
#include "framework/sound_switch.h"
#include "games/serpolin/serpolin_drawing.h"
#include "games/serpolin/serpolin_rules.h"

namespace serpolin {

std::unique_ptr<platform::Font> bannerFont;
std::unique_ptr<platform::Font> numberFont;
std::unique_ptr<platform::Font> textFont;

namespace {

// The display the window lives on, while its loop runs: destroying the window ends the loop.
platform::Display* runningDisplay = nullptr;
// M, as in every program of the collection; there while the loop runs.
std::optional<gamecore::SoundSwitch> soundSwitch;

// ---- keys ----

void startFromTitleOrGameOver()
{
    if (game.state == SnakeState::Title || game.state == SnakeState::GameOver) newGame();
}

// The first game is started with Enter only; from then on R starts another at any time.
void restart()
{
    if (game.state != SnakeState::Title) newGame();
}

void turnLeft() { queueTurn(-1, 0); }
void turnUp() { queueTurn(0, -1); }
void turnRight() { queueTurn(1, 0); }
void turnDown() { queueTurn(0, 1); }

constexpr gamecore::FunctionKeyBinding keyTable[] = {
    {platform::keys::enter, startFromTitleOrGameOver},
    {platform::keys::escape, togglePause},
    {'P', togglePause},
    {platform::keys::left, turnLeft},
    {'A', turnLeft},
    {platform::keys::up, turnUp},
    {'W', turnUp},
    {platform::keys::right, turnRight},
    {'D', turnRight},
    {platform::keys::down, turnDown},
    {'S', turnDown},
    {'R', restart},
};

// Auto-repeats count like fresh presses: holding R restarts, holding P toggles, again and again.
// Only M, the sound switch, waits for a fresh press.
void onKeyDown(platform::Window& window, int key, bool alreadyDown)
{
    if (static_cast<std::uint64_t>(key) == gamecore::soundSwitchKey) {
        if (!alreadyDown) soundSwitch->toggle(now());
        window.invalidate();
        return;
    }
    if (gamecore::runKeyBinding(keyTable, static_cast<std::uint64_t>(key))) window.invalidate();
}

}  // namespace

// The next interval is counted from now, not from when this step was due, and a late timer
// makes one step, never a burst: steps fall on the first timer message at or after their time.
void stepWhenDue()
{
    if (game.state != SnakeState::Playing) return;
    const std::uint64_t tick = now();
    if (game.bonusActive && tick - game.bonusSpawnTick >= bonusLifetimeMs) game.bonusActive = false;
    if (tick - game.lastStepTick >= static_cast<std::uint64_t>(stepInterval(game.level))) {
        game.lastStepTick = tick;
        stepSnake();
    }
}

std::unique_ptr<platform::Font> makeFont(int size, int weight)
{
    return std::make_unique<platform::Font>(gamecore::uiFontFamily, size, weight);
}

void makeFonts()
{
    bannerFont = makeFont(34, platform::fontWeightBold);
    numberFont = makeFont(22, platform::fontWeightBold);
    textFont = makeFont(14, platform::fontWeightNormal);
}

void deleteFonts()
{
    bannerFont.reset();
    numberFont.reset();
    textFont.reset();
}

void snakeWndProc(platform::Window& window, const platform::Message& message)
{
    using platform::MessageKind;
    switch (message.kind) {
    case MessageKind::create:
        makeFonts();
        window.setTimer(timerId, timerPeriodMs);
        break;
    case MessageKind::destroy:
        window.killTimer(timerId);
        deleteFonts();
        runningDisplay->postQuit(0);
        break;
    case MessageKind::activate:
        // Losing the window pauses a game in play; getting it back leaves the pause to the player.
        if (message.inactive && game.state == SnakeState::Playing) {
            togglePause();
            window.invalidate();
        }
        // Another program of the collection may have switched sound meanwhile.
        if (!message.inactive) soundSwitch->reload();
        break;
    case MessageKind::paint:
        paintFrame(*message.canvas);
        soundSwitch->drawNotice(*message.canvas, *textFont, now());
        break;
    case MessageKind::keyDown:
        onKeyDown(window, message.key, message.alreadyDown);
        break;
    case MessageKind::timer:
        // Also outside play: the food pulses and the bonus blinks on every screen.
        stepWhenDue();
        window.invalidate();
        gamecore::storeKeptBests(std::chrono::steady_clock::now());
        break;
    case MessageKind::keyUp:
    case MessageKind::mouseMove:
    case MessageKind::leftButtonDown:
        break;
    }
}

std::optional<int> runSerpolin(platform::Display& display)
{
    runningDisplay = &display;
    tickClock = &display.clock();
    soundSwitch.emplace(display.sound());
    gamecore::setSoundOutput(&display.sound());
    const std::vector<platform::IconImage> icons = gamecore::productIcons();
    const platform::WindowDescription description{
        .title = caption, .clientWidth = canvasWidth, .clientHeight = canvasHeight, .icons = icons};

    std::optional<int> exitCode;
    if (display.createWindow(description, snakeWndProc) != nullptr) exitCode = display.runMessageLoop();
    // The display goes away after this; nothing may reach it through these any more.
    runningDisplay = nullptr;
    tickClock = nullptr;
    gamecore::setSoundOutput(nullptr);
    soundSwitch.reset();
    return exitCode;
}

}  // namespace serpolin
