// Gamepads on the desktop: opening and closing SDL's game controllers, and their events as keys.
#include "platform/sdl/desktop_gamepad.h"

#include <algorithm>

namespace platform {

namespace {

constexpr SDL_GameControllerButton mappedButtons[] = {
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A,       SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_Y,       SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
};
constexpr SDL_GameControllerAxis stickAxes[] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY};

void addKeyUp(std::vector<Message>& messages, std::optional<HeldKey> released)
{
    if (released) messages.push_back(keyUpMessage(*released));
}

}  // namespace

DesktopGamepads::DesktopGamepads()
{
    // The gamepads present at start arrive as SDL_CONTROLLERDEVICEADDED events, like later ones.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

DesktopGamepads::~DesktopGamepads()
{
    for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<Message> DesktopGamepads::handle(const SDL_Event& event, Clock::time_point now)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return {};
    case SDL_CONTROLLERDEVICEREMOVED: return close(event.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto pad = pads_.find(event.cbutton.which);
        if (pad == pads_.end()) return {};
        auto control = controlOfButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        if (!control) return {};
        std::vector<Message> messages;
        if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            if (auto down = held_.press(pad->second.number, *control, now)) messages.push_back(keyDownMessage(*down));
        } else {
            addKeyUp(messages, held_.release(pad->second.number, *control));
        }
        return messages;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const auto pad = pads_.find(event.caxis.which);
        if (pad == pads_.end()) return {};
        return moveStick(pad->second.number, static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                         event.caxis.value, now);
    }
    default: return {};
    }
}

int DesktopGamepads::freeNumber() const
{
    for (int number = 1;; ++number) {
        const bool taken = std::any_of(pads_.begin(), pads_.end(),
                                       [number](const auto& entry) { return entry.second.number == number; });
        if (!taken) return number;
    }
}

void DesktopGamepads::open(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(id)) {
        SDL_GameControllerClose(controller);  // known already; SDL counts its openings
        return;
    }
    const int pad = freeNumber();
    pads_.emplace(id, Pad{controller, pad});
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

std::vector<Message> DesktopGamepads::close(SDL_JoystickID id)
{
    auto found = pads_.find(id);
    if (found == pads_.end()) return {};
    SDL_GameControllerClose(found->second.controller);
    const int pad = found->second.number;
    pads_.erase(found);
    // A pad pulled out with a control held lets it go: no key stays down for want of a release.
    std::vector<Message> messages;
    for (const HeldKey& released : held_.releaseAll(pad)) messages.push_back(keyUpMessage(released));
    return messages;
}

std::vector<Message> DesktopGamepads::moveStick(int pad, SDL_GameControllerAxis axis, int value,
                                                Clock::time_point now)
{
    const std::optional<StickAxisControls> controls = controlsOfAxis(axis);
    if (!controls) return {};
    std::vector<Message> messages;
    // The side the stick has left goes up before the side it reached goes down.
    if (value >= -stickDeadZone) addKeyUp(messages, held_.release(pad, controls->negative));
    if (value <= stickDeadZone) addKeyUp(messages, held_.release(pad, controls->positive));
    std::optional<KeyDown> down;
    if (value < -stickDeadZone) down = held_.press(pad, controls->negative, now);
    if (value > stickDeadZone) down = held_.press(pad, controls->positive, now);
    if (down) messages.push_back(keyDownMessage(*down));
    return messages;
}

}  // namespace platform
