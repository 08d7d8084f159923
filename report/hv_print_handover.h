#pragma once
// What the analysis window hands the report window, as one value: the chart
// as a drawing routine, snapshots of the statistics and zone grids, the
// colour of every statistics cell, and copies of the curve set and process.
#include "frame/hv_common_devdata.h"
#include "frame/hv_common_project.h"
#include "platform/qv_canvas.h"

#include <QStringList>
#include <QVector>

#include <functional>

// A string grid as the report reads it: cell texts (row 0 the title row),
// the title captions of the columns, their widths in pixels on the grid's
// screen and their tags (3: a guide-line column of the statistics).
struct TPrintGridSnapshot {
    int ColCount = 0;
    int RowCount = 0;
    QVector<QString> Cells;            // row by row
    QVector<QString> TitleCaptions;    // per column
    QVector<int> ColWidths;
    QVector<int> ColTags;
    int PixelsPerInch = 96;            // of the screen the widths were taken on

    // A grid of cols x rows empty cells, columns 64 pixels wide, tag 0.
    void SetSize(int cols, int rows);
    void SetCell(int col, int row, const QString &text);
    void SetColumn(int col, const QString &caption, int width, int tag = 0);
    // Empty, 0 or none outside the grid.
    QString Cell(int col, int row) const;
    QString TitleCaption(int col) const;
    int ColWidth(int col) const;
    int ColTag(int col) const;
};

// The lines of a cell text, split at CR LF, CR or LF; an empty text has none
// and a final line break adds no empty line.
QStringList SplitCellLines(const QString &text);

// Draws the borrowed chart into a width x height canvas at dpi, showing
// title in place of its own title while it draws.
using TPrintChartDrawer =
    std::function<void(qv::ICanvas &canvas, int dpi, int width, int height, const QString &title)>;

struct THVPrintHandOver {
    TPrintChartDrawer DrawChart;          // none: the chart area stays white
    TPrintGridSnapshot StatGrid;          // the statistics grid
    TPrintGridSnapshot ZoneStatGrid;      // the reflow zone table
    // Font colour of each statistics cell, [column][row]: the curve colour in
    // column 0, 255 for a value out of its limits, 0 otherwise.
    QVector<QVector<int32_t>> CellMarks;
    bool ShowRefValue = false;            // the statistics grid ends with the reference row
    TDevData DevData;
    TProjectDef ProjectDef;
    QString DataFilePath;                 // the set's file: its folder is where the exports start

    // Black (0) where CellMarks has no entry.
    int32_t CellMark(int col, int row) const;
};
