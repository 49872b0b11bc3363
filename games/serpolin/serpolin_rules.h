// Serpolin's rules: a new game, the pause, turns, one step of the snake, the items and the end.
//
// The window procedure calls them, one at a time on the window's thread; each reads the tick
// count afresh where it needs the time.
#pragma once

#include "games/serpolin/serpolin.h"

namespace serpolin {

// Milliseconds between two steps at level: 150 at level 1, 10 fewer per level, 60 from level 10.
int stepInterval(int level);

// Starts a fresh game from the title or after one (Enter), or over one in progress (R). The
// best score, the bonus's cell and ticks and the last popup carry over.
void newGame();

// Playing to Paused and back (P, Esc, the window losing activation); nothing in other states.
// Resuming moves the step and bonus ticks on by the time paused, so a pause costs nothing.
void togglePause();

// Offers a direction from the keyboard while playing. It is kept unless it repeats or reverses
// the newest queued direction (or the heading, when none is queued), or two are queued already.
void queueTurn(int dx, int dy);

// One step, made when the level's step interval has passed: the next queued turn, the move,
// eating, and the end of the game on a wall, on the body or on a full board.
void stepSnake();

// Puts target (the food or the bonus) on a free cell chosen uniformly, scanning the board row
// by row; false, with target unchanged, when no cell is free.
bool placeOnFreeCell(Cell& target);

// The share of the bonus's lifetime still to run: 1 as it appears, 0 at 6000 ms of play and
// below 0 after that (the game-over screen keeps the clock running); 0 with no bonus.
double bonusRemaining();

// Ends the game; a score above the best becomes the best and is saved.
void endGame();

}  // namespace serpolin
