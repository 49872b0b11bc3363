// A fresh folder for one test's files, removed with everything in it when the test is done.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace testsupport {

// Made with mkdtemp under $TMPDIR (or /tmp), so parallel tests never share one. A test that
// cannot get one fails at construction with a GoogleTest failure and an empty path().
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder, without a trailing '/'.
    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The whole of a small file written or read as bytes; a file that cannot be read reads as "".
void writeFile(const std::string& path, const std::string& content);
std::string fileContent(const std::string& path);

// Waits up to timeout for the file at path to appear and returns its content; nothing when it
// never did. Meant for files written in one step, like the score files.
std::optional<std::string> waitForFile(const std::string& path, std::chrono::milliseconds timeout);

}  // namespace testsupport
