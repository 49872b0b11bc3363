// SDL's buttons and axes as gamepad controls.
#include "platform/sdl/desktop_gamepad_keys.h"

namespace platform {

// Maps SDL's buttons and axes to gamepad controls and gives nothing for the rest, such as the
// guide button or a stick click, whose events DesktopGamepads::handle() then drops. The cases here
// must cover mappedButtons in desktop_gamepad.cpp, since open() there dereferences the result for
// each of its buttons.
std::optional<GamepadControl> controlOfButton(SDL_GameControllerButton button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadControl::dpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadControl::dpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadControl::dpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadControl::dpadDown;
    case SDL_CONTROLLER_BUTTON_A: return GamepadControl::a;
    case SDL_CONTROLLER_BUTTON_B: return GamepadControl::b;
    case SDL_CONTROLLER_BUTTON_START: return GamepadControl::start;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadControl::y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadControl::back;
    case SDL_CONTROLLER_BUTTON_X: return GamepadControl::x;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadControl::leftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadControl::rightShoulder;
    default: return std::nullopt;
    }
}

// The right stick and the triggers reach the default, so their motion gives no key messages.
std::optional<StickAxis> stickAxisOf(SDL_GameControllerAxis axis)
{
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return StickAxis::horizontal;
    case SDL_CONTROLLER_AXIS_LEFTY: return StickAxis::vertical;
    default: return std::nullopt;
    }
}

}  // namespace platform
