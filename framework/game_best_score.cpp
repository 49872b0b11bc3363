// Binds the best-score store to the id the program is built with (QUORBEL_GAME_ID).
#include "framework/best_score.h"

#include "framework/score_store.h"

#ifndef QUORBEL_GAME_ID
#error "QUORBEL_GAME_ID names the game whose best score this program keeps"
#endif

namespace gamecore {

const char* const gameId = QUORBEL_GAME_ID;

int loadBest() { return loadBest(gameId); }

void saveBest(int score) { storeBest(gameId, score); }

}  // namespace gamecore
