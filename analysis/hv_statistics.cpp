/*
 * Builds the statistics grid as plain data: Refresh resets the result, runs the calculator for the
 * project's oven type, then sets the PWI captions and widens columns to fit their cells. The
 * shared pieces are BuildGridSkeleton (a row per visible curve, a reference row last, then name
 * and current-value columns) and AddStatColumn with SetStatCell, which always write the newest
 * column; StatRowMap links grid rows back to curve indexes. TStatTable keeps ragged rows of texts
 * with titles in row 0, and a cell can only be written once its column object exists. Text widths
 * come from the input's callback, or else from the default font.
 */
#include "analysis/hv_statistics.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/hv_dataanalysis_res.h"
#include "frame/hv_common_rules.h"
#include "frame/hv_common_units.h"
#include "platform/qv_format.h"
#include "platform/qv_numtext.h"

using namespace hv_dataanalysis_res;

// A linear search where the first entry for the row decides, so that entry's out-of-range curve
// index gives false.
bool StatRowCurve(const QVector<TStatRowMapEntry> &map, int row, int curveCount, int &curveIndex)
{
    curveIndex = -1;
    for (const TStatRowMapEntry &e : map)
        if (e.Row == row) {
            if (e.CurveIndex < 0 || e.CurveIndex >= curveCount)
                return false;
            curveIndex = e.CurveIndex;
            return true;
        }
    return false;
}

// ---- TStatTable ----

TStatTable::TStatTable(int defaultColWidth)
    : FDefaultColWidth(defaultColWidth), FCol0Width(defaultColWidth), FCells{QStringList{QString()}}
{
}

// Rows are ragged, so a column that exists but was never written in this row reads as empty, just
// like any out-of-range index.
QString TStatTable::Cell(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= FCells[row].size())
        return QString();
    return FCells[row][col];
}

void TStatTable::SetCell(int col, int row, const QString &text)
{
    // Writes at or past ColCount are dropped, so the column object must be appended before its
    // cells are set; the row is then padded with empty texts up to col.
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
        return;
    QStringList &cells = FCells[row];
    while (cells.size() <= col)
        cells.append(QString());
    cells[col] = text;
}

int TStatTable::AddRow()
{
    FCells.append(QStringList());
    return RowCount() - 1;
}

int TStatTable::ColWidth(int col) const
{
    if (col == 0)
        return FCol0Width;
    return col >= 1 && col < ColCount() ? Columns[col - 1].Width : 0;
}

void TStatTable::SetColWidth(int col, int width)
{
    if (col == 0)
        FCol0Width = width;
    else if (col >= 1 && col < ColCount())
        Columns[col - 1].Width = width;
}

QString TStatTable::TitleText(int col) const
{
    if (col == 0)
        return Cell(0, 0);
    return col >= 1 && col < ColCount() ? Columns[col - 1].Title : QString();
}

// ---- THVStatistics ----

THVStatistics::THVStatistics(TStatInput &input) : Result(input.DefaultColWidth), In(input) {}

int THVStatistics::TextWidth(const QString &text) const
{
    if (In.TextWidth)
        return In.TextWidth(text);
    return QFontMetrics(QFont()).horizontalAdvance(text);
}

void THVStatistics::Refresh()
{
    // Starts from a grid holding only the title row with its one empty cell, so nothing from an
    // earlier run survives.
    Result = TStatResult(In.DefaultColWidth);
    Result.ShowPWI = In.ShowRefValue && In.ShowPWIChecked;
    if (In.Set) {
        switch (Project().OvenType) {
        case 0:
            CalcReflowStatistics();
            break;
        case 1:
            CalcWaveStatistics();
            break;
        case 2:
            CalcLaminatorStatistics();
            break;
        default:
            break;
        }
    }
    // With no set or an unknown oven type no column is added, so the grid stays disabled.
    Result.Enabled = !Result.Grid.Columns.isEmpty();
    if (Result.ShowPWI) {
        auto caption = [](float pwi, bool judged, bool flagged) {
            if (!judged)
                return QString();
            // OK only when the index's magnitude is at most 100 and no judged cell broke a limit:
            // -87.5 reads OK, while 120 or any flag reads NG.
            const bool ok = std::fabs(pwi) <= 100 && !flagged;
            return qv::Format(fmt_pwicaption, {ok ? QStringLiteral("OK") : QStringLiteral("NG"), pwi});
        };
        Result.PWICaption = caption(Result.MaxPWI, Result.PWIJudged, Result.PWIFlagged);
        Result.PredictedPWICaption =
            caption(Result.MaxPredictedPWI, Result.PredictedPWIJudged, Result.PredictedPWIFlagged);
    }
    // Runs last so that the widths account for every cell the calculator wrote.
    FitStatColumns();
}

