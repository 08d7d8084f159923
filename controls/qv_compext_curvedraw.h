#pragma once
// Drawing of one curve: segments clipped at the plot's top and bottom edges,
// optional point marks, and the min/max run per pixel column for curves with
// more points than the plot has columns.
#include "controls/qv_compext_curves.h"
#include "controls/qv_compext_geometry.h"

#include <vector>

// The pixel columns of a dense drawing between two points: the last point
// index drawn on each column from FirstX on (one less than the column's
// first when none falls on it). All curves of one drawing share it.
struct TQVColumnTable {
    int From = 0, To = -1;
    int FirstX = 0;
    std::vector<int> Ends;
};
TQVColumnTable DenseColumnTable(const TQVVisibleRange &v, const TQVRect &r, int from, int to);

struct TQVCurvePlot {
    const TQVCurve *Curve = nullptr;
    TQVVisibleRange View;
    TQVRect Coord;                  // the coordinate area C
    int From = 0;                   // first and last drawn point index
    int To = 0;
    int DrawCurveRes = 0;           // segment thinning in pixels, 0 = off
    bool PointMarks = false;        // small squares at the points inside the plot
    int MarkExtent = 2;             // half size of a point mark
    bool ReduceDense = true;        // one min/max run per column when dense
    // The pen's width in pixels and whether it is solid (the drawing sets
    // them from the pen it paints with). Wider solid pens draw the runs and
    // steps of a dense curve as lines with round ends; dashed pens draw
    // every segment as it is, as their dashes start anew with each.
    int PenWidth = 1;
    bool SolidPen = true;
    // x of View.XFrom + i, precomputed; needed unless TracesByColumns.
    const std::vector<int> *PixelX = nullptr;
    // The columns when TracesByColumns, covering From .. To (made when missing).
    const TQVColumnTable *Columns = nullptr;
};

// What one curve draws: lines, vertical runs (one pixel wide, as
// rectangles; a wider pen's runs are lines) and point marks.
struct TQVCurvePicture {
    std::vector<qv::TCanvasPoint> Lines;   // pairs of end points
    // With a wider solid pen, for each line: the rows where the runs of the
    // two columns it joins draw all its pixels already (see the tiling).
    std::vector<qv::TCanvasRows> Covered;
    std::vector<qv::TCanvasRect> Runs;
    // The lines made into Runs, rectangles of exactly their pixels, by the
    // canvas's tiling; Lines holds those it left to its Lines.
    bool Tiled = false;
    std::vector<qv::TCanvasPoint> Marks;
    // Lines drawn before each mark: marks follow their segment, so later
    // segments cross earlier marks.
    std::vector<int> MarkAfter;
};

// Dense plots are traced per pixel column, from the curve's min/max
// envelopes: the cost follows the plot's width, not the point count.
bool TracesByColumns(const TQVCurvePlot &plot);
// Reads the curve, counting stale envelope entries again: several curves
// may be traced at once, each by one thread.
void TraceCurvePlot(const TQVCurvePlot &plot, TQVCurvePicture &pic);
// The picture's lines as rectangles of their pixels, where the tiling
// serves the pen and the picture has no point marks; on any thread.
void TileCurvePicture(const qv::ICanvasLineTiler &tiler, const qv::TCanvasPen &pen, TQVCurvePicture &pic);
// With the curve's pen already set on the canvas.
void PaintCurvePicture(qv::ICanvas &canvas, const TQVCurvePicture &pic, int markExtent);
void DrawCurvePlot(qv::ICanvas &canvas, const TQVCurvePlot &plot);
// Traces the plots, several at a time on helper threads when they are
// large, and paints them in order as their traces come, plot i with
// pens[i]. The pictures' buffers are kept for the next drawing on the
// same thread.
void DrawCurvePlots(qv::ICanvas &canvas, const std::vector<TQVCurvePlot> &plots,
                    const std::vector<qv::TCanvasPen> &pens);
// x of every visible point index (shared by all curves of one drawing).
std::vector<int> VisiblePixelX(const TQVVisibleRange &v, const TQVRect &r);
