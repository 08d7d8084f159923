#pragma once
// What the calculators share: a value judged against its limits by the
// process-window index, its cell with the index, the bookkeeping behind the
// PWI captions, cell and title texts, and the spread of the peaks.
#include <QString>

#include "analysis/hv_statistics.h"

struct TJudgement {
    float Value = 0;
    float PWI = 0;            // percent; 0 when the upper limit is not above the lower
    bool OutOfLimit = false;  // outside [lower, upper], limits included
};

TJudgement Judge(float value, float lower, float upper);

// A judged cell at (col, row) for curve: the text, followed by "(PWI%)"
// while the PWI shows; the index counts for the measured or the predicted
// caption by the curve, and an out-of-limit cell is flagged. Nothing
// happens for a cell outside the grid.
void SetJudgedCell(THVStatistics &s, int col, int row, int curve, const QString &text, const TJudgement &j);
// A cell without index or limits.
void SetPlainCell(THVStatistics &s, int col, int row, const QString &text);

// A temperature difference or slope in display-unit degrees: x 9/5 for °F.
float ToDisplayTempDiff(float celsius);
// "%.nf" with the system's decimal separator.
QString FixedText(float value, int decimals);
// "%.1f-%.1f%s" of limits in the display unit and the unit's name.
QString TempRangeText(float lowerCelsius, float upperCelsius);
QString TimeRangeText(float lowerSeconds, float upperSeconds);
QString LengthRangeText(float lowerMm, float upperMm);
// An item name and its second title line.
QString StatTitle(const QString &item, const QString &second);

// The highest and lowest peak of a group of rows and where they are.
struct TPeakExtremes {
    int Count = 0;
    float High = 0, Low = 0;
    int HighRow = -1, LowRow = -1;
    void Add(float peak, int row);
    // The row's cell of the peak-difference column: the spread on the
    // highest row, the low mark on the lowest; false on every other row.
    bool DiffCell(int row, QString &text) const;
};
