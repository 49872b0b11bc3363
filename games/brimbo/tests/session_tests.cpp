// A long Brimbo session from fixed seeds: hundreds of pieces under varied keys, holds and frame
// times, with the well's invariants checked after every call, played twice to
// see that it replays exactly.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "games/brimbo/brimbo_pilot.h"
#include "games/brimbo/tests/brimbo_fixture.h"

namespace brimbo {
namespace {

using namespace platform::keys;

struct Event {
    enum Kind { press, release, frame, deactivate } kind;
    int key = 0;
    double dt = 0;
};

// The player: its own generator chooses what it does, frames from 1 ms to the shell's longest
// 50 ms, Left, Right and Down held for a while, taps of the other keys, now and then a pause, a
// lost focus or a restart; and for about half the pieces it puts the piece where the pilot
// would, so that rows fill and clear. What it does depends on nothing but its seed and the game,
// so a game that replays exactly meets the same keys at the same times.
class Player {
public:
    explicit Player(std::uint32_t seed) : rng_(seed) {}

    std::vector<Event> next(const Brimbo& game)
    {
        std::vector<Event> events;
        if (game.piece && game.piece->box.y == 0 && chance(50)) {
            // Straight from its appearance: the pilot's turns and moves, a frame after each.
            const Plan plan = bestPlan(game);
            for (int i = 0; i < plan.turns; ++i) tap(events, 'X');
            for (int i = 0; i < std::abs(plan.shift); ++i) tap(events, plan.shift > 0 ? right : left);
            tap(events, space);
        } else if (chance(45)) {
            events.push_back(frame());
        } else if (chance(40)) {
            const int heldKeys[] = {left, right, down};
            const int key = heldKeys[rng_() % 3];
            events.push_back({held_.count(key) ? Event::release : Event::press, key});
            if (held_.count(key)) held_.erase(key); else held_.insert(key);
        } else if (chance(97)) {
            const int tapped[] = {up, 'X', 'Z', 'C', space, enter};
            tap(events, tapped[rng_() % 6]);
        } else if (chance(50)) {
            events.push_back({Event::press, 'P'});
        } else if (chance(80)) {
            // As the shell does it: every held key let go, then the deactivation.
            for (const int key : held_) events.push_back({Event::release, key});
            held_.clear();
            events.push_back({Event::deactivate});
        } else {
            events.push_back({Event::press, 'R'});
        }
        return events;
    }

private:
    bool chance(int percent) { return static_cast<int>(rng_() % 1000) < percent * 10; }
    Event frame() { return {Event::frame, 0, 0.001 + 0.049 * static_cast<double>(rng_() % 1000) / 999.0}; }
    void tap(std::vector<Event>& events, int key)
    {
        events.push_back({Event::press, key});
        events.push_back({Event::release, key});
        events.push_back(frame());
    }

    std::mt19937 rng_;
    std::set<int> held_;
};

std::set<std::pair<int, int>> cellSet(const std::array<Cell, 4>& cells)
{
    std::set<std::pair<int, int>> set;
    for (const Cell c : cells) set.insert({c.x, c.y});
    return set;
}

// Checks what one call did to the game, given what it was before.
class Referee {
public:
    explicit Referee(const Brimbo& game) : game_(game) { remember(); }

    // After every call: the piece overlaps nothing, and the well changed only by a lock of that
    // piece (wherever it moved first), by the removal of the rows that were flashing, or by a
    // new game's empty well.
    void check(const Event& event)
    {
        if (game_.piece) {
            ASSERT_TRUE(fits(game_.well, *game_.piece)) << "the piece overlaps the well";
        }
        if (game_.state == BrimboState::Playing && !game_.piece) {
            ASSERT_GT(game_.clearing.count, 0) << "no piece and no rows flashing";
        }
        if (game_.well != well_) {
            if (game_.well == Well{} && game_.score == 0 && (event.key == 'R' || event.key == enter || event.key == space)) {
                ++newGames_;
            } else if (clearing_.count > 0) {
                Well expected = well_;
                removeRows(expected, clearing_);
                ASSERT_EQ(game_.well, expected) << "a clear changed more than its rows";
                clearedRows_ += clearing_.count;
            } else {
                checkLock();
                ++locks_;
            }
        }
        if (game_.clearing.count > 0 && clearing_.count == 0) {
            const ClearingRows full = fullRows(game_.well);
            ASSERT_EQ(full.count, game_.clearing.count);
            ASSERT_TRUE(std::equal(full.rows.begin(), full.rows.begin() + full.count, game_.clearing.rows.begin()));
        }
        remember();
    }

