#pragma once
// The judgement of a curve set: the statistics grid as data (columns,
// titles, reference row, cells, out-of-limit cells, the row-to-curve map,
// the PWI captions), the dispatch to the calculator of the process's
// machine kind, and the pieces every calculator shares. The analysis window
// shows the result in sgStatData; the report reads it back from there.
// No window needed: text widths come through a callback.
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <functional>
#include <optional>

#include "analysis/hv_analysisset.h"
#include "frame/qvu_common.h"

// A cell of the statistics grid whose value breaks its limits.
struct TStatCellMark {
    int32_t Col = 0;
    int32_t Row = 0;
    bool Mark = true;
    bool operator==(const TStatCellMark &) const = default;
};

// Which chart curve a data row of the statistics grid shows.
struct TStatRowMapEntry {
    int32_t CurveIndex = 0;
    int32_t Row = 0;
    bool operator==(const TStatRowMapEntry &) const = default;
};

// The curve of a data row; false for a row outside the map or a curve index
// the chart does not have (curveCount curves).
bool StatRowCurve(const QVector<TStatRowMapEntry> &map, int row, int curveCount, int &curveIndex);

// Column tags: 0 for statistics, 3 for the user's guide-line columns.
inline constexpr int kGuideLineColumnTag = 3;
inline constexpr int kUserGuideLineTag = 3;

// A grid column object (grid columns 1.. ; column 0 is the fixed one).
// Titles are centred and may hold "\r" between their two lines; cells are
// centred.
struct TStatColumn {
    QString Title;
    int Width = 0;
    int Tag = 0;
    bool ReadOnly = true;
};

// The statistics grid: one fixed row (titles) and one fixed column.
class TStatTable {
public:
    explicit TStatTable(int defaultColWidth = 64);

    int DefaultColWidth() const { return FDefaultColWidth; }
    int ColCount() const { return 1 + static_cast<int>(Columns.size()); }
    int RowCount() const { return static_cast<int>(FCells.size()); }
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    int AddRow();                      // the new row's index
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    // Row 0 text as the grid shows it: cell 0, then the column titles.
    QString TitleText(int col) const;

    QVector<TStatColumn> Columns;

private:
    int FDefaultColWidth;
    int FCol0Width;
    QVector<QStringList> FCells;       // [row][col]
};

// A chart curve as the statistics see it.
struct TStatCurve {
    int32_t Tag = 0;                   // channel number; negative when predicted
    bool Visible = true;
    QVector<float> Values;             // °C, only the curve's own points
    // What Values were converted from, so an unchanged curve is not
    // converted again: the chart curve's revision and the display unit.
    uint64_t Revision = 0;
    int32_t Unit = -1;
};

struct TStatInput {
    // The window's copy of the curve set and process; the laminator
    // calculator zeroes negative phase durations in it.
    TAnalysisSet *Set = nullptr;
    QVector<TStatCurve> Curves;        // the chart's curves in list order
    QVector<int> UserVerLines;         // point indexes of the tag-3 vertical lines, list order
    bool ShowRefValue = false;         // cbShowRefValue
    bool ShowPWIChecked = false;       // cbShowPWI
    int XAxisMarkMode = 0;             // 0 time, 1 distance
    int DefaultColWidth = 64;
    std::function<int(const QString &)> TextWidth;   // pixels in the grid's font
};

// The reflow zone table as texts, [row][col]; empty when there is none.
struct TZoneStatTable {
    int ColCount = 0;
    QVector<QStringList> Rows;
    int RowCount() const { return static_cast<int>(Rows.size()); }
    QString Cell(int col, int row) const
    {
        return row >= 0 && row < Rows.size() && col >= 0 && col < Rows[row].size() ? Rows[row][col] : QString();
    }
};

