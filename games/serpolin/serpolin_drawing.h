// Serpolin's picture: the numbers at the top, the chequered board, the fruit, the snake, the
// popup, the key hints and the banners, painted whole on every frame from the game's state.
#pragma once

#include <string_view>

#include "games/serpolin/serpolin.h"
#include "platform/canvas.h"

namespace serpolin {

// The whole 664 x 628 frame; called for every paint. Reads the state and the tick count and
// changes nothing.
void paintFrame(platform::Canvas& dc);

// One column of the numbers at the top: the label above the number, from x.
void drawStat(platform::Canvas& dc, int x, std::string_view label, int number);

// The food or the bonus in cell, its box inset by inset pixels on every side.
void drawFruit(platform::Canvas& dc, Cell cell, Color color, int inset);

// Every segment, tail first, and the eyes; a dead snake is greyed and its eyes crossed out.
void drawSnake(platform::Canvas& dc, bool dead);

// The band of the title, pause and game-over screens with its two lines of text.
void drawBanner(platform::Canvas& dc, std::string_view headline, std::string_view subline);

}  // namespace serpolin
