// What a frame's shapes cost on the canvas, next to the plain memory fills they should approach.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/frame_benchmark.h"
#include "platform/canvas.h"
#include "platform/geometry.h"

namespace {

using platform::Canvas;
using platform::Point;
using platform::rgb;

// The runner's canvas, and the snake's with its 24 x 20 board of 26 px cells at (20, 80).
constexpr int runnerWidth = 780;
constexpr int runnerHeight = 440;
constexpr int snakeWidth = 664;
constexpr int snakeHeight = 628;
constexpr int boardLeft = 20;
constexpr int boardTop = 80;
constexpr int boardColumns = 24;
constexpr int boardRows = 20;
constexpr int cell = 26;

void fillWholeCanvas(benchmark::State& state, benchsupport::Caches caches)
{
    benchsupport::measureFill(state, runnerWidth, runnerHeight, caches);
}
BENCHMARK_WARM_AND_COLD(fillWholeCanvas);

// The floor the canvas fill is measured against.
void stdFillSameBuffer(benchmark::State& state)
{
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(runnerWidth) * runnerHeight);
    for (auto _ : state) {
        std::fill(buffer.begin(), buffer.end(), 0x221612u);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(stdFillSameBuffer);

// The board cell by cell, as a game paints it, and in one fill: the small boxes should cost
// little more than the memory they cover.
void boardCellByCell(benchmark::State& state, benchsupport::Caches caches)
{
    Canvas canvas(snakeWidth, snakeHeight);
    benchsupport::measure(state, caches, [&] {
        for (int row = 0; row < boardRows; ++row) {
            for (int column = 0; column < boardColumns; ++column) {
                int x = boardLeft + column * cell;
                int y = boardTop + row * cell;
                canvas.fillRect(x, y, x + cell, y + cell, (row + column) % 2 ? rgb(30, 40, 30) : rgb(34, 46, 34));
            }
        }
        benchmark::DoNotOptimize(canvas.storage());
    });
}
BENCHMARK_WARM_AND_COLD(boardCellByCell);

void boardInOneFill(benchmark::State& state, benchsupport::Caches caches)
{
    Canvas canvas(snakeWidth, snakeHeight);
    benchsupport::measure(state, caches, [&] {
        canvas.fillRect(boardLeft, boardTop, boardLeft + boardColumns * cell, boardTop + boardRows * cell,
                        rgb(30, 40, 30));
        benchmark::DoNotOptimize(canvas.storage());
    });
}
BENCHMARK_WARM_AND_COLD(boardInOneFill);

void smallEllipses(benchmark::State& state)
{
    Canvas canvas(runnerWidth, runnerHeight);
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            int size = 8 + i % 13;
            int x = (i * 97) % (runnerWidth - size);
            int y = (i * 53) % (runnerHeight - size);
            canvas.fillEllipse(x, y, x + size, y + size, rgb(255, 210, 70));
        }
        benchmark::DoNotOptimize(canvas.storage());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(smallEllipses);

// Rotated squares and triangles of 20 to 60 px, the kind of shapes the games fill per frame.
std::vector<std::vector<Point>> benchPolygons()
{
    std::vector<std::vector<Point>> polygons;
    for (int i = 0; i < 50; ++i) {
        int corners = i % 2 ? 4 : 3;
        double radius = 10 + i % 21;
        double cx = 40 + (i * 131) % (runnerWidth - 80);
        double cy = 40 + (i * 71) % (runnerHeight - 80);
        double turn = i * 0.37;
        std::vector<Point> polygon;
        for (int k = 0; k < corners; ++k) {
            double a = turn + k * 2 * std::numbers::pi / corners;
            polygon.push_back({static_cast<int>(std::lround(cx + radius * std::cos(a))),
                               static_cast<int>(std::lround(cy + radius * std::sin(a)))});
        }
        polygons.push_back(polygon);
    }
    return polygons;
}

void polygons(benchmark::State& state)
{
    Canvas canvas(runnerWidth, runnerHeight);
    auto shapes = benchPolygons();
    for (auto _ : state) {
        for (const auto& shape : shapes)
            canvas.fillPolygon(shape, rgb(235, 60, 110));
        benchmark::DoNotOptimize(canvas.storage());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(polygons);

}  // namespace
