// Paths as the Windows functions take them: wide, with either separator, and not cut at 260
// characters.
#pragma once

#include <string>

namespace platform {

// path (UTF-8, '/' or '\\' between parts) as a wide path for CreateFileW and the others. A long
// absolute path gains the "\\?\" form, which lifts the 260-character limit; that form takes no
// '/', so every separator becomes '\\'.
std::wstring systemPath(const std::string& path);

// True for "C:\..." or "C:/..." and for "\\server\share\...".
bool isAbsoluteWindowsPath(const std::string& path);

// Everything up to and including the last separator, or empty for a bare name.
std::string folderPart(const std::string& path);

// The last part of a path, after its folder part.
std::string namePart(const std::string& path);

}  // namespace platform
