// A long Mirkolt session from a fixed seed: a scripted player who knows the maze holds the keys
// towards flasks and exits, pauses now and then, lets the lantern go out from the third floor on
// and starts again; every frame keeps the game's invariants, and the same seed replays it exactly.
#include <cmath>
#include <vector>

#include "games/mirkolt/tests/mirkolt_fixture.h"

namespace mirkolt {
namespace {

namespace keys = platform::keys;

constexpr double frameTime = 1.0 / 60;
constexpr int sessionFrames = 60 * 60 * 12;  // twelve minutes of play
constexpr int idleFromFloor = 3;

// What one frame left, compared between two replays.
struct Snapshot {
    LanternState state;
    Cell cell;
    double progress;
    double oil;
    int score, floor, best;
    std::vector<Position> ghosts;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// What the session went through, so that it is known to have covered the rules it checks.
struct Coverage {
    int runsEnded = 0;
    int highestFloor = 0;
    int flasksTaken = 0;
    int touches = 0;
    int pauses = 0;
    bool scoreSaved = false;
};

class Player {
public:
    explicit Player(Mirkolt& game) : game_(game) {}

    // Presses and releases for the coming frame.
    void act(int frame)
    {
        if (game_.state == LanternState::Title) {
            game_.onKeyDown(keys::enter, false);
            return;
        }
        if (game_.state == LanternState::GameOver) {
            if (++overFrames_ >= 90) {
                overFrames_ = 0;
                game_.onKeyDown(frame % 2 == 0 ? keys::enter : keys::space, false);
            }
            return;
        }
        if (game_.state == LanternState::Paused) {
            if (frame % 600 == 30) game_.onKeyDown(frame % 1200 < 600 ? keys::escape : 'P', false);
            return;
        }
        if (frame % 600 == 0) {
            // Sometimes the window loses its activation: the keys come up first.
            hold(std::nullopt);
            if (frame % 1200 == 0) {
                game_.onDeactivate();
            } else {
                game_.onKeyDown('P', false);
            }
            return;
        }
        if (game_.floor >= idleFromFloor) {
            hold(std::nullopt);
            return;
        }
        hold(nextDirection());
    }

private:
    // The first step towards the nearest flask while the oil is low, else towards the exit, from
    // the cell the current step ends on.
    std::optional<Direction> nextDirection() const
    {
        const Walker& p = game_.player;
        const Cell from = p.heading ? step(p.cell, *p.heading) : p.cell;
        const auto all = [](Cell) { return true; };
        std::vector<Direction> best = shortestWalk(game_.maze, from, game_.exit, all);
        if (game_.oil < 60) {
            for (const Cell flask : game_.flasks) {
                const std::vector<Direction> way = shortestWalk(game_.maze, from, flask, all);
                if (!way.empty() && way.size() < best.size()) best = way;
            }
        }
        if (best.empty()) return p.heading;
        return best.front();
    }

    // Keeps exactly the key of d held (none for no direction), alternating arrows and letters.
    void hold(std::optional<Direction> d)
    {
        if (d.has_value() == holding_ && (!holding_ || *d == held_)) return;
        if (holding_) game_.onKeyUp(key_);
        holding_ = d.has_value();
        if (!d) return;
        held_ = *d;
        static constexpr std::uint64_t letters[] = {'A', 'W', 'D', 'S'};
        useLetters_ = !useLetters_;
        key_ = useLetters_ ? letters[static_cast<int>(*d)] : keyOf(*d);
        game_.onKeyDown(key_, false);
    }

