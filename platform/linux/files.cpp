// The file-system services on POSIX: environment, the program's and the user's folders, and
// small files that are read in part without waiting and replaced whole under a writers' lock.
#include "platform/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

using Duration = std::chrono::steady_clock::duration;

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

// The umask narrows a new file's mode as it does for every file the user makes, but a umask that
// takes the owner's own reading or writing away would leave a file the store can never read or
// replace again; those two bits are given back. A failure here leaves the file as made.
void keepUsableByOwner(int fd)
{
    struct stat status{};
    if (fstat(fd, &status) != 0) return;
    const mode_t mode = status.st_mode & 07777;
    if ((mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR)) fchmod(fd, mode | S_IRUSR | S_IWUSR);
}

// Creates a new file under a fresh name beside path; -1 when none can be created.
int createTemporaryBeside(const std::string& path, std::string& temporaryPath)
{
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporaryPath = temporaryName(path);
        // 0644 before the umask: a score is not secret.
        const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) keepUsableByOwner(fd);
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

// The name by which the kernel reopens the very file a descriptor refers to, whatever has become
// of the name it was found under.
std::string descriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Opens the regular file at path for reading, and nothing else: a device's open may do
// something, and a FIFO's may wait. The file is first only located (O_PATH opens no device and
// waits on no FIFO), its kind is taken from that descriptor, and the read opens that same file
// through it, so nothing that takes the name in between is ever opened. With followLink false a
// link at path is refused rather than followed. -1 with errno ENOENT when nothing is at path,
// with another errno when something else is or the file cannot be opened.
int openRegularFile(const std::string& path, bool followLink)
{
    const int located = open(path.c_str(), O_PATH | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (located < 0) return -1;
    struct stat status{};
    int fd = -1;
    if (fstat(located, &status) == 0) {
        if (S_ISREG(status.st_mode))
            fd = open(descriptorPath(located).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        else
            errno = EINVAL;
    }
    const int error = errno;
    close(located);
    errno = error;
    return fd;
}

// Opens (and creates when missing) the lock file beside path, without waiting and never through
// a link or onto something that is not a plain file. Reading is all a lock needs, so a lock file
// that is not the user's own (left by a run under sudo, say) still serves.
int openLockFile(const std::string& path)
{
    const std::string lockPath = folderPart(path) + "." + namePart(path) + lockEnding;
    // Twice: another writer may create the file between the look and the exclusive create.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int existing = openRegularFile(lockPath, false);
        if (existing >= 0 || errno != ENOENT) return existing;
        // An exclusive create opens nothing that is there already.
        const int created = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (created >= 0) keepUsableByOwner(created);
        if (created >= 0 || errno != EEXIST) return created;
    }
    return -1;
}

// A new folder takes the umask, and a umask such as 0277 or 0777 would leave the owner unable to
// write or even enter it, losing every later save for good; it is set to 0700 through a
// descriptor of the folder just made, never through a name something else may have taken since.
void makePrivateFolderUsable(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    chmod(descriptorPath(fd).c_str(), S_IRWXU);
    close(fd);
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
    makePrivateFolderUsable(folder);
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
    const int fd = openRegularFile(path, true);
    if (fd < 0) return std::nullopt;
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

WriteLockAttempt FileWriteLock::take(const std::string& path, TimePoint deadline)
{
    // Short against any deadline a frame can spare, and still only a few tries in all.
    constexpr auto retryPause = std::chrono::microseconds(250);
    const int fd = openLockFile(path);
    if (fd < 0) return {};
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            removeStaleTemporaries(path);
            return {FileWriteLock(path, fd), false};
        }
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            // Any other refusal means this file system keeps no locks (ENOLCK from NFS without
            // its lock manager, ENOSYS or EOPNOTSUPP from some FUSE ones), and waiting cannot
            // help: the replace goes ahead unguarded, as it would in a program without the lock.
            // The temporaries beside the file may then be other writers' live ones, so they stay.
            close(fd);
            return {FileWriteLock(path, -1), false};
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        if (error == EWOULDBLOCK) std::this_thread::sleep_for(std::min<Duration>(retryPause, deadline - now));
    }
    close(fd);
    return {std::nullopt, true};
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
