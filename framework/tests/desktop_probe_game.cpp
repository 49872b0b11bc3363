// A tiny program on the application shell for the desktop tests: a known picture on screen,
// and a log of every call that reached its game, in the file named by QUORBEL_PROBE_LOG.
#include <cstdio>
#include <cstdlib>

#include "framework/game.h"
#include "framework/shell.h"
#include "platform/close_signals.h"
#include "platform/color.h"

namespace {

constexpr int probeWidth = 320;
constexpr int probeHeight = 200;

// Four quadrants of plain colours that a screenshot must show exactly.
constexpr platform::Color topLeftColor = platform::rgb(255, 0, 0);
constexpr platform::Color topRightColor = platform::rgb(0, 255, 0);
constexpr platform::Color bottomLeftColor = platform::rgb(0, 0, 255);
constexpr platform::Color bottomRightColor = platform::rgb(255, 255, 255);

class Probe final : public gamecore::Game {
public:
    Probe()
    {
        if (const char* path = std::getenv("QUORBEL_PROBE_LOG")) log_ = std::fopen(path, "w");
    }

    ~Probe() override
    {
        record("updates %ld", updates_);
        if (log_) std::fclose(log_);
    }

    void update(double) override { ++updates_; }

    void draw(platform::Canvas& dc) override
    {
        const int midX = probeWidth / 2;
        const int midY = probeHeight / 2;
        dc.fillRect(0, 0, midX, midY, topLeftColor);
        dc.fillRect(midX, 0, probeWidth, midY, topRightColor);
        dc.fillRect(0, midY, midX, probeHeight, bottomLeftColor);
        dc.fillRect(midX, midY, probeWidth, probeHeight, bottomRightColor);
    }

    void onKeyDown(std::uint64_t key, bool repeat) override
    {
        record("key %llu %d", static_cast<unsigned long long>(key), repeat ? 1 : 0);
    }
    void onClick(int x, int y) override { record("click %d %d", x, y); }
    void onMouseMove(int x, int y) override { record("move %d %d", x, y); }
    void onDeactivate() override { record("deactivate"); }

private:
    template <typename... Values>
    void record(const char* format, Values... values)
    {
        if (!log_) return;
        std::fprintf(log_, format, values...);
        std::fputc('\n', log_);
        // The test reads the log while the program runs.
        std::fflush(log_);
    }

    std::FILE* log_ = nullptr;
    long updates_ = 0;
};

}  // namespace

int main()
{
    platform::catchCloseSignals();
    Probe probe;
    return gamecore::runGame("Desktop Probe", probeWidth, probeHeight, probe);
}
