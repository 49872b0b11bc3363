// Gamepads on the desktop: opening and closing SDL's game controllers, and their events as keys.
#include "platform/desktop_gamepad.h"

namespace platform {

namespace {

constexpr SDL_GameControllerButton mappedButtons[] = {
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A,       SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_Y,       SDL_CONTROLLER_BUTTON_BACK,
};
constexpr SDL_GameControllerAxis stickAxes[] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY};

}  // namespace

DesktopGamepads::DesktopGamepads()
{
    // The gamepads present at start arrive as SDL_CONTROLLERDEVICEADDED events, like later ones.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

DesktopGamepads::~DesktopGamepads()
{
    for (const auto& [pad, controller] : pads_) SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<KeyDown> DesktopGamepads::handle(const SDL_Event& event, Clock::time_point now)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which); return std::nullopt;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        if (!pads_.count(event.cbutton.which)) return std::nullopt;
        auto control = controlOfButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        if (!control) return std::nullopt;
        if (event.type == SDL_CONTROLLERBUTTONDOWN) return held_.press(event.cbutton.which, *control, now);
        held_.release(event.cbutton.which, *control);
        return std::nullopt;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (!pads_.count(event.caxis.which)) return std::nullopt;
        return moveStick(event.caxis.which, static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value,
                         now);
    default: return std::nullopt;
    }
}

void DesktopGamepads::open(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (!pads_.emplace(pad, controller).second) {
        SDL_GameControllerClose(controller);  // known already; SDL counts its openings
        return;
    }
    // What is held as the gamepad arrives was pressed for another window, or before: it must
    // not act as a fresh press here.
    for (SDL_GameControllerButton button : mappedButtons)
        if (SDL_GameControllerGetButton(controller, button)) held_.holdQuietly(pad, *controlOfButton(button));
    for (SDL_GameControllerAxis axis : stickAxes) {
        const int value = SDL_GameControllerGetAxis(controller, axis);
        const StickAxisControls controls = *controlsOfAxis(axis);
        if (value < -stickDeadZone) held_.holdQuietly(pad, controls.negative);
        if (value > stickDeadZone) held_.holdQuietly(pad, controls.positive);
    }
}

void DesktopGamepads::close(SDL_JoystickID pad)
{
    auto found = pads_.find(pad);
    if (found == pads_.end()) return;
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
    held_.releaseAll(pad);
}

std::optional<KeyDown> DesktopGamepads::moveStick(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value,
                                                  Clock::time_point now)
{
    const std::optional<StickAxisControls> controls = controlsOfAxis(axis);
    if (!controls) return std::nullopt;
    // The side the stick has left goes up before the side it reached goes down.
    if (value >= -stickDeadZone) held_.release(pad, controls->negative);
    if (value <= stickDeadZone) held_.release(pad, controls->positive);
    if (value < -stickDeadZone) return held_.press(pad, controls->negative, now);
    if (value > stickDeadZone) return held_.press(pad, controls->positive, now);
    return std::nullopt;
}

}  // namespace platform
