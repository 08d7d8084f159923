/*
 * Shared helpers for the statistics calculators. Judge turns a value and its limits into a PWI and
 * an out-of-limit flag. SetJudgedCell writes that judgement into the result grid and feeds either
 * the measured or the predicted PWI bookkeeping. The text helpers turn °C, seconds and millimetres
 * into display-unit cell and title texts. TPeakExtremes collects peaks row by row through Add, and
 * only after every row of a group has been added can DiffCell place the peak-difference cells.
 */
#include "analysis/hv_statistics_judge.h"

#include "analysis/hv_dataanalysis_res.h"
#include "analysis/hv_statistics_res.h"
#include "frame/hv_common_rules.h"
#include "frame/hv_common_units.h"
#include "platform/qv_format.h"
#include "platform/qv_numtext.h"

namespace {

bool InGrid(const TStatTable &g, int col, int row)
{
    // Index 0 of either axis is never written, and the upper bounds keep SetCell inside the grid's
    // current size.
    return col >= 1 && col < g.ColCount() && row >= 1 && row < g.RowCount();
}

} // namespace

TJudgement Judge(float value, float lower, float upper)
{
    return {value, LimitDeviation(true, value, lower, upper), !IsFloatInRange(value, lower, upper, true)};
}

void SetJudgedCell(THVStatistics &s, int col, int row, int curve, const QString &text, const TJudgement &j)
{
    TStatResult &r = s.Result;
    if (!InGrid(r.Grid, col, row))
        return;
    r.Grid.SetCell(col, row, r.ShowPWI ? qv::Format(hv_dataanalysis_res::fmt_pwicell, {text, j.PWI}) : text);
    if (s.IsPredictedCurve(curve)) {
        s.TrackMaxPredictedPWI(j.PWI);
        r.PredictedPWIJudged = true;
        r.PredictedPWIFlagged = r.PredictedPWIFlagged || j.OutOfLimit;
    } else {
        s.TrackMaxPWI(j.PWI);
        r.PWIJudged = true;
        r.PWIFlagged = r.PWIFlagged || j.OutOfLimit;
    }
    s.FlagStatCell(j.OutOfLimit, col, row);
}

void SetPlainCell(THVStatistics &s, int col, int row, const QString &text)
{
    if (InGrid(s.Result.Grid, col, row))
        s.Result.Grid.SetCell(col, row, text);
}

float ToDisplayTempDiff(float celsius)
{
    // Only the factor applies, with no 32-degree offset as an absolute temperature needs, so a
    // difference of 10 °C becomes 18 in the scaled branch.
    return CurrentDisplayUnits().TEMPUNIT == 1 ? static_cast<float>(static_cast<double>(celsius) * 9 / 5) : celsius;
}

QString FixedText(float value, int decimals) { return qv::FormatFixedLocal(value, decimals); }

namespace {

QString RangeText(float lower, float upper, const QString &unit)
{
    return qv::Format(hv_dataanalysis_res::fmt_rangeunit, {lower, upper, unit});
}

} // namespace

QString TempRangeText(float lowerCelsius, float upperCelsius)
{
    return RangeText(ToDisplayTemp(lowerCelsius), ToDisplayTemp(upperCelsius), TempUnitName());
}

QString TimeRangeText(float lowerSeconds, float upperSeconds)
{
    return RangeText(ToDisplayTime(lowerSeconds), ToDisplayTime(upperSeconds), TimeUnitName());
}

QString LengthRangeText(float lowerMm, float upperMm)
{
    return RangeText(ToDisplayLength(lowerMm), ToDisplayLength(upperMm), LengthUnitName());
}

QString StatTitle(const QString &item, const QString &second) { return item + QLatin1Char('\r') + second; }

void TPeakExtremes::Add(float peak, int row)
{
    // Count == 0 makes the first peak both High and Low. Ties keep the earlier row, because only a
    // strictly larger or smaller peak replaces it.
    if (Count == 0 || peak > High) {
        High = peak;
        HighRow = row;
    }
    if (Count == 0 || peak < Low) {
        Low = peak;
        LowRow = row;
    }
    ++Count;
}

bool TPeakExtremes::DiffCell(int row, QString &text) const
{
    // HighRow is tested first. When all peaks are equal, HighRow and LowRow are the same first
    // row, and that row gets the spread, 0, rather than the low mark.
    if (row == HighRow)
        text = qv::Format(hv_dataanalysis_res::fmt_peakdiff, {ToDisplayTemp(High) - ToDisplayTemp(Low)});
    else if (row == LowRow)
        text = hv_dataanalysis_res::cell_peaklow;
    else
        return false;
    return true;
}
