// The few file-system services the programs need: folders, existence, whole small files.
//
// In the browser build the user's data folder is the site's local storage, one entry per file,
// and the program folder is the page's folder on its web server, where a program "exists" when
// its page was built into the site (platform/web/web_files.cpp).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// The value of an environment variable; nullopt when it is not set.
std::optional<std::string> environmentVariable(const char* name);

// The folder of the running executable with a trailing '/', or empty when it cannot be found.
// The path is used in full, however long.
std::string programFolder();

// The per-user data folder, without a trailing '/': $XDG_DATA_HOME when it is an absolute path,
// else $HOME/.local/share when HOME is an absolute path, else empty (unusable).
std::string userDataFolder();

// Creates the folder at path together with whichever folders above it are missing, each new one
// private to the user (mode 0700, whatever the umask) and synced into its parent, so that it
// outlasts a power cut. True when path is a folder afterwards. Nothing is made through a link
// that leads nowhere, and a folder that is there already is left as it is.
bool createFolders(const std::string& path);

// True when any file-system object exists at path.
bool pathExists(const std::string& path);

// Reads at most maxBytes from the start of the regular file at path (or the one a link there
// leads to), and never waits: anything else at path (a folder, a FIFO, a device, a socket) is
// never opened, even when it takes the name while the file is being opened. Nullopt when there
// is no regular file there, or it cannot be opened or read.
std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes);

struct WriteLockAttempt;

// The right to replace one file, held by one writer at a time across processes: an advisory
// lock on a hidden lock file beside it ("." + name + ".lock"). Writers that read the file,
// decide and replace it take the lock first; readers take none and never wait for a writer.
class FileWriteLock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Takes the lock of the file at path, trying again until deadline while another writer holds
    // it; with a deadline already past it tries once. The caller picks the deadline, so that a
    // game on its frame waits no longer than the frame can spare. Once held, it clears away the
    // temporary files of earlier writers that were killed part way (no writer of this file can
    // still be using one). Where the file system keeps no locks at all (NFS without its lock
    // manager, say), the result is a lock that excludes no one: a replace then still lands, as
    // it would without the lock. No lock when the lock file cannot be made or opened, or when
    // another writer held it until the deadline (busy).
    static WriteLockAttempt take(const std::string& path, TimePoint deadline);

    FileWriteLock(FileWriteLock&& other) noexcept;
    FileWriteLock& operator=(FileWriteLock&&) = delete;
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;
    ~FileWriteLock();

    const std::string& path() const { return path_; }

private:
    FileWriteLock(std::string path, int lockFd) : path_(std::move(path)), lockFd_(lockFd) {}

    std::string path_;
    int lockFd_;  // -1 where nothing is locked
};

struct WriteLockAttempt {
    std::optional<FileWriteLock> lock;  // the right to replace the file, when it was had
    bool busy = false;                  // true when another writer held the lock until the deadline
};

// Replaces the locked file with content so that a reader sees the old or the new content, never
// a part, and a power cut afterwards cannot bring the old one back: the content goes to a fresh
// temporary file in the same folder, which is synced, renamed over the file, and the folder is
// synced. The new file is readable and writable by its owner whatever the umask, so that the
// next read and the next replace can still use it. False, with nothing left behind, when any
// step up to the rename fails.
bool replaceFileAtomically(const FileWriteLock& lock, std::string_view content);

}  // namespace platform
