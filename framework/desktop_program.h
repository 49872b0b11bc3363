// Running a program's window on the desktop, and the one line it prints when there is none.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/window.h"

namespace gamecore {

// Opens the desktop display for the program named program (its caption and desktop entry
// name) and returns what run returns on it: the exit code of its message loop, or nothing when
// it could not make its window. Without a display or a window it prints one line on standard
// error saying why and returns 1. After the loop it gives a best score still kept back by
// another copy's lock its last try (storeKeptBestsBeforeExit). The entry of every program ends
// in this.
int runOnDesktop(const std::string& program,
                 const std::function<std::optional<int>(platform::Display& display)>& run);

}  // namespace gamecore
