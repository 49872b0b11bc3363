// Starting another program in the browser: its page opens in a new tab.
#include "platform/processes.h"

#include <emscripten.h>

#include "platform/web/web_site.h"

namespace platform {

namespace {

// Called while the key or click that asked for it is being handled, so the browser counts it as
// the user's own and lets the tab open. A blocked pop-up gives no window.
// clang-format off
EM_JS(int, openInNewTab, (const char* url), {
    return window.open(UTF8ToString(url), "_blank") ? 1 : 0;
});
// clang-format on

}  // namespace

// A tab has no working folder: the page's folder is where everything of the site is found.
bool startProgram(const std::string& programPath, const std::string&)
{
    const auto page = sitePage(programPath);
    if (!page) return false;
    return openInNewTab((siteFolder() + *page + ".html").c_str()) != 0;
}

}  // namespace platform
