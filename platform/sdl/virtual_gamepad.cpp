// SDL's virtual game controller behind VirtualGamepad.
#include "platform/sdl/virtual_gamepad.h"

#include <SDL.h>

namespace platform {

static_assert(static_cast<int>(VirtualGamepad::Button::a) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(VirtualGamepad::Button::start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(VirtualGamepad::Button::dpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

VirtualGamepad::VirtualGamepad()
{
    // With every button and axis in the masks SDL numbers them in its game controllers' order,
    // so a button's index is its SDL_GameControllerButton.
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    description.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    description.name = "Virtual Gamepad";
    const int deviceIndex = SDL_JoystickAttachVirtualEx(&description);
    if (deviceIndex >= 0) joystick_ = SDL_JoystickOpen(deviceIndex);
}

VirtualGamepad::~VirtualGamepad()
{
    pullOut();
}

bool VirtualGamepad::plugged() const { return joystick_ != nullptr; }

void VirtualGamepad::press(Button button)
{
    if (joystick_) SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(button), SDL_PRESSED);
}

void VirtualGamepad::release(Button button)
{
    if (joystick_) SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(button), SDL_RELEASED);
}

void VirtualGamepad::moveStick(int x, int y)
{
    if (!joystick_) return;
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
}

void VirtualGamepad::pullOut()
{
    if (!joystick_) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    // Detaching goes by device index, which can change as devices come and go.
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
}

}  // namespace platform
