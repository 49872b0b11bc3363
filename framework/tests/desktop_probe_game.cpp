// A tiny program on the application shell for the desktop tests: a known picture on screen
// (probe_picture.h; C turns its top-left quadrant yellow and back), and a log of every call
// that reached its game, in the file named by QUORBEL_PROBE_LOG.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/game.h"
#include "framework/shell.h"
#include "framework/tests/probe_picture.h"
#include "platform/close_signals.h"

namespace {

constexpr int changeKey = 'C';

class Probe final : public gamecore::Game {
public:
    Probe()
    {
        if (const char* path = std::getenv("QUORBEL_PROBE_LOG")) log_ = std::fopen(path, "w");
    }

    ~Probe() override
    {
        record("paints", paints_);
        record("updates", updates_);
        if (log_) std::fclose(log_);
    }

    void update(double) override { ++updates_; }

    void draw(platform::Canvas& dc) override
    {
        ++paints_;
        probe::drawPicture(dc, changed_);
    }

    void onKeyDown(std::uint64_t key, bool repeat) override
    {
        record("key", key, repeat ? 1 : 0);
        if (key == changeKey && !repeat) changed_ = !changed_;
    }
    void onKeyUp(std::uint64_t key) override { record("up", key); }
    void onClick(int x, int y) override { record("click", x, y); }
    void onMouseMove(int x, int y) override { record("move", x, y); }
    void onDeactivate() override { record("deactivate"); }

private:
    // One line of the log: the word, then each number after a space.
    template <typename... Numbers>
    void record(const char* word, Numbers... numbers)
    {
        if (!log_) return;
        std::string line = word;
        ((line += ' ', line += std::to_string(numbers)), ...);
        line += '\n';
        std::fputs(line.c_str(), log_);
        // The test reads the log while the program runs.
        std::fflush(log_);
    }

    std::FILE* log_ = nullptr;
    long updates_ = 0;
    long paints_ = 0;
    bool changed_ = false;
};

}  // namespace

int main()
{
    platform::catchCloseSignals();
    Probe probe;
    return gamecore::runGame("Desktop Probe", probe::width, probe::height, probe);
}
