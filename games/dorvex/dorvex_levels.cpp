// The layouts as pictures, one character a brick: n normal, h hard, s steel, . none.
#include "games/dorvex/dorvex_levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace dorvex {

namespace {

using Layout = std::array<std::string_view, maxBrickRows>;

// From an easy open wall to the full fortress, with hard bricks and then steel coming in.
constexpr std::array<Layout, layoutCount> layouts{{
    {"nnnnnnnnnnnn", "nnnnnnnnnnnn", "nnnnnnnnnnnn", "nnnnnnnnnnnn", "nnnnnnnnnnnn"},
    {"....nnnn....", "...nnnnnn...", "..nnnnnnnn..", ".nnnnnnnnnn.", "nnnnnnnnnnnn", "hhhhhhhhhhhh"},
    {"hhhhhhhhhhhh", "nnnnnnnnnnnn", "nnnnnnnnnnnn", "hhhhhhhhhhhh", "nnnnnnnnnnnn", "nnnnnnnnnnnn"},
    {"nnnnnnnnnnnn", "nnhhnnnnhhnn", "nnnnnnnnnnnn", "", "sss.nnnn.sss", "nnnnnnnnnnnn", "nnnnnnnnnnnn"},
    {"n.n.n.n.n.n.", ".h.h.h.h.h.h", "n.n.n.n.n.n.", ".n.n.n.n.n.n", "h.h.h.h.h.h.", ".n.n.n.n.n.n",
     "n.n.n.n.n.n.", ".n.n.n.n.n.n"},
    {"hh..nnnn..hh", "nn..nnnn..nn", "nn..hhhh..nn", "nn..nnnn..nn", "nn..nnnn..nn", "ss..ssss..ss",
     "nnnnnnnnnnnn"},
    {".....hh.....", "....nnnn....", "...nnhhnn...", "..nnnnnnnn..", ".nnnhnnhnnn.", "..nnnnnnnn..",
     "...nnhhnn...", "....nnnn....", ".....ss....."},
    {"shhhhhhhhhhs", "snnnnnnnnnns", "snnhhnnhhnns", "snnnnnnnnnns", "snnnnnnnnnns", "shhnnhhnnhhs",
     "snnnnnnnnnns", "snnnnnnnnnns", "snnnnnnnnnns", "sss.ssss.sss"},
}};

}  // namespace

Box brickBox(const Brick& b)
{
    // The step from brick to brick includes the gap but the box does not, so the gaps stay open to
    // balls and shots.
    const double left = bricksLeft + b.column * (brickWidth + brickGap);
    const double top = bricksTop + b.row * (brickHeight + brickGap);
    return {left, top, left + brickWidth, top + brickHeight};
}

std::vector<Brick> levelBricks(int level)
{
    // level must be at least 1. Level 8 takes index 7, and level 9 wraps round to index 0.
    const Layout& layout = layouts[static_cast<std::size_t>((level - 1) % layoutCount)];
    std::vector<Brick> bricks;
    for (int row = 0; row < maxBrickRows; ++row) {
        // Rows a layout leaves out are empty views and add nothing. An empty row between others
        // still counts, so the fourth layout's "" keeps row 3 open above the steel in row 4.
        const std::string_view line = layout[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(line.size()) && column < brickColumns; ++column) {
            switch (line[static_cast<std::size_t>(column)]) {
            case 'n': bricks.push_back({column, row, BrickKind::Normal, 1}); break;
            case 'h': bricks.push_back({column, row, BrickKind::Hard, 2}); break;
            // hitBrick never lowers steel's count; staying above 0 keeps the brick solid for balls
            // and shots and stops update from erasing it.
            case 's': bricks.push_back({column, row, BrickKind::Steel, 1}); break;
            default: break;
            }
        }
    }
    return bricks;
}

double levelStartSpeed(int level)
{
    // Whole division: levels 1 to 8 give round 0, levels 9 to 16 round 1.
    const int round = (level - 1) / layoutCount;
    // serveBall asks for this after a lost life too, so the speed gained from broken bricks is
    // dropped then.
    return std::min(maxSpeed, startSpeed * std::pow(roundSpeedFactor, round));
}

}  // namespace dorvex
