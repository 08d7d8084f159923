#pragma once
// What the analysis window writes out, as bytes and values: the two CSV
// exports, the name a "save as" writes to, and the colour of every
// statistics cell that the report prints. No window needed.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <functional>

#include "analysis/hv_statistics.h"
#include "frame/hv_common_devdata.h"

// The separators of the user's locale that the curve export writes.
struct TCsvSeparators {
    QChar DecimalPoint = QLatin1Char('.');
    QString TimeSeparator = QStringLiteral(":");
};
// Those of QLocale::system().
TCsvSeparators SystemCsvSeparators();

// One line per recorded sample (the whole recording, not only the valid
// range): date "yyyy-mm-dd", time "hh:mm:ss" with the locale's time
// separator, then each channel's sample in the display unit as "%.1f" with
// the locale's decimal separator. Comma-text quoting, CR LF line ends.
QByteArray CurveDataCsv(const TDevData &data, int32_t tempUnit, const TCsvSeparators &separators);

// One line per grid row, each field converted to code page 936 before it is
// quoted (a two-line title stays one field with its line break inside).
QByteArray StatDataCsv(const QVector<QStringList> &rows);

// The curve data file "save as" writes: the chosen name, with ".hvsd"
// appended when it does not end in it (letter case ignored), so the process
// file written beside it (".hvsp") can never be the same file.
QString SaveAsDataFileName(const QString &chosen);

// Font colour of every statistics cell, [column][row]: 0, or 255 for a
// flagged cell while the reference row is shown; column 0 of each data row
// in the colour of the row's curve (curveColor of its curve index).
QVector<QVector<int32_t>> BuildCellMarks(int colCount, int rowCount, const QVector<TStatCellMark> &flagged,
                                         bool showRefValue, const QVector<TStatRowMapEntry> &rowMap,
                                         const std::function<int32_t(int curveIndex)> &curveColor);