    int locks() const { return locks_; }
    int newGames() const { return newGames_; }
    int clearedRows() const { return clearedRows_; }

private:
    void remember()
    {
        well_ = game_.well;
        piece_ = game_.piece;
        clearing_ = game_.clearing;
    }

    // The cells added are the piece's own, moved but not turned, on cells that were empty.
    void checkLock() const
    {
        ASSERT_TRUE(piece_) << "the well changed without a piece";
        std::vector<Cell> added;
        for (int y = 0; y < wellRows; ++y) {
            for (int x = 0; x < wellColumns; ++x) {
                if (game_.well.at({x, y}) == well_.at({x, y})) continue;
                ASSERT_EQ(well_.at({x, y}), 0) << "a locked cell changed";
                ASSERT_EQ(game_.well.at({x, y}), 1 + static_cast<int>(piece_->kind));
                added.push_back({x, y});
            }
        }
        ASSERT_EQ(added.size(), 4u);
        const std::array<Cell, 4> before = cellsOf(*piece_);
        const Cell first = *std::min_element(before.begin(), before.end(), [](Cell a, Cell b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        Piece moved = *piece_;
        moved.box.x += added.front().x - first.x;
        moved.box.y += added.front().y - first.y;
        ASSERT_EQ(cellSet(cellsOf(moved)), cellSet({added[0], added[1], added[2], added[3]}));
    }

    const Brimbo& game_;
    Well well_;
    std::optional<Piece> piece_;
    ClearingRows clearing_;
    int locks_ = 0;
    int newGames_ = 0;
    int clearedRows_ = 0;
};

// One frame of the record: what a replay must reproduce.
struct Snapshot {
    BrimboState state;
    Well well;
    std::optional<Piece> piece;
    std::optional<PieceKind> held;
    int score, lines, level;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Plays until the player has made count events, checking every one when a referee is given.
std::vector<Snapshot> play(std::uint32_t playerSeed, int count, Referee* referee, Brimbo& game)
{
    Player player(playerSeed);
    std::vector<Snapshot> record;
    while (static_cast<int>(record.size()) < count) {
        for (const Event& event : player.next(game)) {
            switch (event.kind) {
            case Event::press:
                game.onKeyDown(static_cast<std::uint64_t>(event.key), false);
                break;
            case Event::release:
                game.onKeyUp(static_cast<std::uint64_t>(event.key));
                break;
            case Event::frame:
                game.update(event.dt);
                break;
            case Event::deactivate:
                game.onDeactivate();
                break;
            }
            if (referee) {
                referee->check(event);
                if (::testing::Test::HasFatalFailure()) return record;
            }
            record.push_back({game.state, game.well, game.piece, game.held, game.score, game.lines, game.level});
        }
    }
    return record;
}

TEST(BrimboSession, HundredsOfPiecesKeepTheWellSoundAndReplayExactly)
{
    testsupport::ScopedDataHome dataHome("Brimbo");
    constexpr std::uint32_t playerSeed = 4242;
    constexpr int events = 60000;

    Brimbo first(testSeed);
    Referee referee(first);
    first.onKeyDown(enter, false);
    const std::vector<Snapshot> record = play(playerSeed, events, &referee, first);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_GE(referee.locks(), 300);
    EXPECT_GE(referee.clearedRows(), 50);
    EXPECT_GE(referee.newGames(), 3) << "the player lost and began games again";

    Brimbo second(testSeed);
    second.onKeyDown(enter, false);
    const std::vector<Snapshot> replay = play(playerSeed, events, nullptr, second);
    ASSERT_EQ(replay.size(), record.size());
    const auto mismatch = std::mismatch(record.begin(), record.end(), replay.begin());
    EXPECT_TRUE(mismatch.first == record.end()) << "the replay differs from event " << mismatch.first - record.begin();
}

}  // namespace
}  // namespace brimbo
