/*
 * Turns analysis data into export bytes and values. CurveDataCsv walks every sample of the
 * recording and builds a date field, a time field and one field per channel. StatDataCsv passes
 * each grid cell through qv::ToAnsi. Both feed their rows to AppendCsvLine, which quotes the
 * fields and ends each line. SystemCsvSeparators reads the locale's decimal point and time
 * separator, and the caller hands them to CurveDataCsv. SaveAsDataFileName and BuildCellMarks
 * stand alone and share no state.
 */
#include "analysis/hv_analysisexport.h"

#include <QLocale>
#include <QRegularExpression>

#include <string>

#include "analysis/hv_analysisset.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_common_units.h"
#include "platform/qv_codepage.h"
#include "platform/qv_datetime.h"
#include "platform/qv_numtext.h"

namespace {

// What stands between the hours and the minutes of a time format.
QString TimeSeparatorOf(const QString &format)
{
    // A format with no hour field at all falls back to ":".
    const qsizetype h = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    if (h < 0)
        return QStringLiteral(":");
    qsizetype i = h;
    // Skips the whole hour run, so for "HH.mm" the index stops at the '.'.
    while (i < format.size() && (format[i] == u'h' || format[i] == u'H'))
        ++i;
    QString sep;
    // Collects everything up to the first 'm' and drops quote marks, so "H'h'mm" gives "h" and
    // "HH:mm:ss" gives ":".
    for (; i < format.size() && format[i] != u'm'; ++i)
        if (format[i] != u'\'')
            sep += format[i];
    // Empty when the minutes follow the hours directly, as in "HHmm"; the export then keeps ":".
    return sep.isEmpty() ? QStringLiteral(":") : sep;
}

// Joins fields by the comma-text rule; an empty first field keeps its comma.
void AppendCsvLine(std::string &out, const QVector<QByteArray> &fields)
{
    // One buffer is reused for every field, so each line allocates only as its fields grow.
    std::string field;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        field.clear();
        // AppendCommaField applies the comma-text quoting to one field at a time.
        AppendCommaField(field, fields[i]);
        out += field;
    }
    // Every line ends in CR LF, the last one included.
    out += "\r\n";
}

} // namespace

TCsvSeparators SystemCsvSeparators()
{
    const QLocale locale = QLocale::system();
    TCsvSeparators s;
    const QString point = locale.decimalPoint();
    // Only the first QChar of the locale's decimal point is kept; an empty one gives '.'.
    s.DecimalPoint = point.isEmpty() ? QLatin1Char('.') : point[0];
    // Taken from the long time format, which carries the full hour, minute and second fields.
    s.TimeSeparator = TimeSeparatorOf(locale.timeFormat(QLocale::LongFormat));
    return s;
}

QByteArray CurveDataCsv(const TDevData &data, int32_t tempUnit, const TCsvSeparators &separators)
{
    std::string out;
    const QByteArray timeSep = separators.TimeSeparator.toUtf8();
    // QChar::toLatin1 gives 0 for a character outside Latin-1, and the check below then leaves the
    // '.' in place.
    const char point = separators.DecimalPoint.toLatin1();
    // Sized once: the date, the time, then one field per channel in file order.
    QVector<QByteArray> fields(2 + data.Channels.size());
    std::string number;
    // Runs over SampleCount, the whole recording, not the valid range.
    for (qint64 i = 0; i < data.SampleCount; ++i) {
        // Each time is computed from RecordStart and the index rather than summed, so rounding
        // does not drift over long recordings.
        const qv::TDateTime when = ClockTimeAfter(data.RecordStart, data.SamplePeriod, i);
        fields[0] = qv::FormatDate(when).toLatin1();
        fields[1] = qv::FormatTime(when).toLatin1().replace(':', timeSep);
        for (qsizetype c = 0; c < data.Channels.size(); ++c) {
            const QVector<float> &samples = data.Channels[c].Samples;
            // A channel with fewer samples than SampleCount writes 0 for the missing rows.
            const float v = i < samples.size() ? samples[i] : 0.0f;
            number.clear();
            qv::AppendFixed(number, ToDisplayTemp(v, tempUnit), 1);
            fields[2 + c] = QByteArray::fromStdString(number);
            // With a ',' locale, "23.4" becomes "23,4".
            if (point != '.' && point != 0)
                fields[2 + c].replace('.', point);
        }
        AppendCsvLine(out, fields);
    }
    return QByteArray::fromStdString(out);
}

QByteArray StatDataCsv(const QVector<QStringList> &rows)
{
    std::string out;
    QVector<QByteArray> fields;
    // Each row becomes one line, and rows may hold different numbers of fields.
    for (const QStringList &row : rows) {
        fields.clear();
        for (const QString &text : row)
            fields << qv::ToAnsi(text);
        AppendCsvLine(out, fields);
    }
    return QByteArray::fromStdString(out);
}

QString SaveAsDataFileName(const QString &chosen)
{
    static const QString ext = QStringLiteral(".hvsd");
    // The length check sends a bare ".hvsd" through to become ".hvsd.hvsd". "curve.HVSD" is kept
    // as it stands, and "curve.dat" becomes "curve.dat.hvsd".
    if (chosen.endsWith(ext, Qt::CaseInsensitive) && chosen.size() > ext.size())
        return chosen;
    return chosen + ext;
}

QVector<QVector<int32_t>> BuildCellMarks(int colCount, int rowCount, const QVector<TStatCellMark> &flagged,
                                         bool showRefValue, const QVector<TStatRowMapEntry> &rowMap,
                                         const std::function<int32_t(int curveIndex)> &curveColor)
{
    // Negative counts clamp to 0, which gives an empty grid.
    colCount = std::max(0, colCount);
    rowCount = std::max(0, rowCount);
    QVector<QVector<int32_t>> marks(colCount, QVector<int32_t>(rowCount, 0));
    // Flagged cells outside the grid are ignored.
    if (showRefValue)
        for (const TStatCellMark &m : flagged)
            if (m.Col >= 0 && m.Col < colCount && m.Row >= 0 && m.Row < rowCount)
                marks[m.Col][m.Row] = 255;
    // Row 0 is never coloured, because of the Row >= 1 test. A curve colour overwrites a 255 mark
    // in column 0, and an empty curveColor skips this step entirely.
    if (colCount > 1 && rowCount > 1)
        for (const TStatRowMapEntry &e : rowMap)
            if (e.Row >= 1 && e.Row < rowCount && curveColor)
                marks[0][e.Row] = curveColor(e.CurveIndex);
    return marks;
}
