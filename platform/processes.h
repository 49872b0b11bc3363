// Starting another program as an independent process.
#pragma once

#include <string>

namespace platform {

// The ending of a program file's name: ".exe" on Windows, none elsewhere. The program of game Id
// is Id + programFileSuffix, beside the launcher.
#ifdef _WIN32
inline constexpr const char* programFileSuffix = ".exe";
#else
inline constexpr const char* programFileSuffix = "";
#endif

// Starts the program file at programPath directly (no shell) with argv = { programPath },
// workingFolder as its working directory, this process's environment and no descriptors beyond
// standard input, output and error. It runs in a session of its own, so it outlives this process,
// and it never lingers as a zombie once it ends. Returns false, printing nothing, when the
// program cannot be started. In the browser, the program's page opens in a new tab; only a page
// of the site's own can be opened this way.
bool startProgram(const std::string& programPath, const std::string& workingFolder);

}  // namespace platform
