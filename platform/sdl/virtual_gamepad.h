// A gamepad that exists only inside this process, for desktop tests of the gamepad support: SDL's
// virtual game controller, driven by the test as a player would drive a real one.
#pragma once

struct _SDL_Joystick;  // SDL's own, declared here so that the tests need not include SDL

namespace platform {

class VirtualGamepad {
public:
    // The buttons of a standard gamepad (A the bottom face button, B the right one).
    enum class Button { a, b, x, y, back, guide, start, leftStick, rightStick, leftShoulder, rightShoulder,
                        dpadUp, dpadDown, dpadLeft, dpadRight };

    // Plugs the gamepad in; the desktop display must be open. plugged() says whether SDL made one.
    VirtualGamepad();
    ~VirtualGamepad();  // pulls it out if it is still in
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    bool plugged() const;

    // These may be called from any thread; the program sees the change at its next event pump.
    void press(Button button);
    void release(Button button);
    // The left stick, each axis from -32768 (left, up) to 32767 (right, down).
    void moveStick(int x, int y);
    void pullOut();

private:
    _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace platform
