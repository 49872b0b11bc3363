// The file-system services on Windows: environment, the program's folder and LOCALAPPDATA, and
// small files that are read in part without waiting and replaced whole under a writers' lock
// (LockFileEx on a lock file, MoveFileExW over the old file).
#define _CRT_RAND_S
#include <stdlib.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_paths.h"

namespace platform {

namespace {

using Duration = std::chrono::steady_clock::duration;

// "C:\a\b\\" names the same folder as "C:\a\b"; a drive's root keeps its separator.
std::string withoutTrailingSeparators(std::string path)
{
    while (path.size() > 3 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

constexpr std::size_t temporarySuffixDigits = 16;
constexpr std::string_view hexDigits = "0123456789abcdef";
constexpr std::string_view temporaryEnding = ".tmp";
constexpr std::string_view lockEnding = ".lock";

// "." + the file's name + "." + random hex digits + ".tmp", as on every platform, so that a
// left-over is recognisable as a temporary of this one file and no other.
std::string temporaryNameStem(const std::string& fileName) { return "." + fileName + "."; }

bool isTemporaryOf(const std::string& entry, const std::string& fileName)
{
    const std::string stem = temporaryNameStem(fileName);
    if (entry.size() != stem.size() + temporarySuffixDigits + temporaryEnding.size() || !entry.starts_with(stem) ||
        !entry.ends_with(temporaryEnding))
        return false;
    const std::string_view digits(entry.data() + stem.size(), temporarySuffixDigits);
    return digits.find_first_not_of(hexDigits) == std::string_view::npos;
}

std::string temporaryName(const std::string& path)
{
    std::string suffix;
    for (std::size_t word = 0; word < temporarySuffixDigits / 8; ++word) {
        unsigned int random = 0;
        // Should the random source fail, the exclusive create still keeps the write safe.
        if (rand_s(&random) != 0) random = 0;
        for (int shift = 28; shift >= 0; shift -= 4) suffix += hexDigits[(random >> shift) & 15];
    }
    return folderPart(path) + temporaryNameStem(namePart(path)) + suffix + std::string(temporaryEnding);
}

bool writeAll(HANDLE file, std::string_view content)
{
    while (!content.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 30));
        if (!WriteFile(file, content.data(), chunk, &written, nullptr) || written == 0) return false;
        content.remove_prefix(written);
    }
    return true;
}

// Creates a new file under a fresh name beside path; INVALID_HANDLE_VALUE when none can be.
HANDLE createTemporaryBeside(const std::string& path, std::string& temporaryPath)
{
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporaryPath = temporaryName(path);
        const HANDLE file = CreateFileW(systemPath(temporaryPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Writers that were killed part way leave their temporary files behind; this is the one place
// where they are cleared away, so they never pile up.
void removeStaleTemporaries(const std::string& path)
{
    const std::string folder = folderPart(path);
    const std::string fileName = namePart(path);
    WIN32_FIND_DATAW entry{};
    const HANDLE listing = FindFirstFileW(systemPath(folder + temporaryNameStem(fileName) + "*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return;
    std::vector<std::string> stale;
    do {
        const std::string name = utf8FromWide(entry.cFileName);
        if (isTemporaryOf(name, fileName)) stale.push_back(name);
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
    for (const std::string& name : stale) DeleteFileW(systemPath(folder + name).c_str());
}

bool isFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Readers and the writers' rename must never stand in each other's way: every handle shares
// reading, writing and deleting, so a replace lands while a reader has the old file open.
constexpr DWORD shareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens the lock file beside path, creating it when missing. A lock file is only ever locked,
// never read, and nothing but a plain disk file serves.
HANDLE openLockFile(const std::string& path)
{
    const std::string lockPath = folderPart(path) + "." + namePart(path) + std::string(lockEnding);
    const HANDLE file = CreateFileW(systemPath(lockPath).c_str(), GENERIC_READ, shareEverything, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// The lock is kept in an int, as the descriptor is on POSIX: a kernel handle's value fits in 32
// bits on 64-bit Windows (so that 32-bit processes can share them), which HandleToLong keeps.
int handleAsInt(HANDLE handle) { return static_cast<int>(HandleToLong(handle)); }
HANDLE intAsHandle(int value) { return LongToHandle(value); }

// Moves the temporary over the file. A file that is open cannot be replaced on Windows, even by
// a reader that shares deleting; the launcher reads every score file once a second, so a save may
// meet its read, which lasts microseconds. The move is tried again for as long as a frame can
// spare (the budget the lock's wait has too) before the save is given up. WRITE_THROUGH returns
// only once the move itself is on disk.
bool moveOver(const std::string& temporaryPath, const std::string& path)
{
    constexpr auto readerWait = std::chrono::milliseconds(2);
    constexpr auto retryPause = std::chrono::microseconds(250);
    const std::wstring from = systemPath(temporaryPath);
    const std::wstring to = systemPath(path);
    const auto giveUp = std::chrono::steady_clock::now() + readerWait;
    for (;;) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(retryPause);
    }
}

}  // namespace

std::optional<std::string> environmentVariable(const char* name)
{
    const std::wstring wideName = wideFromUtf8(name);
    std::wstring value(64, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        // Too small a buffer gives the size needed, counting the terminating zero.
        if (length < value.size()) {
            value.resize(length);
            return utf8FromWide(value);
        }
        value.resize(length);
    }
}

std::string programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A full buffer means the name was cut.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // The system may report a long path in the "\\?\" form; the folder is used as it is given.
    return folderPart(utf8FromWide(path));
}

std::string userDataFolder()
{
    if (auto local = environmentVariable("LOCALAPPDATA"); local && isAbsoluteWindowsPath(*local))
        return withoutTrailingSeparators(*local);
    return {};
}

bool createFolders(const std::string& path)
{
    const std::string folder = withoutTrailingSeparators(path);
    if (folder.empty() || isFolder(folder)) return !folder.empty();
    const std::string parent = withoutTrailingSeparators(folderPart(folder));
    if (!parent.empty() && parent != folder && !createFolders(parent)) return false;
    // The new folder inherits the parent's access rules; under LOCALAPPDATA those are the user's.
    if (!CreateDirectoryW(systemPath(folder).c_str(), nullptr))
        return GetLastError() == ERROR_ALREADY_EXISTS && isFolder(folder);
    return true;
}

bool pathExists(const std::string& path)
{
    return GetFileAttributesW(systemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes)
{
    // A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS; a device name ("NUL",
    // "COM1") or a pipe opens, and is refused by its type before anything is read from it.
    const HANDLE file = CreateFileW(systemPath(path).c_str(), GENERIC_READ, shareEverything, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return std::nullopt;
    }
    std::string content(maxBytes, '\0');
    std::size_t filled = 0;
    while (filled < maxBytes) {
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(maxBytes - filled, 1u << 30));
        if (!ReadFile(file, content.data() + filled, chunk, &got, nullptr)) {
            CloseHandle(file);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += got;
    }
    CloseHandle(file);
    content.resize(filled);
    return content;
}

WriteLockAttempt FileWriteLock::take(const std::string& path, TimePoint deadline)
{
    constexpr auto retryPause = std::chrono::microseconds(250);
    const HANDLE file = openLockFile(path);
    if (file == INVALID_HANDLE_VALUE) return {};
    for (;;) {
        OVERLAPPED start{};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
            removeStaleTemporaries(path);
            return {FileWriteLock(path, handleAsInt(file)), false};
        }
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
            // A file system that keeps no locks: the replace goes ahead unguarded, as it would in
            // a program without the lock, and the temporaries beside the file may be live ones.
            CloseHandle(file);
            return {FileWriteLock(path, -1), false};
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        std::this_thread::sleep_for(std::min<Duration>(retryPause, deadline - now));
    }
    CloseHandle(file);
    return {std::nullopt, true};
}

FileWriteLock::FileWriteLock(FileWriteLock&& other) noexcept
    : path_(std::move(other.path_)), lockFd_(std::exchange(other.lockFd_, -1))
{
}

// Closing the lock file's only handle releases the lock; so does the process ending, however.
FileWriteLock::~FileWriteLock()
{
    if (lockFd_ != -1) CloseHandle(intAsHandle(lockFd_));
}

bool replaceFileAtomically(const FileWriteLock& lock, std::string_view content)
{
    const std::string& path = lock.path();
    std::string temporaryPath;
    const HANDLE file = createTemporaryBeside(path, temporaryPath);
    if (file == INVALID_HANDLE_VALUE) return false;
    // The data must be on disk before the name points at it, or a power cut right after the
    // move could leave an empty score file where the old one was.
    bool complete = writeAll(file, content) && FlushFileBuffers(file);
    complete = CloseHandle(file) && complete;
    if (complete && moveOver(temporaryPath, path)) return true;
    DeleteFileW(systemPath(temporaryPath).c_str());
    return false;
}

}  // namespace platform
