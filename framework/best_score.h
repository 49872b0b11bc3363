// A game's own best score, under the id the game program was built with.
#pragma once

namespace gamecore {

// The id this program's score file is named after (its program name), fixed at build time.
extern const char* const gameId;

// loadBest(gameId): called once at start-up, before the window exists.
int loadBest();

// Stores score as this game's best; called only when a run beat the best held in memory.
void saveBest(int score);

}  // namespace gamecore
