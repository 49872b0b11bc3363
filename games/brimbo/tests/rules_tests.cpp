// Brimbo's rules as tables: the shapes in every rotation state, every wall kick, the bag, gravity,
// levels, scores, and rows taken out of the well.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "games/brimbo/tests/brimbo_fixture.h"

namespace brimbo {
namespace {

using Picture = std::vector<std::string>;

// The cells of a picture: character j of row i is cell (j, i).
std::set<std::pair<int, int>> picturedCells(const Picture& picture)
{
    std::set<std::pair<int, int>> cells;
    for (int y = 0; y < static_cast<int>(picture.size()); ++y) {
        for (int x = 0; x < static_cast<int>(picture[static_cast<std::size_t>(y)].size()); ++x) {
            if (picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') cells.insert({x, y});
        }
    }
    return cells;
}

std::set<std::pair<int, int>> asSet(const std::array<Cell, 4>& cells)
{
    std::set<std::pair<int, int>> set;
    for (const Cell c : cells) set.insert({c.x, c.y});
    return set;
}

// ---- shapes ----

struct Orientations {
    PieceKind kind;
    std::array<Picture, 4> states;  // 0, R, 2, L, in the piece's box
};

void PrintTo(const Orientations& o, std::ostream* out) { *out << kindName(o.kind); }

class Shapes : public ::testing::TestWithParam<Orientations> {};

TEST_P(Shapes, EachRotationStateIsTheCommonOne)
{
    const Orientations& o = GetParam();
    const char* names[] = {"0", "R", "2", "L"};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(names[r]);
        EXPECT_EQ(asSet(shapeCells(o.kind, r)), picturedCells(o.states[static_cast<std::size_t>(r)]));
        // The states go round: four turns either way come back.
        EXPECT_EQ(asSet(shapeCells(o.kind, r + 4)), asSet(shapeCells(o.kind, r)));
        EXPECT_EQ(asSet(shapeCells(o.kind, r - 4)), asSet(shapeCells(o.kind, r)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPiece, Shapes,
    ::testing::Values(
        Orientations{PieceKind::I,
                     {{{"....", "####", "....", "...."},
                       {"..#.", "..#.", "..#.", "..#."},
                       {"....", "....", "####", "...."},
                       {".#..", ".#..", ".#..", ".#.."}}}},
        Orientations{PieceKind::O, {{{".##.", ".##."}, {".##.", ".##."}, {".##.", ".##."}, {".##.", ".##."}}}},
        Orientations{PieceKind::T, {{{".#.", "###"}, {".#.", ".##", ".#."}, {"...", "###", ".#."}, {".#.", "##.", ".#."}}}},
        Orientations{PieceKind::S, {{{".##", "##."}, {".#.", ".##", "..#"}, {"...", ".##", "##."}, {"#..", "##.", ".#."}}}},
        Orientations{PieceKind::Z, {{{"##.", ".##"}, {"..#", ".##", ".#."}, {"...", "##.", ".##"}, {".#.", "##.", "#.."}}}},
        Orientations{PieceKind::J, {{{"#..", "###"}, {".##", ".#.", ".#."}, {"...", "###", "..#"}, {".#.", ".#.", "##."}}}},
        Orientations{PieceKind::L, {{{"..#", "###"}, {".#.", ".#.", ".##"}, {"...", "###", "#.."}, {"##.", ".#.", ".#."}}}}),
    [](const auto& info) { return std::string(kindName(info.param.kind)); });

TEST(Spawning, EachPieceAppearsCentredInTheHiddenRows)
{
    struct Case {
        PieceKind kind;
        int firstColumn, lastColumn;
    };
    const Case cases[] = {{PieceKind::I, 3, 6}, {PieceKind::O, 4, 5}, {PieceKind::T, 3, 5}, {PieceKind::S, 3, 5},
                          {PieceKind::Z, 3, 5}, {PieceKind::J, 3, 5}, {PieceKind::L, 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        const std::array<Cell, 4> cells = cellsOf(spawned(c.kind));
        const auto [minX, maxX] = std::minmax_element(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.x < b.x; });
        EXPECT_EQ(minX->x, c.firstColumn);
        EXPECT_EQ(maxX->x, c.lastColumn);
        for (const Cell cell : cells) EXPECT_LT(cell.y, hiddenRows);
        EXPECT_EQ(spawned(c.kind).rotation, 0);
    }
}

// ---- wall kicks ----

// The five tests of every turn as they are published, x right and y up: the table J, L, S, T
// and Z share, and the I piece's own. Index: the state turned from (0, R, 2, L), then clockwise
// before counter-clockwise.
using KickList = std::array<std::array<int, 2>, 5>;
constexpr KickList publishedCommon[4][2] = {
    {{{{0, 0}, {-1, 0}, {-1, 1}, {0, -2}, {-1, -2}}}, {{{0, 0}, {1, 0}, {1, 1}, {0, -2}, {1, -2}}}},
    {{{{0, 0}, {1, 0}, {1, -1}, {0, 2}, {1, 2}}}, {{{0, 0}, {1, 0}, {1, -1}, {0, 2}, {1, 2}}}},
    {{{{0, 0}, {1, 0}, {1, 1}, {0, -2}, {1, -2}}}, {{{0, 0}, {-1, 0}, {-1, 1}, {0, -2}, {-1, -2}}}},
    {{{{0, 0}, {-1, 0}, {-1, -1}, {0, 2}, {-1, 2}}}, {{{0, 0}, {-1, 0}, {-1, -1}, {0, 2}, {-1, 2}}}},
};
constexpr KickList publishedI[4][2] = {
    {{{{0, 0}, {-2, 0}, {1, 0}, {-2, -1}, {1, 2}}}, {{{0, 0}, {-1, 0}, {2, 0}, {-1, 2}, {2, -1}}}},
    {{{{0, 0}, {-1, 0}, {2, 0}, {-1, 2}, {2, -1}}}, {{{0, 0}, {2, 0}, {-1, 0}, {2, 1}, {-1, -2}}}},
    {{{{0, 0}, {2, 0}, {-1, 0}, {2, 1}, {-1, -2}}}, {{{0, 0}, {1, 0}, {-2, 0}, {1, -2}, {-2, 1}}}},
    {{{{0, 0}, {1, 0}, {-2, 0}, {1, -2}, {-2, 1}}}, {{{0, 0}, {-2, 0}, {1, 0}, {-2, -1}, {1, 2}}}},
};

bool overlaps(const std::array<Cell, 4>& cells, Cell c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

class Kicks : public ::testing::TestWithParam<PieceKind> {};

// Each entry on its own: the cells of every test before it are blocked (one cell each, never
// one the entry itself needs), so the turn must land exactly at that entry's offset.
TEST_P(Kicks, EveryEntryIsTriedInItsTurnAndPlacesThePieceAtItsOffset)
{
    const PieceKind kind = GetParam();
    const char* stateNames[] = {"0", "R", "2", "L"};
    for (int from = 0; from < 4; ++from) {
        for (int way = 0; way < 2; ++way) {
            const int direction = way == 0 ? +1 : -1;
            const KickList& expected = (kind == PieceKind::I ? publishedI : publishedCommon)[from][way];
            const Piece start{kind, from, {3, 9}};
            Piece target = start;
            target.rotation = (from + direction + 4) % 4;
            for (int entry = 0; entry < 5; ++entry) {
                SCOPED_TRACE(std::string(stateNames[from]) + (direction > 0 ? " clockwise" : " counter-clockwise") +
                             ", test " + std::to_string(entry + 1));
                const auto at = [&](int e) {
                    Piece p = target;
                    p.box = {start.box.x + expected[static_cast<std::size_t>(e)][0],
                             start.box.y - expected[static_cast<std::size_t>(e)][1]};
                    return p;
                };
                const std::array<Cell, 4> wanted = cellsOf(at(entry));
                Well well;
                for (int earlier = 0; earlier < entry; ++earlier) {
                    const std::array<Cell, 4> cells = cellsOf(at(earlier));
                    // A cell the earlier test needs and this one does not, off the piece where it can be.
                    std::optional<Cell> block;
                    for (const Cell c : cells) {
                        if (overlaps(wanted, c)) continue;
                        if (!block || !overlaps(cellsOf(start), c)) block = c;
                    }
                    ASSERT_TRUE(block);
                    well.set(*block, 1);
                }
                const std::optional<Piece> result = turned(well, start, direction);
                ASSERT_TRUE(result);
                EXPECT_EQ(*result, at(entry));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPieceThatTurns, Kicks,
                         ::testing::Values(PieceKind::I, PieceKind::T, PieceKind::S, PieceKind::Z, PieceKind::J,
                                           PieceKind::L),
                         [](const auto& info) { return std::string(kindName(info.param)); });

TEST(Turning, TheOPieceTurnsInPlaceWithoutAKick)
{
    Well well = wellFromPicture({"##########"});
    const Piece o{PieceKind::O, 0, {3, 18}};
    for (const int direction : {+1, -1}) {
        const std::optional<Piece> result = turned(well, o, direction);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->box, o.box);
        EXPECT_EQ(asSet(cellsOf(*result)), asSet(cellsOf(o)));
    }
}

// Walls and the floor push a turn back into the well the way the tables say; a piece with no
// room in any of the five places does not turn at all.
TEST(Turning, WallsFloorAndCellsKickTheTurnOrRefuseIt)
{
    struct Case {
        const char* name;
        Well well;
        Piece start;
        int direction;
        std::optional<Piece> expected;
    };
    Well empty;
    const Case cases[] = {
        // Standing in column 0, the I lies down across columns 0 to 3: two columns right.
        {"an I against the left wall", empty, {PieceKind::I, 1, {-2, 10}}, +1, Piece{PieceKind::I, 2, {0, 10}}},
        // Standing in column 9, it lies down across 6 to 9: the second test, two columns left.
        {"an I against the right wall", empty, {PieceKind::I, 3, {8, 10}}, -1, Piece{PieceKind::I, 2, {6, 10}}},
        // Flat on the floor, the T cannot reach below it: one column left and one row up.
        {"a T on the floor", empty, {PieceKind::T, 0, {4, 20}}, +1, Piece{PieceKind::T, 1, {3, 19}}},
        // An L in column 9 turned clockwise from L needs column 10: one column left.
        {"an L against the right wall", empty, {PieceKind::L, 3, {8, 5}}, +1, Piece{PieceKind::L, 0, {7, 5}}},
        // An upside-down T in its slot under full rows: none of its five places is free.
        {"a T in a slot", wellFromPicture({"##########", "##########", "...#######", "#.########"}),
         {PieceKind::T, 2, {0, 19}}, +1, std::nullopt},
        // An I lying in the bottom row under two full rows cannot stand up anywhere.
        {"an I under full rows", wellFromPicture({"##########", "##########", "....######"}),
         {PieceKind::I, 2, {0, 19}}, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fits(c.well, c.start));
        EXPECT_EQ(turned(c.well, c.start, c.direction), c.expected);
    }
}

// ---- the bag ----

TEST(Bag, EverySevenPiecesFromTheStartOfAGameHoldEachPieceOnce)
{
    std::set<std::vector<PieceKind>> firstBags;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testsupport::ScopedDataHome dataHome("Brimbo");
        Brimbo game(seed);
        game.newGame();
        std::vector<PieceKind> dealt;
        for (int i = 0; i < 70; ++i) {
            ASSERT_TRUE(game.piece);
            dealt.push_back(game.piece->kind);
            // An empty well every time, so the game never ends and the next piece comes at once.
            game.hardDrop();
            game.well = Well{};
        }
        for (std::size_t bag = 0; bag < dealt.size(); bag += 7) {
            std::vector<PieceKind> seven(dealt.begin() + static_cast<std::ptrdiff_t>(bag),
                                         dealt.begin() + static_cast<std::ptrdiff_t>(bag + 7));
            std::sort(seven.begin(), seven.end());
            EXPECT_EQ(seven, std::vector<PieceKind>(std::begin(allKinds), std::end(allKinds))) << "bag " << bag / 7;
        }
        firstBags.insert(std::vector<PieceKind>(dealt.begin(), dealt.begin() + 7));
    }
    // Shuffled: the seeds do not all deal the same order.
    EXPECT_GT(firstBags.size(), 100u);
}

// ---- gravity, levels, scores ----

TEST(Gravity, ARowTakesTheLevelsTime)
{
    struct Case {
        int level;
        double seconds;
    };
    const Case cases[] = {{1, 1.0}, {2, 0.793}, {10, 0.0641515850}, {15, 0.0070586162}, {20, 0.00045539771}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_NEAR(gravityRowSeconds(c.level), c.seconds, c.seconds * 1e-6);
    }
}

TEST(Levels, OneMoreEveryTenLinesUpToTwenty)
{
    const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {99, 10}, {189, 19}, {190, 20}, {5000, 20}};
    for (const auto& [lines, level] : cases) EXPECT_EQ(levelForLines(lines), level) << lines << " lines";
}

TEST(Scores, RowsClearedAtOncePayByTheLevel)
{
    struct Case {
        int rows, level, points;
    };
    const Case cases[] = {{1, 1, 100}, {2, 1, 300}, {3, 1, 500}, {4, 1, 800},
                          {1, 7, 700}, {2, 7, 2100}, {3, 7, 3500}, {4, 7, 5600}, {0, 7, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(clearPoints(c.rows, c.level), c.points) << c.rows << " rows at level " << c.level;
    }
}

// ---- the well ----

TEST(Well, FullRowsGoAndTheRowsAboveComeDown)
{
    Well well = wellFromPicture({
        "#.........",
        "##########",
        ".#........",
        "##########",
        "..#.......",
    });
    const ClearingRows full = fullRows(well);
    ASSERT_EQ(full.count, 2);
    EXPECT_EQ(full.rows[0], 18);
    EXPECT_EQ(full.rows[1], 20);
    removeRows(well, full);
    EXPECT_EQ(well, wellFromPicture({
                        "#.........",
                        ".#........",
                        "..#.......",
                    }));
    EXPECT_EQ(fullRows(well).count, 0);
}

TEST(Well, ALockedPieceKeepsItsColour)
{
    Well well;
    lockIntoWell(well, {PieceKind::S, 0, {0, 20}});
    EXPECT_EQ(well.at({1, 20}), 1 + static_cast<int>(PieceKind::S));
    EXPECT_EQ(well.at({0, 21}), 1 + static_cast<int>(PieceKind::S));
    EXPECT_EQ(well.at({0, 20}), 0);
    EXPECT_EQ(dropDistance(well, spawned(PieceKind::S)), 20);
}

}  // namespace
}  // namespace brimbo
