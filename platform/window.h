// Windows and their messages, behind one interface for the desktop and the headless back end.
//
// A program creates its window with a window procedure, starts a timer and runs the message
// loop, the way a desktop program does everywhere: the procedure receives create, destroy,
// activate, paint, key-down, key-up, timer and mouse messages, one at a time on the loop's thread.
// Paint messages carry the window's canvas; the procedure draws the whole frame on it. The canvas
// records the drawing, and once the procedure returns the back end paints again only where the
// frame's commands differ from the last frame's and sends the screen just that: a frame drawn
// the same as the last costs no painting and sends nothing.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/icon_image.h"
#include "platform/sound.h"

namespace platform {

// Key codes of key-down and key-up messages. Letters are their upper-case ASCII codes ('A' to 'Z'): the
// letter that the layout active at the moment of the press puts on the key, or on a non-Latin
// layout the letter at that key's place on a US layout. The keypad's Enter is Enter, and with
// Num Lock off its arrows are the arrows. On the desktop a gamepad's controls give the codes of
// the keys they stand for. Keys pressed with Alt held, F10 and F11 (full screen) are never
// delivered.
namespace keys {
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int space = 32;
inline constexpr int left = 37;
inline constexpr int up = 38;
inline constexpr int right = 39;
inline constexpr int down = 40;
}  // namespace keys

// Where a key message comes from: the keyboard, or a gamepad by its number. The first gamepad
// plugged in is 1, the next 2, and so on; a pad keeps its number while it stays plugged in, and
// the lowest free number goes to the next one plugged in. Games for one player ignore it, so
// that any pad drives them; a game for two gives the keyboard's halves and each pad to its
// players.
struct KeySource {
    int gamepad = 0;  // 0 for the keyboard

    static constexpr KeySource keyboard() { return {}; }
    static constexpr KeySource pad(int number) { return {number}; }
    constexpr bool isKeyboard() const { return gamepad == 0; }
    friend constexpr bool operator==(KeySource, KeySource) = default;
};

enum class MessageKind {
    create,          // the window exists; sent once, before it is shown
    destroy,         // the window is going away (closed, or a close signal); sent once
    activate,        // the window gained (inactive = false) or lost (inactive = true) activation
    paint,           // draw the whole frame into canvas
    keyDown,         // key, alreadyDown, source
    // key, source: a key that reached the window as a key-down was released. Sent once per
    // release, never for a key the window did not see go down; when the window loses activation
    // every key it saw go down gets its keyUp first, before the activate message, and a key
    // released elsewhere later gives none. So no key is ever left down.
    keyUp,
    timer,           // timerId
    mouseMove,       // x, y on the canvas, whatever the scale it is shown at; may lie off it
    leftButtonDown,  // x, y on the canvas; a click beside it (full screen) is not delivered
};

struct Message {
    MessageKind kind = MessageKind::create;
    int key = 0;
    bool alreadyDown = false;  // down before this key-down, whichever window saw it go down
    KeySource source;          // key messages: the keyboard or which gamepad
    bool inactive = false;
    int x = 0;
    int y = 0;
    int timerId = 0;
    // Paint only. The frame must not rely on the canvas's old contents, nor read its pixels back
    // while it draws: they are painted once the procedure has returned.
    Canvas* canvas = nullptr;
};

class Window;
using WindowProcedure = std::function<void(Window& window, const Message& message)>;

struct WindowDescription {
    std::string title;            // the caption
    // The canvas size. The window shows the canvas at a whole-number scale that cannot be
    // resized: 1x, or more on a high-density desktop or as QUORBEL_SCALE says; F11 shows it full
    // screen at the largest whole scale that fits, centred on black. Paint messages and mouse
    // positions are always in canvas pixels.
    int clientWidth = 0;
    int clientHeight = 0;
    std::span<const IconImage> icons;  // square images, smallest first; may be empty
};

class Window {
public:
    virtual ~Window() = default;

    // A window paints at most once per displayed frame: paint messages come in paint slots one
    // refresh interval apart (the pace of the display's vertical sync where presents follow it,
    // else its reported refresh rate, else 60 Hz). Timer messages never pile up: a late tick is
    // one tick, never a backlog. Between messages the loop sleeps.

    // Starts timer id, or restarts it with a new period: it ticks every max(periodMs, 10) ms on a
    // monotonic clock, whatever the display's pace; what a tick invalidates is painted in the
    // next paint slot.
    virtual void setTimer(int id, int periodMs) = 0;

    // Starts timer id as a frame timer: it ticks once per displayed frame, at the start of each
    // paint slot, so that what a tick invalidates is painted at once and every frame shown is a
    // fresh one. The shell drives a game's update with it.
    virtual void setFrameTimer(int id) = 0;

    virtual void killTimer(int id) = 0;

    // Asks for one paint message in the next paint slot. Invalidations before it are one paint.
    virtual void invalidate() = 0;
};

class Display {
public:
    virtual ~Display() = default;

    // Creates the window, sends it the create message and shows it, all before returning.
    // Returns nullptr when no window can be made. The display owns the window; closing it sends
    // the destroy message and then removes it.
    virtual Window* createWindow(const WindowDescription& description, WindowProcedure procedure) = 0;

    // Ends runMessageLoop with exitCode as soon as the message being handled is done.
    virtual void postQuit(int exitCode) = 0;

    // Delivers messages until a quit is posted and returns its exit code. Sleeps between ticks.
    // In the browser the loop belongs to the page and this never returns once the loop has
    // begun: the page stops delivering at the quit, and main's stack stays as it was.
    virtual int runMessageLoop() = 0;

    // The clock that timers and programs read.
    virtual const Clock& clock() const = 0;

    // Where the program's sound effects play (platform/sound.h).
    virtual SoundOutput& sound() = 0;
};

// Opens the desktop display (SDL2 on X11 or Wayland) for a program whose desktop entry is named
// appId: its windows carry it as their X11 window class and Wayland app id, which is how a
// desktop finds their icon and groups them. Returns nullptr and says why in reason when there is
// no display to open. In the browser build the display is the page's canvas element, and
// appId is not needed: the page's address names the program.
// Opening takes milliseconds; meanwhile, where given, runs beside it on a thread of its own (at
// once on the page, which has no threads), and has ended when this returns, unless there was
// no display to open. It may read the environment, which the opening changes for a moment:
// never while meanwhile runs.
std::unique_ptr<Display> openDesktopDisplay(const std::string& appId, std::string& reason,
                                            const std::function<void()>& meanwhile = {});

}  // namespace platform
