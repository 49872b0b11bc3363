// The file-system services on POSIX: environment, the program's and the user's folders, and
// small files that are read in part without waiting and replaced whole under a writers' lock.
#include "platform/files.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// "/a/b//" names the same folder as "/a/b"; the root keeps its one '/'.
std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Everything up to and including the last '/', or empty for a bare name.
std::string folderPart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The last part of a path, after its folder part.
std::string namePart(const std::string& path) { return path.substr(folderPart(path).size()); }

constexpr std::size_t temporarySuffixDigits = 16;
constexpr std::string_view hexDigits = "0123456789abcdef";
const char* const temporaryEnding = ".tmp";
const char* const lockEnding = ".lock";

// "." + the file's name + "." + the random hex digits + ".tmp": hidden, so a left-over never
// looks like the file itself, and recognisable as a temporary of this one file and no other.
std::string temporaryNameStem(const std::string& fileName) { return "." + fileName + "."; }

bool isTemporaryOf(const std::string& entry, const std::string& fileName)
{
    const std::string stem = temporaryNameStem(fileName);
    const std::size_t ending = std::strlen(temporaryEnding);
    if (entry.size() != stem.size() + temporarySuffixDigits + ending || !entry.starts_with(stem) ||
        !entry.ends_with(temporaryEnding))
        return false;
    const std::string_view digits(entry.data() + stem.size(), temporarySuffixDigits);
    return digits.find_first_not_of(hexDigits) == std::string_view::npos;
}

// A name no one else is likely to pick in the same folder, so the exclusive create rarely has to
// try again.
std::string temporaryName(const std::string& path)
{
    std::array<unsigned char, temporarySuffixDigits / 2> bytes{};
    // Should the random source fail, the exclusive create still keeps the write safe, and a
    // left-over under the fixed name is cleared away before the next write.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) bytes.fill(0);
    std::string suffix;
    for (unsigned char byte : bytes) {
        suffix += hexDigits[byte >> 4];
        suffix += hexDigits[byte & 15];
    }
    return folderPart(path) + temporaryNameStem(namePart(path)) + suffix + temporaryEnding;
}

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates a new file under a fresh name beside path; -1 when none can be created.
int createTemporaryBeside(const std::string& path, std::string& temporaryPath)
{
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporaryPath = temporaryName(path);
        // The umask narrows 0644 as it does for every file the user makes; a score is not secret.
        const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The folder's own name for "here" when a path has no folder part.
std::string folderToOpen(const std::string& folder) { return folder.empty() ? "." : folder; }

// A new name, and a name that now leads elsewhere, live in the folder's own data: only syncing
// the folder makes them outlast a power cut. A failed sync leaves the change made but less
// durable, which is no reason to report the change as failed.
void syncFolder(const std::string& folder)
{
    const int fd = open(folderToOpen(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Writers that were killed part way leave their temporary files behind; this is the one place
// where they are cleared away, so they never pile up.
void removeStaleTemporaries(const std::string& path)
{
    const std::string folder = folderPart(path);
    const std::string fileName = namePart(path);
    DIR* listing = opendir(folderToOpen(folder).c_str());
    if (listing == nullptr) return;
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(listing))
        if (isTemporaryOf(entry->d_name, fileName)) stale.emplace_back(entry->d_name);
    closedir(listing);
    for (const std::string& name : stale) unlink((folder + name).c_str());
}

bool isFolder(const std::string& path)
{
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Opens (and creates when missing) the lock file beside path, without waiting and never through
// a link or onto something that is not a plain file. Reading is all a lock needs, so a lock file
// that is not the user's own (left by a run under sudo, say) still serves.
int openLockFile(const std::string& path)
{
    const std::string lockPath = folderPart(path) + "." + namePart(path) + lockEnding;
    const int fd = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat status{};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<std::string> environmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::string programFolder()
{
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return {};
        // readlink truncates silently; a result that fills the buffer may have been cut.
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    return folderPart(path);
}

std::string userDataFolder()
{
    if (auto xdg = environmentVariable("XDG_DATA_HOME"); xdg && isAbsolute(*xdg))
        return withoutTrailingSlashes(*xdg);
    if (auto home = environmentVariable("HOME"); home && isAbsolute(*home)) {
        const std::string base = withoutTrailingSlashes(*home);
        return (base == "/" ? std::string() : base) + "/.local/share";
    }
    return {};
}

bool createFolders(const std::string& path)
{
    const std::string folder = withoutTrailingSlashes(path);
    if (folder.empty() || isFolder(folder)) return !folder.empty();
    const std::string parent = withoutTrailingSlashes(folderPart(folder));
    if (!parent.empty() && parent != folder && !createFolders(parent)) return false;
    // 0700, as the XDG base-directory rules ask of the data folders a program makes.
    if (mkdir(folder.c_str(), 0700) != 0) return errno == EEXIST && isFolder(folder);
    syncFolder(parent);
    return true;
}

bool pathExists(const std::string& path)
{
    // lstat: the name itself is what counts, so a link whose target is gone still exists.
    struct stat status{};
    return lstat(path.c_str(), &status) == 0;
}

std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes)
{
    // A FIFO's open waits for a writer that may never come, and opening a device may do
    // something; neither is looked at. The second look, after a non-waiting open, covers
    // something else taking the name in between.
    struct stat status{};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    std::string content(maxBytes, '\0');
    std::size_t filled = 0;
    while (filled < maxBytes) {
        const ssize_t got = read(fd, content.data() + filled, maxBytes - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    close(fd);
    content.resize(filled);
    return content;
}

std::optional<FileWriteLock> FileWriteLock::take(const std::string& path)
{
    // Another writer holds the lock for one small write; waiting up to about one and a half
    // seconds covers a slow disk many times over.
    constexpr int attempts = 1500;
    constexpr timespec retryPause{0, 1'000'000};
    const int fd = openLockFile(path);
    if (fd < 0) return std::nullopt;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return FileWriteLock(path, fd);
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        nanosleep(&retryPause, nullptr);
    }
    close(fd);
    return std::nullopt;
}

FileWriteLock::FileWriteLock(FileWriteLock&& other) noexcept
    : path_(std::move(other.path_)), lockFd_(std::exchange(other.lockFd_, -1))
{
}

// Closing the lock file's only descriptor releases the lock; so does the process ending, however.
FileWriteLock::~FileWriteLock()
{
    if (lockFd_ >= 0) close(lockFd_);
}

bool replaceFileAtomically(const FileWriteLock& lock, std::string_view content)
{
    const std::string& path = lock.path();
    removeStaleTemporaries(path);
    std::string temporaryPath;
    const int fd = createTemporaryBeside(path, temporaryPath);
    if (fd < 0) return false;
    // The data must be on disk before the new name points at it, or a power cut right after the
    // rename could leave an empty score file where the old one was.
    bool complete = writeAll(fd, content) && fsync(fd) == 0;
    complete = close(fd) == 0 && complete;
    if (complete && rename(temporaryPath.c_str(), path.c_str()) == 0) {
        syncFolder(folderPart(path));
        return true;
    }
    unlink(temporaryPath.c_str());
    return false;
}

}  // namespace platform
