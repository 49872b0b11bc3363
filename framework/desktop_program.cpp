// The desktop road of every program's entry, with the same words for a missing window in all.
#include "framework/desktop_program.h"

#include <cstdio>
#include <memory>

#include "framework/score_store.h"
#include "framework/shared_fonts.h"
#include "platform/memory.h"

namespace gamecore {

namespace {

void reportNoWindow(const std::string& program, const std::string& reason)
{
    std::fprintf(stderr, "%s: cannot open a window: %s\n", program.c_str(), reason.c_str());
}

}  // namespace

int runOnDesktop(const std::string& program,
                 const std::function<std::optional<int>(platform::Display& display)>& run)
{
    platform::shareOneHeap();
    // Both the display and the fonts' faces take milliseconds to find, and neither needs the other.
    const auto findFaces = [] {
        platform::findFontFaces(uiFontFamily, {platform::fontWeightBold, platform::fontWeightNormal});
    };
    std::string reason;
    const std::unique_ptr<platform::Display> display = platform::openDesktopDisplay(program, reason, findFaces);
    if (!display) {
        reportNoWindow(program, reason);
        return 1;
    }
    const std::optional<int> exitCode = run(*display);
    // A best score that another copy's lock kept from its file gets its last chance now that
    // there is no frame left to delay.
    storeKeptBestsBeforeExit();
    if (!exitCode) {
        reportNoWindow(program, "the desktop refused to create it");
        return 1;
    }
    return *exitCode;
}

}  // namespace gamecore
