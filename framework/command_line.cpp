// --help and --version, the same for every program of the collection.
#include "framework/command_line.h"

#include <algorithm>
#include <string>

namespace gamecore {

namespace {

// The collection's version, from the build (CMake's project version).
constexpr std::string_view version = QUORBEL_VERSION;
constexpr std::string_view collectionName = "Quorbel";

// A terminal's width; no line of the usage text is longer.
constexpr std::size_t columns = 80;

// paragraph's words, filled into lines of at most columns characters (a longer word stands on
// a line of its own), each line ended.
std::string wrapped(std::string_view paragraph)
{
    std::string text;
    std::size_t lineLength = 0;
    std::size_t at = 0;
    while (true) {
        at = paragraph.find_first_not_of(" \n", at);
        if (at == std::string_view::npos) break;
        const std::size_t end = std::min(paragraph.find_first_of(" \n", at), paragraph.size());
        const std::string_view word = paragraph.substr(at, end - at);
        if (lineLength > 0 && lineLength + 1 + word.size() > columns) {
            text.push_back('\n');
            lineLength = 0;
        }
        if (lineLength > 0) {
            text.push_back(' ');
            ++lineLength;
        }
        text.append(word);
        lineLength += word.size();
        at = end;
    }
    return text.append("\n");
}

std::string usageText(const ProgramUsage& usage)
{
    const std::string_view command = usage.command.empty() ? usage.name : usage.command;
    std::string text;
    text.append("Usage: ").append(command).append(" [--help | --version]\n");
    text.append(wrapped(usage.summary)).append("\n");
    text.append(wrapped(std::string("Keys: ").append(usage.keys))).append("\n");
    text.append(wrapped("A gamepad works as the arrow keys (its D-pad and left stick), Enter (A), Esc "
                        "(B and Back), P (Start) and R (Y). F11 switches to full screen and back; M switches sound off and "
                        "on for every program of the collection."));
    text.append("\n");
    text.append("  --help     print this text and exit\n"
                "  --version  print the version and exit\n\n");
    text.append(wrapped("The window opens at twice its size on a high-density desktop (Xft.dpi of 144 or "
                        "more, GDK_SCALE or QT_SCALE_FACTOR of 2 or more); QUORBEL_SCALE=1 to 4 sets "
                        "the scale. SDL_VIDEODRIVER=wayland opens it on Wayland rather than X11."));
    text.append("\n");
    text.append(wrapped("Any other argument is ignored. See quorbel(6) for every game of the collection "
                        "and where the best scores are kept."));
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
