// SDL's game-controller buttons and axes as the gamepad controls of platform/core, which say
// what they mean as keys and how held ones repeat.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/core/gamepad_controls.h"
#include "platform/sdl/desktop_keys.h"

namespace platform {

// The control of an SDL game-controller button; nothing for buttons that stand for no key.
std::optional<GamepadControl> controlOfButton(SDL_GameControllerButton button);

// The left stick's axis an SDL axis is; nothing for the other axes. SDL's axes already run the
// way StickAxis takes them.
std::optional<StickAxis> stickAxisOf(SDL_GameControllerAxis axis);

// The controls of an SDL axis pushed to its negative and its positive side.
inline std::optional<StickAxisControls> controlsOfAxis(SDL_GameControllerAxis axis)
{
    const std::optional<StickAxis> stickAxis = stickAxisOf(axis);
    if (!stickAxis) return std::nullopt;
    return controlsOfStickAxis(*stickAxis);
}

}  // namespace platform
