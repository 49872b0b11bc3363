// The probe program on a private X server, for the desktop tests of the shell and the back end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/tests/probe_picture.h"
#include "testing/xvfb_server.h"

namespace probetest {

using desktoptest::Milliseconds;

inline constexpr const char* probeTitle = "Desktop Probe";
inline constexpr Milliseconds exitTimeout(10'000);

inline std::vector<std::string> linesOf(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The probe running on a server of its own, with its window found.
class ProbeTest : public ::testing::Test {
protected:
    explicit ProbeTest(int depth = 24) : server_(depth) {}

    void SetUp() override { startProbe({}); }

    // Starts the probe with extra NAME=value entries in its environment, and finds its window.
    void startProbe(const std::vector<std::string>& extra)
    {
        ASSERT_TRUE(server_.running()) << server_.error();
        std::vector<std::string> environment = server_.environment();
        environment.push_back("QUORBEL_PROBE_LOG=" + logPath());
        environment.insert(environment.end(), extra.begin(), extra.end());
        started_ = std::chrono::steady_clock::now();
        probe_.emplace(DESKTOP_PROBE, environment);
        ASSERT_TRUE(probe_->started());
        window_ = desktoptest::findWindow(server_, probeTitle).value_or(0);
        ASSERT_NE(window_, 0u) << "no window titled " << probeTitle << "; the probe is "
                               << (probe_->running() ? "still running" : "gone") << ", stderr: "
                               << probe_->stderrText();
    }

    std::string logPath() const { return folder_.path() + "/probe.log"; }

    // The log's lines, once line `expected` has arrived (or after a few seconds without it).
    std::vector<std::string> logUntil(const std::string& expected)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            std::vector<std::string> lines = linesOf(logPath());
            if (std::find(lines.begin(), lines.end(), expected) != lines.end() ||
                std::chrono::steady_clock::now() > deadline)
                return lines;
            std::this_thread::sleep_for(Milliseconds(20));
        }
    }

    std::vector<std::string> logWithPrefix(const std::string& until, const std::string& prefix)
    {
        std::vector<std::string> matching;
        for (const std::string& line : logUntil(until))
            if (line.rfind(prefix, 0) == 0) matching.push_back(line);
        return matching;
    }

    // The key-downs ("key <code> <repeat>"), key-ups ("up <code>") and deactivations the game
    // saw, once line until has arrived.
    std::vector<std::string> keyMessages(const std::string& until)
    {
        std::vector<std::string> messages;
        for (const std::string& line : logUntil(until))
            if (line.rfind("key ", 0) == 0 || line.rfind("up ", 0) == 0 || line == "deactivate")
                messages.push_back(line);
        return messages;
    }

    desktoptest::TemporaryFolder folder_;
    desktoptest::XvfbServer server_;
    std::optional<desktoptest::ChildProcess> probe_;
    std::chrono::steady_clock::time_point started_;
    desktoptest::WindowId window_ = 0;
};

}  // namespace probetest
