// The canvas's chequer against the one rectangle per cell that it stands for.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "canvas_cases.h"
#include "platform/canvas.h"
#include "testing/image_check.h"

namespace {

using platform::Canvas;
using platform::Rect;
using namespace canvastest;

// Each board is painted twice, on two canvases: by one fillChequer call, and by
// chequerByRectangles with a fillRect for each cell. Both get the same board, cells and clip and
// must give the same pixels, so fillRect is the measure here. Cells whose column plus row is even
// take ink, the others this colour.
constexpr platform::Color odd = platform::rgb(40, 160, 220);

struct ChequerCase {
    std::string name;
    Rect board;
    int cellWidth;
    int cellHeight;
    Rect clip;
};

// Each cell of the chequer as its own rectangle, cut to the board and the clip.
Canvas chequerByRectangles(const ChequerCase& c)
{
    Canvas canvas(canvasWidth, canvasHeight);
    // A cell width of 0 would divide by zero below; these cases expect a canvas left black.
    if (c.cellWidth <= 0 || c.cellHeight <= 0) return canvas;
    // Rounded up so that a cut cell counts: a board from 1 to 11 with cells 4 wide gives 13 / 4 =
    // 3 columns, the last one cut at 11.
    const int columns = (c.board.right - c.board.left + c.cellWidth - 1) / c.cellWidth;
    const int rows = (c.board.bottom - c.board.top + c.cellHeight - 1) / c.cellHeight;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int left = c.board.left + column * c.cellWidth;
            const int top = c.board.top + row * c.cellHeight;
            // A cell outside the clip comes out empty or inverted, and fillRect paints nothing.
            // Colours count from the board's corner: with 3 x 2 cells from (-5, -3), pixel (0, 0)
            // is in column 1, row 1, so ink.
            canvas.fillRect(std::max({left, c.board.left, c.clip.left}), std::max({top, c.board.top, c.clip.top}),
                            std::min({left + c.cellWidth, c.board.right, c.clip.right}),
                            std::min({top + c.cellHeight, c.board.bottom, c.clip.bottom}),
                            (column + row) % 2 == 0 ? ink : odd);
        }
    }
    return canvas;
}

TEST(CanvasFillChequer, PaintsWhatARectanglePerCellPaints)
{
    // Reaches past every board in the table, so it cuts nothing.
    const Rect everywhere{-100, -100, 100, 100};
    const std::vector<ChequerCase> cases = {
        {"square cells filling the board", {0, 0, 12, 10}, 2, 2, everywhere},
        {"wide cells cut at the right and bottom", {1, 1, 11, 9}, 4, 3, everywhere},
        {"board over the top left corner", {-5, -3, 9, 8}, 3, 2, everywhere},
        {"board beyond the canvas", {2, 2, 40, 30}, 3, 3, everywhere},
        {"clip through cells", {0, 0, 12, 10}, 3, 3, {2, 4, 10, 7}},
        {"clip over one row", {0, 0, 12, 10}, 5, 2, {0, 3, 12, 4}},
        {"empty clip", {0, 0, 12, 10}, 2, 2, {4, 4, 4, 9}},
        {"clip outside the board", {0, 0, 6, 5}, 2, 2, {7, 0, 12, 10}},
        {"cells larger than the board", {3, 2, 7, 6}, 20, 20, everywhere},
        {"one pixel cells", {0, 0, 12, 10}, 1, 1, everywhere},
        {"no cell width", {0, 0, 12, 10}, 0, 2, everywhere},
        {"negative cell height", {0, 0, 12, 10}, 2, -1, everywhere},
    };
    for (const ChequerCase& c : cases) {
        Canvas canvas(canvasWidth, canvasHeight);
        canvas.fillChequer(c.board, c.cellWidth, c.cellHeight, ink, odd, c.clip);
        EXPECT_TRUE(testsupport::pixelsMatch(canvas, chequerByRectangles(c), c.name));
    }
}

}  // namespace
