// The base class of every game object the application shell runs.
#pragma once

#include <cstdint>

#include "platform/canvas.h"
#include "platform/window.h"

namespace gamecore {

// One game object per process, handed to runGame once and called only from the window
// procedure, one call at a time.
class Game {
public:
    virtual ~Game() = default;

    // Once per frame tick; dt is the time since the previous tick in seconds, at most 0.05.
    virtual void update(double dt) = 0;

    // Paints the whole frame into dc, starting with a full background fill: the canvas is not
    // cleared before.
    virtual void draw(platform::Canvas& dc) = 0;

    // key is the key code (platform::keys); repeat is true for an auto-repeated key-down.
    virtual void onKeyDown(std::uint64_t key, bool repeat) = 0;

    // A key that went down was released (see platform::MessageKind::keyUp: every key-down gets
    // one, at the latest just before onDeactivate). For games that move while a key is held.
    virtual void onKeyUp(std::uint64_t key) { static_cast<void>(key); }

    // The shell calls these two for every key message, with where it came from (the keyboard or
    // which gamepad). A game for two players overrides them; the others keep these, which pass
    // the key on to onKeyDown and onKeyUp, so that every pad drives them.
    virtual void onKeyDownFrom(platform::KeySource source, std::uint64_t key, bool repeat)
    {
        static_cast<void>(source);
        onKeyDown(key, repeat);
    }
    virtual void onKeyUpFrom(platform::KeySource source, std::uint64_t key)
    {
        static_cast<void>(source);
        onKeyUp(key);
    }

    // A left-button press at client coordinates (x, y).
    virtual void onClick(int x, int y) = 0;

    // The pointer moved to client coordinates (x, y).
    virtual void onMouseMove(int x, int y) { static_cast<void>(x), static_cast<void>(y); }

    // The window lost activation (focus lost or minimised); called once per deactivation.
    virtual void onDeactivate() {}
};

}  // namespace gamecore
