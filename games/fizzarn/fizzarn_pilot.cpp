// The pilot's aim: the most crowded bubble.
#include "games/fizzarn/fizzarn_pilot.h"

namespace fizzarn {

// Tallies for each bubble how many lie within a full blast's reach right now, ignoring their
// drift; with no bubbles, the field's middle comes back.
Vec2 busiestSpot(const Fizzarn& game)
{
    Vec2 best{(fieldLeft + fieldRight) / 2, (fieldTop + fieldBottom) / 2};
    int most = -1;
    for (const Bubble& b : game.bubbles) {
        int near = 0;
        for (const Bubble& other : game.bubbles) {
            const Vec2 d = other.position - b.position;
            const double reach = blastRadius + other.radius;
            // Each bubble counts itself too, which leaves the ranking unchanged.
            if (gamecore::dot(d, d) <= reach * reach) ++near;
        }
        if (near > most) {
            most = near;
            best = b.position;
        }
    }
    return best;
}

}  // namespace fizzarn
