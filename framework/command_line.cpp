// --help and --version, the same for every program of the collection.
#include "framework/command_line.h"

#include <string>

namespace gamecore {

namespace {

// The collection's version, from the build (CMake's project version).
constexpr std::string_view version = QUORBEL_VERSION;
constexpr std::string_view collectionName = "Quorbel";

std::string usageText(const ProgramUsage& usage)
{
    std::string text;
    text.append("Usage: ").append(usage.name).append(" [--help | --version]\n");
    text.append(usage.summary).append("\n\n");
    text.append("Keys: ").append(usage.keys).append("\n\n");
    text.append("  --help     print this text and exit\n"
                "  --version  print the version and exit\n\n"
                "Any other argument is ignored. See quorbel(6) for every game of the collection\n"
                "and where the best scores are kept.\n");
    return text;
}

// "Zentrop (Quorbel) 1.0": a game names the collection it belongs to; the launcher is its name.
std::string versionText(const ProgramUsage& usage)
{
    std::string text(usage.name);
    if (usage.name != collectionName) text.append(" (").append(collectionName).append(")");
    return text.append(" ").append(version).append("\n");
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv, const ProgramUsage& usage, std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument != "--help" && argument != "--version") continue;
        const std::string text = argument == "--help" ? usageText(usage) : versionText(usage);
        // A text that did not arrive (a full disk, a closed pipe) must not pass for success.
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        return written && std::fflush(out) == 0 ? 0 : 1;
    }
    return std::nullopt;
}

}  // namespace gamecore