struct TStatResult {
    explicit TStatResult(int defaultColWidth = 64) : Grid(defaultColWidth) {}
    TStatTable Grid;
    QVector<TStatCellMark> FlaggedCells;
    QVector<TStatRowMapEntry> StatRowMap;
    float MaxPWI = 0;
    float MaxPredictedPWI = 0;
    QString PWICaption;
    QString PredictedPWICaption;
    bool ShowPWI = false;
    bool Enabled = false;              // the grid has a column object
    // The chart memo's new lines; none when the memo stays as it is.
    std::optional<QStringList> MemoLines;
    // Whether a cell was judged by its index, and whether a judged cell broke
    // its limits, over the measured and over the predicted curves: no index
    // judged gives no caption, a broken limit always "NG".
    bool PWIJudged = false;
    bool PWIFlagged = false;
    bool PredictedPWIJudged = false;
    bool PredictedPWIFlagged = false;
    // What the run has to tell the user, shown once it is over.
    QStringList Messages;
    TZoneStatTable ZoneGrid;
    // Wave soldering: the grid row of the first board-bottom channel (-1
    // when none) and the first-contact times (s) of each wave, in row order.
    int32_t FirstBottomSensorRow = -1;
    TSingles SubWaveContactTimes;
    TSingles MainWaveContactTimes;
};

// Which machine kind's naming rules the grid skeleton follows.
enum TStatKind { skReflow, skWave, skLaminator };

class THVStatistics {
public:
    explicit THVStatistics(TStatInput &input);

    // Fills Result from nothing (RefreshStatistics without the window).
    void Refresh();
    TStatResult Result;

    // ---- calculators, one per machine kind (0, 1, 2) ----
    // Each: the grid skeleton, its statistic columns, the guide-line columns.
    void CalcReflowStatistics();
    void CalcWaveStatistics();
    void CalcLaminatorStatistics();

    // ---- pieces the calculators share ----
    // Rows and fixed columns; false when there is no data row.
    bool BuildGridSkeleton(TStatKind kind);
    void AddStatColumn(const QString &title, const QString &refText);
    // Writes into the last column.
    void SetStatCell(int row, const QString &text);
    void FlagStatCell(bool outOfLimit, int col, int row);
    // The memo gets memoHead, then a line per guide line.
    void AddGuideLineColumns(const QStringList &memoHead = {});
    void FitStatColumns();
    int DataRowCount() const { return static_cast<int>(Result.StatRowMap.size()); }

    bool IsPredictedCurve(int curve) const;
    bool GetCurveChannelNo(int curve, int &channelNo) const;
    bool FindROChannelDef(int curve, TROChannelDef &def) const;
    bool FindWSChannelDef(int curve, TWSChannelDef &def) const;
    bool FindLMChannelDef(int curve, TLMChannelDef &def) const;
    // Last point of the curve's own values (-1 when it has none): no curve
    // is judged over the padding that fills it to the chart's length.
    int LastRealPoint(int curve) const;
    // °C value of a point; 0 outside the curve's own points.
    float CurveValue(int curve, int point) const;
    const QVector<float> &CurveValues(int curve) const;

    void TrackMaxPWI(float value);
    void TrackMaxPredictedPWI(float value);

    void ClearSlopeSamples() { SlopeSamples.clear(); }
    void AddSlopeSample(float value) { SlopeSamples.append(value); }
    TSingles SlopeSamples;

    const TProjectDef &Project() const { return In.Set->ProjectDef; }
    const TDevData &Data() const { return In.Set->DevData; }
    bool ProjectLoaded() const { return In.Set->ProjectLoaded; }
    int TextWidth(const QString &text) const;

    TStatInput &In;

private:
    void CalcLaminatorPhase(int phase, float &t);
};

// Largest rise (MaxRisingSlope) or steepest fall (MaxFallingSlope, a
// negative number for a falling curve) over windows of `window` seconds, in
// units per second; 0 for fewer than two values or a window shorter than
// one period.
float MaxRisingSlope(const TSingles &x, float window, float period);
float MaxFallingSlope(const TSingles &x, float window, float period);
// The same over count values from x.
float MaxRisingSlope(const float *x, int count, float window, float period);
float MaxFallingSlope(const float *x, int count, float window, float period);
