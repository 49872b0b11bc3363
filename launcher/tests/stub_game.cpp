// A stand-in game program for the launcher's tests: appends how it was started to a log file.
//
// One line per start, written with a single append so that games started together do not
// interleave: the argument count, each argument, then the working directory, separated by tabs.
// The log is named by QUORBEL_STUB_LOG; without it the stub does nothing.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const char* log = std::getenv("QUORBEL_STUB_LOG");
    if (log == nullptr) {
        return 1;
    }
    std::string line = std::to_string(argc);
    for (int i = 0; i < argc; ++i) {
        line += '\t';
        line += argv[i];
    }
    char folder[4096];
    line += '\t';
    line += getcwd(folder, sizeof folder) != nullptr ? folder : "?";
    line += '\n';
    const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return 1;
    }
    const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(fd);
    return written ? 0 : 1;
}
