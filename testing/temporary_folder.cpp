// Creates and removes the per-test temporary folders.
#include "testing/temporary_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

#ifdef _WIN32
// mkdtemp's promise on Windows: a fresh name under the system's temporary folder, created
// exclusively (CreateDirectory fails on a name that exists), tried again on a collision.
TemporaryFolder::TemporaryFolder()
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::random_device random;
    // A name that is already taken makes create_directory return false without an error, so the
    // next attempt draws another number. A real error ends the loop.
    for (int attempt = 0; attempt < 16 && !error; ++attempt) {
        const std::filesystem::path candidate = base / ("quorbel-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate, error)) {
            // The generic form has forward slashes, matching the "/" that file() puts in.
            path_ = candidate.generic_string();
            return;
        }
    }
    ADD_FAILURE() << "cannot create a temporary folder under " << base.string();
}
#else
TemporaryFolder::TemporaryFolder()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. With /var/tmp the pattern is /var/tmp/quorbel-test-XXXXXX.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quorbel-test-XXXXXX";
    // mkdtemp overwrites the X's in place, so it gets a writable copy ending in a null; pattern
    // stays intact for the failure message.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        return;
    }
    path_ = name.data();
}
#endif

TemporaryFolder::~TemporaryFolder()
{
    // An empty path means the constructor got no folder, so there is nothing to remove.
    if (path_.empty())
        return;
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& path, const std::string& content)
{
    // The temporary stream closes at the end of the statement, so the content is handed over
    // before the function returns.
    std::ofstream(path, std::ios::binary) << content;
}

std::string fileContent(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> waitForFile(const std::string& path, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The file is tried before the clock is checked, so even a timeout of 0 looks once. Being
        // able to open it is enough, whatever it holds by then.
        if (std::ifstream in{path, std::ios::binary}) return std::string(std::istreambuf_iterator<char>(in), {});
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace testsupport
