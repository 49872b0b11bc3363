// The site a page belongs to, for the web back end's files and processes: where its pages lie
// and which programs were built into it.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The URL of the folder the running page was loaded from, with a trailing '/' and without the
// page's query or fragment; it stands for the program folder. Empty when the page has no URL.
std::string siteFolder();

// The program whose page path names, when path is siteFolder() followed by the name of a
// program whose page was built into this site; nothing for any other path. The names come from
// the list the site was built with, so a path taken from elsewhere never opens a page.
std::optional<std::string> sitePage(const std::string& path);

}  // namespace platform
