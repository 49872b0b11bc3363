// The page's own folder URL and the list of the site's pages, as the page was built with them.
#include "platform/web/web_site.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// A string made by the page's script, in memory the caller frees.
struct ScriptString {
    void operator()(char* text) const { std::free(text); }
};
using OwnedText = std::unique_ptr<char, ScriptString>;

// clang-format off
EM_JS(char*, pageFolderUrl, (), {
    var url = new URL(location.href);
    url.search = "";
    url.hash = "";
    var folder = url.href.substring(0, url.href.lastIndexOf("/") + 1);
    var size = lengthBytesUTF8(folder) + 1;
    var text = _malloc(size);
    stringToUTF8(folder, text, size);
    return text;
});

// The page lists its site's programs in Module.sitePages (written into every page by the build).
EM_JS(int, siteHasPage, (const char* name), {
    var pages = Module["sitePages"];
    return Array.isArray(pages) && pages.indexOf(UTF8ToString(name)) >= 0 ? 1 : 0;
});
// clang-format on

}  // namespace

std::string siteFolder()
{
    const OwnedText folder(pageFolderUrl());
    return folder ? std::string(folder.get()) : std::string();
}

std::optional<std::string> sitePage(const std::string& path)
{
    const std::string folder = siteFolder();
    if (folder.empty() || !path.starts_with(folder)) return std::nullopt;
    std::string name = path.substr(folder.size());
    if (name.empty() || !siteHasPage(name.c_str())) return std::nullopt;
    return name;
}

}  // namespace platform
