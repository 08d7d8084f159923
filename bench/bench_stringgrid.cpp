// A string grid of 70 rows x 60 columns: filling every cell, and filling
// followed by one repaint, in a window that shows part of the grid and in
// one that shows all of it.
#include "platform/ui/qv_stringgrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

namespace {

// 60 columns times 70 rows gives 4200 cells written per fill.
constexpr int kCols = 60;
constexpr int kRows = 70;

// round shifts every value by one from one call to the next, so each round writes different text:
// r = 2, c = 3, round = 1 gives 2*0.5+3+1, that is "5.0".
void Fill(qv::TQVStringGrid &grid, int round)
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetCells(c, r, QString::number(r * 0.5 + c + round, 'f', 1));
}

// One fixed row and one fixed column. width and height set how much of the grid lies in view.
void Setup(qv::TQVStringGrid &grid, int width, int height)
{
    grid.SetColCount(kCols);
    grid.SetRowCount(kRows);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.resize(width, height);
}

void BM_Fill70x60(benchmark::State &state)
{
    qv::TQVStringGrid grid;
    Setup(grid, 1280, 800);
    int round = 0;
    for (auto _ : state)
        Fill(grid, ++round);
}

// The pixmap is created once, outside the timed loop, so each iteration times only the fill and
// one render at the grid's size.
void FillAndPaint(benchmark::State &state, int width, int height)
{
    qv::TQVStringGrid grid;
    Setup(grid, width, height);
    QPixmap target(grid.size());
    int round = 0;
    for (auto _ : state) {
        Fill(grid, ++round);
        grid.render(&target);
    }
}

void BM_FillAndPaint70x60_1280x800(benchmark::State &state) { FillAndPaint(state, 1280, 800); }
void BM_FillAndPaint70x60_AllVisible(benchmark::State &state) { FillAndPaint(state, 3900, 1500); }

} // namespace

BENCHMARK(BM_Fill70x60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndPaint70x60_1280x800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndPaint70x60_AllVisible)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Runs on the offscreen platform unless the caller chose a platform, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication must exist before the benchmarks create their grid widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
