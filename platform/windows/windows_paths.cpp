// Wide, long-capable paths for the Windows file functions.
#include "platform/windows/windows_paths.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace platform {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

bool isAbsoluteWindowsPath(const std::string& path)
{
    // Setting bit 0x20 folds upper case to lower, so 'C' (0x43) tests as 'c' (0x63). "C:name"
    // fails for want of a separator: it is relative to the drive's current folder.
    const bool drive = path.size() >= 3 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') &&
                       path[1] == ':' && isSeparator(path[2]);
    const bool share = path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2]);
    return drive || share;
}

std::wstring systemPath(const std::string& path)
{
    std::wstring wide = wideFromUtf8(path);
    // MAX_PATH (260) counts the terminating null, so 259 characters still pass unchanged. A path
    // already in the long form also counts as absolute, as a share, and would otherwise be
    // prefixed twice.
    if (wide.size() < MAX_PATH || !isAbsoluteWindowsPath(path) || wide.starts_with(L"\\\\?\\")) return wide;
    // Done before the share test below, which would miss "//server/share".
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    // The share's own two separators give way to the prefix: "\\server\share\a" becomes
    // "\\?\UNC\server\share\a".
    if (wide.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + wide.substr(2);
    return L"\\\\?\\" + wide;
}

std::string folderPart(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// Empty when path ends in a separator; folder part plus name part is always path again.
std::string namePart(const std::string& path) { return path.substr(folderPart(path).size()); }

}  // namespace platform
