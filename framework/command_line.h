// The two options every program answers before it opens a window: --help and --version.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace gamecore {

// What --help says about one program. The texts are wrapped to the terminal's 80 columns when
// printed, so they need no line breaks of their own.
struct ProgramUsage {
    std::string_view name;     // the program file's name, e.g. "Zentrop"
    std::string_view summary;  // one sentence: what the program is
    std::string_view keys;     // how it is played, one sentence
    std::string_view command = {};  // the command it is started as, where that is not name
};

// Called first thing in main. When an argument is --help or --version (the first of them
// counts), prints the usage text or the version to out and returns the exit code for main to
// return: 0, or 1 when out could not be written. Returns nothing otherwise, and the program
// runs as always: every other argument is ignored, so nothing a desktop passes changes it.
std::optional<int> answerCommandLine(int argc, char** argv, const ProgramUsage& usage,
                                     std::FILE* out = stdout);

}  // namespace gamecore
