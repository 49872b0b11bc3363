// The system's XInput, loaded when the program starts rather than linked, so that the programs
// run on every Windows (and wine) whether it has an XInput or not.
#pragma once

#include <memory>

#include "platform/windows/windows_gamepads.h"

namespace platform {

// xinput1_4.dll (Windows 8 and later), else xinput9_1_0.dll (every Windows since Vista), each
// only from the system folder, never from the program's; nothing where neither loads, and then
// there are no pads. Called once, by the Windows display.
std::unique_ptr<XInputSource> loadSystemXInput();

}  // namespace platform
