// Another process that holds a score file's writers' lock, as a second copy of a game would in
// the middle of its save, or stopped there in a debugger, until the test or tool lets go.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <filesystem>
#include <string>

namespace testsupport {

// On Windows a lock belongs to the handle that took it: a second handle in this same process is
// refused as another process's would be, so the holder is a handle of its own.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& lockFile)
    {
        handle_ = CreateFileW(lockFile.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        OVERLAPPED start{};
        held_ = handle_ != INVALID_HANDLE_VALUE && LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &start);
    }
    ~LockHolder() { letGo(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holding() const { return held_; }

    void letGo()
    {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        held_ = false;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool held_ = false;
};

}  // namespace testsupport

#else

#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace testsupport {

class LockHolder {
public:
    // Forks the holder and returns once it holds the lock on lockFile (made when missing), or
    // could not: holding() tells. The child only makes system calls, so a test program that
    // overrides flock for itself still gets the kernel's lock here.
    explicit LockHolder(const std::string& lockFile)
    {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) return;
        if (pipe2(release_, O_CLOEXEC) != 0) {
            close(ready[0]);
            close(ready[1]);
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
            char held = fd >= 0 && syscall(SYS_flock, fd, LOCK_EX) == 0;
            if (write(ready[1], &held, 1) != 1) _exit(1);
            // Until the other end closes: letGo, or this process's end.
            close(release_[1]);
            while (read(release_[0], &held, 1) < 0 && errno == EINTR) {}
            _exit(0);
        }
        close(ready[1]);
        char held = 0;
        held_ = pid_ > 0 && read(ready[0], &held, 1) == 1 && held;
        close(ready[0]);
        close(release_[0]);
    }
    ~LockHolder() { letGo(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holding() const { return held_; }

    // Ends the holder, which gives the lock up; returns once it has.
    void letGo()
    {
        if (release_[1] >= 0) close(release_[1]);
        release_[1] = -1;
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        pid_ = -1;
        held_ = false;
    }

private:
    int release_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool held_ = false;
};

}  // namespace testsupport

#endif
