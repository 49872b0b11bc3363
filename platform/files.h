// The few file-system services the programs need: folders, existence, whole small files.
//
// In the browser build the user's data folder is the site's local storage, one entry per file,
// and the program folder is the page's folder on its web server, where a program "exists" when
// its page was built into the site (platform/web_files.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The value of an environment variable; nullopt when it is not set.
std::optional<std::string> environmentVariable(const char* name);

// The folder of the running executable with a trailing '/', or empty when it cannot be found.
// The path is used in full, however long.
std::string programFolder();

// The per-user data folder, without a trailing '/': $XDG_DATA_HOME when it is an absolute path,
// else $HOME/.local/share when HOME is an absolute path, else empty (unusable).
std::string userDataFolder();

// Creates one folder whose parent must exist; true when it exists afterwards.
bool createFolder(const std::string& path);

// True when any file-system object exists at path.
bool pathExists(const std::string& path);

// Reads at most maxBytes from the start of a file; nullopt when it cannot be opened or read.
std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes);

// Replaces the file at path with content so that a reader sees the old or the new content,
// never a part: the content goes to a fresh temporary file in the same folder, which is then
// renamed over path. False, with nothing left behind, when any step fails.
bool replaceFileAtomically(const std::string& path, std::string_view content);

}  // namespace platform