bool THVStatistics::BuildGridSkeleton(TStatKind kind)
{
    TStatTable &g = Result.Grid;
    int width0 = std::max(g.ColWidth(0), TextWidth(g.Cell(0, 0)));
    Result.StatRowMap.clear();
    for (int i = 0; i < In.Curves.size(); ++i) {
        const TStatCurve &c = In.Curves.at(i);
        if (!c.Visible)
            continue;
        const int row = g.AddRow();
        Result.StatRowMap.append({i, row});
        QString label = QString::number(i + 1);
        // Rows are labelled by their 1-based position in the curve list, unless the project
        // defines the channel, in which case the channel number is used; a predicted curve uses
        // the magnitude of its tag.
        if (ProjectLoaded() && FindChannelDefIndex(Project(), std::abs(c.Tag)) >= 0)
            label = QString::number(std::abs(c.Tag));
        g.SetCell(0, row, label);
        width0 = std::max(width0, TextWidth(label) + 8);
    }
    g.SetColWidth(0, width0);
    // Returning here adds no column object, so Refresh marks the grid disabled; the data rows
    // stay, holding only their labels.
    if (DataRowCount() == 0)
        return false;

    g.SetCell(0, 0, celltitle_channel);
    // The reference row comes after all data rows, so it is the last row, which AddStatColumn
    // relies on when writing reference texts.
    if (In.ShowRefValue)
        g.SetCell(0, g.AddRow(), celltitle_refvalue);

    auto addFixedColumn = [&](const QString &title, bool readOnly) {
        g.Columns.append({title, std::max(g.DefaultColWidth(), TextWidth(title) + 5), 0, readOnly});
    };
    addFixedColumn(celltitle_channelname, false);
    const int nameCol = g.ColCount() - 1;
    int nameWidth = g.ColWidth(nameCol);
    for (const TStatRowMapEntry &e : Result.StatRowMap) {
        const int tag = In.Curves.at(e.CurveIndex).Tag;
        QString name = ChannelDefName(Project(), std::abs(tag));
        // Tags of zero or below get the simulated prefix for reflow and an empty name for wave
        // soldering; the laminator keeps the channel name.
        if (tag <= 0 && kind == skReflow)
            name = QStringLiteral("SIM: ") + name;
        else if (tag <= 0 && kind == skWave)
            name.clear();
        g.SetCell(nameCol, e.Row, name);
        nameWidth = std::max(nameWidth, TextWidth(name) + 8);
    }
    g.SetColWidth(nameCol, nameWidth);

    addFixedColumn(celltitle_currentvalue, true);
    if (kind != skLaminator) {
        const int col = g.ColCount() - 1;
        g.SetColWidth(col, std::max(g.ColWidth(col), TextWidth(celltitle_currentvalue) + 5));
    }
    return true;
}

void THVStatistics::AddStatColumn(const QString &title, const QString &refText)
{
    TStatTable &g = Result.Grid;
    int width = g.DefaultColWidth();
    QString text = title;
    // CR LF and lone CR become LF only to measure each title line; the stored title keeps its own
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        width = std::max(width, TextWidth(line) + 5);
    if (In.ShowRefValue)
        width = std::max(width, TextWidth(refText) + 5);
    g.Columns.append({title, width, 0, true});
    if (In.ShowRefValue)
        g.SetCell(g.ColCount() - 1, g.RowCount() - 1, refText);
}

void THVStatistics::SetStatCell(int row, const QString &text)
{
    // Always the newest column, so call it right after the AddStatColumn that made that column.
    Result.Grid.SetCell(Result.Grid.ColCount() - 1, row, text);
}

void THVStatistics::FlagStatCell(bool outOfLimit, int col, int row)
{
    if (outOfLimit)
        Result.FlaggedCells.append({col, row, true});
}

