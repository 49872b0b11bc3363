// Reading what stub_program wrote about its runs, for any test that starts it.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace stubrecord {

struct StubRun {
    long pid = 0;
    long sid = 0;
    long pgid = 0;
    std::string cwd;
    std::vector<std::string> args;
    std::vector<int> fds;
    std::string blocked;  // signal masks in hex, as /proc/self/status shows them
    std::string ignored;
    std::string commandLine;  // Windows only: the command line as the process got it
};

inline StubRun readRun(const std::filesystem::path& file)
{
    StubRun run;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (key == "pid") run.pid = std::stol(value);
        else if (key == "sid") run.sid = std::stol(value);
        else if (key == "pgid") run.pgid = std::stol(value);
        else if (key == "cwd") run.cwd = value;
        else if (key == "arg") run.args.push_back(value);
        else if (key == "blocked") run.blocked = value;
        else if (key == "ignored") run.ignored = value;
        else if (key == "cmdline") run.commandLine = value;
        else if (key == "fds") {
            std::istringstream list(value);
            for (int fd; list >> fd;) run.fds.push_back(fd);
        }
    }
    return run;
}

// The finished records in folder, in no particular order.
inline std::vector<StubRun> readRuns(const std::filesystem::path& folder)
{
    std::vector<StubRun> runs;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".record") runs.push_back(readRun(entry.path()));
    return runs;
}

// Waits until folder holds count records, or gives up after timeout (a process that never
// started then shows as a missing record, not as a hung test).
inline std::vector<StubRun> waitForRuns(const std::filesystem::path& folder, std::size_t count,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto runs = readRuns(folder);
        if (runs.size() >= count || std::chrono::steady_clock::now() >= giveUp) return runs;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace stubrecord
