// Gamepads on the desktop: opening and closing SDL's game controllers, and their events as keys.
#include "platform/sdl/desktop_gamepad.h"

namespace platform {

namespace {

// Keeps SDL's open game controllers by instance id, beside pads_, which turns their controls into
// key messages. handle() takes the events: an added device is opened and plugged into pads_ with
// what it already holds down, a removed one is closed and unplugged, and button and left-stick
// events go on to pads_ as controls. The array lists the buttons open() reads from a new pad; each
// needs a case in controlOfButton(), because open() dereferences the result.
constexpr SDL_GameControllerButton mappedButtons[] = {
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A,       SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_Y,       SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
};

}  // namespace

DesktopGamepads::DesktopGamepads()
{
    // The gamepads present at start arrive as SDL_CONTROLLERDEVICEADDED events, like later ones.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

DesktopGamepads::~DesktopGamepads()
{
    // The controllers are closed while the subsystem still runs. SDL counts the starts of a
    // subsystem, so only a start that succeeded is matched by a quit.
    for (const auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<Message> DesktopGamepads::handle(const SDL_Event& event, Clock::time_point now)
{
    switch (event.type) {
    // For an added device, which is a device index; in the removal, button and axis events it is
    // the instance id that keys controllers_ and pads_.
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return {};
    case SDL_CONTROLLERDEVICEREMOVED: return close(event.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const std::optional<GamepadControl> control =
            controlOfButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        if (!control) return {};
        return pads_.button(event.cbutton.which, *control, event.type == SDL_CONTROLLERBUTTONDOWN, now);
    }
    case SDL_CONTROLLERAXISMOTION: {
        const std::optional<StickAxis> axis = stickAxisOf(static_cast<SDL_GameControllerAxis>(event.caxis.axis));
        if (!axis) return {};
        return pads_.stick(event.caxis.which, *axis, event.caxis.value, now);
    }
    default: return {};
    }
}

void DesktopGamepads::open(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.count(id)) {
        SDL_GameControllerClose(controller);  // known already; SDL counts its openings
        return;
    }
    controllers_.emplace(id, controller);
    HeldAsPlugged held;
    for (SDL_GameControllerButton button : mappedButtons)
        if (SDL_GameControllerGetButton(controller, button)) held.buttons.push_back(*controlOfButton(button));
    held.stickX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    held.stickY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    pads_.plug(id, held);
}

std::vector<Message> DesktopGamepads::close(SDL_JoystickID id)
{
    const auto found = controllers_.find(id);
    if (found == controllers_.end()) return {};
    // One close is enough, since open() gives back a repeated opening at once.
    SDL_GameControllerClose(found->second);
    controllers_.erase(found);
    return pads_.unplug(id);
}

}  // namespace platform