    Mirkolt& game_;
    // Not an optional: GCC 12 takes an optional enum here for one read before it is set.
    bool holding_ = false;
    Direction held_ = Direction::up;
    std::uint64_t key_ = 0;
    bool useLetters_ = false;
    int overFrames_ = 0;
};

// Checks what must hold after every frame, with before the frame's state.
void checkFrame(const Mirkolt& before, const Mirkolt& after, Coverage& coverage)
{
    ASSERT_GE(after.oil, 0);
    ASSERT_LE(after.oil, maxOil);
    ASSERT_TRUE(insideMaze(after.player.cell));
    ASSERT_GE(after.player.progress, 0);
    ASSERT_LT(after.player.progress, 1);
    if (after.player.heading) {
        ASSERT_TRUE(after.maze.isOpen(after.player.cell, *after.player.heading)) << "through a wall";
    }
    ASSERT_TRUE(after.seen[static_cast<std::size_t>(after.player.cell.y * columns + after.player.cell.x)]);
    ASSERT_EQ(static_cast<int>(after.ghosts.size()), ghostCount(after.floor));
    for (const Ghost& ghost : after.ghosts) {
        ASSERT_GE(ghost.at.x, mazeLeft);
        ASSERT_LE(ghost.at.x, mazeRight);
        ASSERT_GE(ghost.at.y, mazeTop);
        ASSERT_LE(ghost.at.y, mazeBottom);
    }
    ASSERT_LE(after.flasks.size(), 3u);
    ASSERT_GE(after.untouchable, 0);
    ASSERT_LE(after.untouchable, untouchableTime);
    ASSERT_EQ(after.exit, Mirkolt::oppositeCorner(after.floor % 2 == 1 ? Cell{0, 0} : Cell{columns - 1, rows - 1}));
    if (after.state == LanternState::GameOver) {
        ASSERT_GE(after.best, after.score);
    }

    const bool sameRun = before.state != LanternState::Title && before.state != LanternState::GameOver &&
                         after.state != LanternState::Title;
    if (!sameRun) {
        if (before.state == LanternState::GameOver && after.state == LanternState::Playing) {
            ASSERT_EQ(after.score, 0);
            ASSERT_EQ(after.floor, 1);
            ASSERT_EQ(after.oil, startOil);
        }
        return;
    }
    // The lantern moves at most a step's worth per frame, a new floor included: it starts where
    // the last one ended.
    ASSERT_LE(distance(before.playerPosition(), after.playerPosition()), stepsPerSecond * cellSize * frameTime + 1e-9);
    if (after.floor == before.floor + 1) {
        ASSERT_EQ(after.score, before.score + floorPoints * before.floor + static_cast<int>(std::ceil(before.oil)));
        coverage.highestFloor = std::max(coverage.highestFloor, after.floor);
        return;
    }
    ASSERT_EQ(after.floor, before.floor);
    ASSERT_EQ(after.score, before.score);
    for (std::size_t i = 0; i < cellCount; ++i) ASSERT_TRUE(after.seen[i] || !before.seen[i]) << "forgotten";
    if (after.state == LanternState::Paused || before.state == LanternState::Paused) {
        if (after.state == LanternState::Paused && before.state == LanternState::Paused) {
            ASSERT_EQ(after.oil, before.oil);
        }
        return;
    }
    const bool touched = after.untouchable == untouchableTime;
    if (touched) ++coverage.touches;
    const bool tookFlask = after.flasks.size() < before.flasks.size();
    if (tookFlask) ++coverage.flasksTaken;
    double expectedOil = before.oil;
    if (tookFlask) expectedOil = std::min(maxOil, expectedOil + flaskOil);
    if (touched) expectedOil = std::max(0.0, expectedOil - touchOil);
    // The oil burns on the frame a touch or the burning itself puts it out, too.
    expectedOil = std::max(0.0, expectedOil - oilBurnRate * frameTime);
    ASSERT_NEAR(after.oil, expectedOil, 1e-9);
    for (std::size_t i = 0; i < after.ghosts.size(); ++i) {
        const double moved = distance(before.ghosts[i].at, after.ghosts[i].at);
        const Position at = after.ghosts[i].at;
        const bool inCorner = at == centreOf({0, 0}) || at == centreOf({columns - 1, 0}) ||
                              at == centreOf({0, rows - 1}) || at == centreOf({columns - 1, rows - 1});
        if (!(touched && inCorner)) {
            ASSERT_LE(moved, ghostSpeed * frameTime + 1e-9);
        }
    }
    if (after.state == LanternState::GameOver) {
        ++coverage.runsEnded;
        ASSERT_EQ(after.oil, 0);
    }
}

std::vector<Snapshot> playSession(std::uint32_t seed, Coverage& coverage, int frames = sessionFrames)
{
    // Each replay starts from the same empty score store.
    const testsupport::ScopedDataHome dataHome("Mirkolt");
    Mirkolt game(seed);
    Player player(game);
    std::vector<Snapshot> trace;
    for (int frame = 0; frame < frames; ++frame) {
        const LanternState acting = game.state;
        player.act(frame);
        if (acting == LanternState::Playing && game.state == LanternState::Paused) ++coverage.pauses;
        const Mirkolt before = game;
        game.update(frameTime);
        checkFrame(before, game, coverage);
        if (::testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << "at frame " << frame;
            break;
        }
        std::vector<Position> ghosts;
        for (const Ghost& ghost : game.ghosts) ghosts.push_back(ghost.at);
        trace.push_back({game.state, game.player.cell, game.player.progress, game.oil, game.score, game.floor,
                         game.best, ghosts});
    }
    coverage.scoreSaved = dataHome.scoreFileContent().has_value();
    return trace;
}

TEST(MirkoltSession, KeepsItsInvariantsEveryFrameAndReplaysExactly)
{
    Coverage coverage;
    const std::vector<Snapshot> first = playSession(20261219, coverage);
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_GE(coverage.runsEnded, 3);
    EXPECT_GE(coverage.highestFloor, idleFromFloor);
    EXPECT_GT(coverage.flasksTaken, 0);
    EXPECT_GT(coverage.touches, 0);
    EXPECT_GT(coverage.pauses, 0);
    EXPECT_TRUE(coverage.scoreSaved) << "the first run's score was saved";

    Coverage again;
    const std::vector<Snapshot> second = playSession(20261219, again);
    EXPECT_TRUE(first == second) << "the replay differs";
    Coverage other;
    constexpr int aMinute = 60 * 60;
    const std::vector<Snapshot> start(first.begin(), first.begin() + aMinute);
    EXPECT_FALSE(start == playSession(7, other, aMinute)) << "another seed plays another game";
}

}  // namespace
}  // namespace mirkolt
