// The file-system services on POSIX: environment, the program's and the user's folders, and
// small files that are read in part and replaced whole.
#include "platform/files.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A name no one else is likely to pick in the same folder, so the exclusive create rarely has to
// try again; it starts with '.' so a left-over never looks like a score file.
std::string temporaryName(const std::string& path)
{
    std::array<unsigned char, 8> bytes{};
    // Should the random source fail, the exclusive create still keeps the write safe; the fixed
    // name only makes a left-over from a crash block the next write.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) bytes.fill(0);
    static const char hex[] = "0123456789abcdef";
    std::string suffix;
    for (unsigned char byte : bytes) {
        suffix += hex[byte >> 4];
        suffix += hex[byte & 15];
    }
    const std::string folder = folderPart(path);
    return folder + "." + path.substr(folder.size()) + "." + suffix + ".tmp";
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

bool createFolder(const std::string& path)
{
    // 0755 like any folder the user makes: it holds only scores, which other programs may read.
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat status{};
    return errno == EEXIST && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool pathExists(const std::string& path)
{
    // lstat: the name itself is what counts, so a link whose target is gone still exists.
    struct stat status{};
    return lstat(path.c_str(), &status) == 0;
}

std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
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

bool replaceFileAtomically(const std::string& path, std::string_view content)
{
    std::string temporaryPath;
    const int fd = createTemporaryBeside(path, temporaryPath);
    if (fd < 0) return false;
    // The data must be on disk before the new name points at it, or a power cut right after the
    // rename could leave an empty score file where the old one was.
    bool complete = writeAll(fd, content) && fsync(fd) == 0;
    complete = close(fd) == 0 && complete;
    if (complete && rename(temporaryPath.c_str(), path.c_str()) == 0) return true;
    unlink(temporaryPath.c_str());
    return false;
}

}  // namespace platform