void THVStatistics::AddGuideLineColumns(const QStringList &memoHead)
{
    TStatTable &g = Result.Grid;
    // Assigning even an empty head engages MemoLines, so any call here replaces the memo.
    Result.MemoLines = memoHead;
    int k = 0;
    int previous = 0;
    for (int point : In.UserVerLines) {
        ++k;
        // Titles give the span since the previous guide line, starting from point 0: lines at
        // points 30 and 90 give columns for 30 points and +60 points.
        const int d = point - previous;
        const QString duration = FormatDuration(SampleTime(*In.Set, d));
        QString title;
        if (In.XAxisMarkMode == 0)
            title = duration;
        else if (In.XAxisMarkMode == 1)
            title = qv::Format(QStringLiteral("%f"), {SampleDisplayDistance(*In.Set, d)});
        // previous is still 0 after a line at point 0, so the next title also gets no plus sign.
        if (previous > 0)
            title.prepend(QLatin1Char('+'));
        g.Columns.append({title, std::max(g.DefaultColWidth(), TextWidth(title) + 5), kGuideLineColumnTag, true});
        Result.MemoLines->append(k == 1 ? qv::Format(fmt_memo_firstline, {duration})
                                        : qv::Format(fmt_memo_nextline, {k, k - 1, duration}));
        previous = point;
        // A row gets the °C value at the line's point, shown in display units with one decimal,
        // only when the point lies within that curve's own values; otherwise the cell stays empty.
        for (const TStatRowMapEntry &e : Result.StatRowMap)
            if (point >= 0 && point <= LastRealPoint(e.CurveIndex))
                SetStatCell(e.Row, qv::FormatFixedLocal(ToDisplayTemp(CurveValue(e.CurveIndex, point)), 1));
    }
}

void THVStatistics::FitStatColumns()
{
    TStatTable &g = Result.Grid;
    if (g.RowCount() <= 1 || g.Columns.isEmpty())
        return;
    for (int col = 0; col < g.ColCount(); ++col) {
        int width = g.ColWidth(col);
        // Row 0 is skipped because title widths were set when the columns were made.
        for (int row = 1; row < g.RowCount(); ++row)
            width = std::max(width, TextWidth(g.Cell(col, row)) + 5);
        g.SetColWidth(col, width);
    }
}

bool THVStatistics::IsPredictedCurve(int curve) const
{
    return curve >= 0 && curve < In.Curves.size() && In.Curves.at(curve).Tag < 0;
}

bool THVStatistics::GetCurveChannelNo(int curve, int &channelNo) const
{
    channelNo = -1;
    if (curve < 0 || curve >= In.Curves.size())
        return false;
    // channelNo is set even when the count check then rejects it.
    channelNo = std::abs(In.Curves.at(curve).Tag);
    return IsValidChannelCount(channelNo);
}

namespace {

template <class Def>
bool FindDef(const THVStatistics &s, const QVector<Def> &defs, int curve, Def &def)
{
    // Reset first, so every false return leaves a default object.
    def = Def();
    int no = -1;
    if (!s.ProjectLoaded() || defs.isEmpty() || !s.GetCurveChannelNo(curve, no))
        return false;
    for (const Def &d : defs)
        if (d.ID == no) {
            def = d;
            return true;
        }
    return false;
}

} // namespace

bool THVStatistics::FindROChannelDef(int curve, TROChannelDef &def) const
{
    return FindDef(*this, Project().ReflowOven.Channels, curve, def);
}

bool THVStatistics::FindWSChannelDef(int curve, TWSChannelDef &def) const
{
    return FindDef(*this, Project().WaveSolder.ChannelDefs, curve, def);
}

bool THVStatistics::FindLMChannelDef(int curve, TLMChannelDef &def) const
{
    return FindDef(*this, Project().Laminator.Channels, curve, def);
}

const QVector<float> &THVStatistics::CurveValues(int curve) const
{
    // A function-local static keeps the returned reference valid for an out-of-range curve.
    static const QVector<float> none;
    return curve >= 0 && curve < In.Curves.size() ? In.Curves.at(curve).Values : none;
}

int THVStatistics::LastRealPoint(int curve) const
{
    // An empty or unknown curve gives -1, so loops up to this point run zero times.
    return static_cast<int>(CurveValues(curve).size()) - 1;
}

float THVStatistics::CurveValue(int curve, int point) const
{
    const QVector<float> &v = CurveValues(curve);
    return point >= 0 && point < v.size() ? v[point] : 0.0f;
}

void THVStatistics::TrackMaxPWI(float value)
{
    // Keeps the signed value of largest magnitude: 50, -80, 70 leaves -80, and a tie keeps the
    // earlier value.
    if (std::fabs(value) > std::fabs(Result.MaxPWI))
        Result.MaxPWI = value;
}

void THVStatistics::TrackMaxPredictedPWI(float value)
{
    if (std::fabs(value) > std::fabs(Result.MaxPredictedPWI))
        Result.MaxPredictedPWI = value;
}
