// Mirkolt, a lantern in a haunted maze: its constants, records and the game class.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/game.h"
#include "framework/random.h"
#include "games/mirkolt/mirkolt_maze.h"
#include "games/mirkolt/mirkolt_sounds.h"
#include "platform/canvas.h"

namespace mirkolt {

// The window, in client pixels (x to the right, y down).
constexpr int canvasWidth = 736;
constexpr int canvasHeight = 576;

// The maze's cells on the screen: its top-left corner, and the size of one cell.
constexpr int mazeLeft = 32;
constexpr int mazeTop = 64;
constexpr int cellSize = 32;
constexpr int mazeRight = mazeLeft + columns * cellSize;   // 704
constexpr int mazeBottom = mazeTop + rows * cellSize;      // 544

// The player steps from cell centre to cell centre.
constexpr double stepsPerSecond = 5;

// The lantern: oil in units, burnt per second of play, and the reach of its light in px.
constexpr double startOil = 100;
constexpr double maxOil = 100;
constexpr double oilBurnRate = 1.5;   // per second
constexpr double lightBase = 40;      // px, with the oil gone
constexpr double lightPerOil = 1.6;   // px per unit of oil
constexpr int flasksPerFloor = 3;
constexpr double flaskOil = 30;

// Ghosts: one more than the floor number, never more than maxGhosts, floating through walls.
constexpr int maxGhosts = 6;
constexpr double ghostSpeed = 40;                      // px/s
constexpr double chaseDistance = 6.0 * cellSize;       // px between centres: six cells
// Centres this close touch: a ghost's radius of 11 px and most of the lantern's 8.
constexpr double touchDistance = 18;                   // px
constexpr double touchOil = 25;
constexpr double untouchableTime = 1;                  // s after a touch

// What reaching a floor's exit is worth: this much per floor number, plus the oil left.
constexpr int floorPoints = 100;

// A point on the screen, in real pixels.
struct Position {
    double x = 0;
    double y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

// The screen position of the centre of cell c.
constexpr Position centreOf(Cell c)
{
    return {mazeLeft + (c.x + 0.5) * cellSize, mazeTop + (c.y + 0.5) * cellSize};
}

double distance(Position a, Position b);

// The reach of the lantern's light in px with oil units left.
constexpr double lightRadius(double oil) { return lightBase + lightPerOil * oil; }

// The number of ghosts on floor n (1 for the first floor).
constexpr int ghostCount(int floor) { return floor + 1 < maxGhosts ? floor + 1 : maxGhosts; }

// The player: on a cell, or on the way from it to the next one in heading.
struct Walker {
    Cell cell;
    std::optional<Direction> heading;  // none while standing on cell
    double progress = 0;               // 0 at cell's centre, up to 1 at the next one's
};

struct Ghost {
    Position at;
    Position target;  // where it floats to while it wanders
};

enum class LanternState : std::int32_t { Title = 0, Playing = 1, Paused = 2, GameOver = 3 };

// The game object the program hands to runGame. Its state is public so that the tests can lay
// out mazes, ghosts and flasks and read what the rules did; only the game changes it in play.
class Mirkolt final : public gamecore::Game {
public:
    // Seeds the generator (tests pass a fixed seed), loads the best score and lays out the first
    // floor, which the title shows.
    explicit Mirkolt(std::uint32_t seed = gamecore::randomSeed());

    void update(double dt) override;
    void draw(platform::Canvas& dc) override;
    void onKeyDown(std::uint64_t key, bool repeat) override;
    void onKeyUp(std::uint64_t key) override;
    void onClick(int x, int y) override;
    void onDeactivate() override;

    // The cell under client point (x, y), if the maze has one there.
    static std::optional<Cell> cellAt(int x, int y);
    // Where the player's lantern is now, between two cell centres while it moves.
    Position playerPosition() const;
    // The corner cell diagonally across the maze from c's corner.
    static Cell oppositeCorner(Cell c);

    gamecore::Random rng;
    MirkoltSounds sounds;
    LanternState state = LanternState::Title;
    Maze maze;
    Cell exit;
    Walker player;
    std::vector<Ghost> ghosts;
    std::vector<Cell> flasks;             // those not yet picked up
    std::array<bool, cellCount> seen{};   // lit at some time on this floor, row by row
    double oil = startOil;
    double untouchable = 0;               // seconds left
    int floor = 1;
    int score = 0;                        // of the current or the last run
    int best = 0;
    bool newBest = false;

    // Which direction keys are down, each with the order of its press (0: up), newest highest;
    // and the last direction pressed while walking, kept until a cell lets it be taken.
    std::array<std::uint64_t, 4> heldSince{};
    std::uint64_t pressCount = 0;
    std::optional<Direction> pendingTurn;
    // The steps left of a walk the mouse asked for, first step first; a direction key ends it.
    std::vector<Direction> route;

private:
    // ---- construction and reset ----
    // Enter, Space, a click or R: a run from the first floor with full oil and no score, on a
    // fresh maze but for the first run, which starts on the title's.
    void newGame();
    // A fresh maze with the player on start, the exit in the opposite corner, the floor's flasks
    // and ghosts; the oil, score and floor number carry over. For a new run and at each exit.
    void setUpFloor(Cell start);
    void placeFlasks();
    void placeGhosts();

    // ---- input, from the key and click handlers above ----
    void pressAction();
    void togglePause();
    void restart();
    // A fresh press of a direction key: held from now on, and a turn (or a turn round) in play.
    void pressDirection(Direction d);

    // ---- the frame step: update calls these in this order while a run is played ----
    // Moves the player on by dt, cell centre by cell centre, choosing the way on at each.
    void walk(double dt);
    // The way on from the cell the player stands on: the pending turn if it is open, else the
    // mouse's route, else the newest held key that is open (not back the way it came), else none.
    std::optional<Direction> nextHeading();
    // At each cell centre the walk reaches: a flask there is taken, the exit leads on a floor.
    void arrive();
    void moveGhosts(double dt);
    // A ghost on the lantern costs oil and is sent away, unless the player is untouchable.
    void touchGhosts();
    void burnOil(double dt);
    void markLitCells();
    // The oil is gone: game over, and a score above the best is saved.
    void endRun();
    // The maze corner whose centre lies farthest from the player: where a touching ghost goes.
    Cell farCorner() const;
    // A cell centre picked at random, where a wandering ghost floats to next.
    Position wanderTarget();

    // ---- drawing: the parts of draw, in the order it paints them ----
    void drawHud(platform::Canvas& dc) const;
    // The rows from skipTop to skipBottom lie under the banner and are left out.
    void drawMaze(platform::Canvas& dc, int skipTop, int skipBottom) const;
    void drawItems(platform::Canvas& dc) const;
    void drawGhosts(platform::Canvas& dc) const;
    void drawPlayer(platform::Canvas& dc) const;
    void drawPanel(platform::Canvas& dc) const;
    // The light level of cell c: see lightLevel in mirkolt_drawing.h.
    int cellLevel(Cell c) const;

    friend class MirkoltTest;
};

}  // namespace mirkolt
