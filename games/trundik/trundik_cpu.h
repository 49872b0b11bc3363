// Trundik's computer player: finding a shot at the other tank, straight or off one wall, and
// driving towards it along a route round the walls when there is none.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "games/trundik/trundik.h"

namespace trundik {

// A heading to fire along, and how many walls the shell bounces off on its way to the target.
struct Shot {
    double heading = 0;
    int bounces = 0;
};

// Whether a shell fired by tanks[shooter] along heading hits the other tank with at most one
// bounce, flown exactly as the game flies shells, with both tanks where they are now.
bool shotHits(std::span<const Tank, 2> tanks, int shooter, double heading, std::span<const Box> walls);

// The shots from tanks[shooter] at the other tank: the line of sight to its centre, and the
// ones reflected off a single wall face (aimed at the centre's mirror image in that face), each
// kept only when shotHits says it lands. Straight first, then the one needing the least turn
// from the shooter's heading; nothing when neither kind exists.
std::optional<Shot> findShot(std::span<const Tank, 2> tanks, int shooter, std::span<const Box> walls);

// How long the computer holds a shot lined up before it fires, after roundsPlayed rounds of the
// match: shorter every round.
double cpuFireDelay(int roundsPlayed);

// The computer's driving: one per match, reset every round, called once per frame.
class Computer {
public:
    // Forgets the route and the shot it was lining up, for a new round.
    void reset();

    // Sets the controls of tanks[self] for this frame (and turns its barrel onto a shot, never
    // faster than a player could) and says whether it fires now: when it has held a shot for
    // the delay, its barrel is on it, and it has fewer than maxShellsPerTank in flight.
    bool think(double dt, std::span<Tank, 2> tanks, int self, std::span<const Box> walls, int shellsInFlight,
               int roundsPlayed);

    // Searches the route from tanks[self] to the other tank anew; think does so every
    // cpuRepathInterval while it has no shot.
    void planRoute(std::span<const Tank, 2> tanks, int self, std::span<const Box> walls);

    // The hull centres the tank drives through to reach the other, nearest first; empty when
    // there is no way or it has not looked yet.
    const std::vector<Vec>& route() const { return route_; }

private:
    // Steers tank for the route's point a little ahead of it, and drives on when it points
    // roughly there.
    void followRoute(Tank& tank, double dt) const;

    double aimedFor_ = 0;   // s the current shot has been lined up
    double replanIn_ = 0;   // s until the route is searched again
    std::vector<Vec> route_;
};

}  // namespace trundik
