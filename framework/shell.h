// The application shell: turns one Game into a running program with a window and a frame clock.
#pragma once

#include <string>

#include "framework/game.h"
#include "platform/window.h"

namespace gamecore {

// Runs game in a window titled title whose client area is width x height, on the desktop.
// Returns the process exit code: 0 when the window is closed (or a close signal: SIGINT, SIGTERM,
// SIGHUP), the code the game posted otherwise, and 1, after one line on standard error, when no
// window can be made. Every frame also gives a best score that another copy's lock kept back
// its next try (storeKeptBests).
int runGame(const std::string& title, int width, int height, Game& game);

// The same on a given display; the tests run games on the headless one.
int runGame(platform::Display& display, const std::string& title, int width, int height, Game& game);

// Ends the message loop of the running game with exitCode (the launcher's Esc).
void postQuit(int exitCode);

}  // namespace gamecore
