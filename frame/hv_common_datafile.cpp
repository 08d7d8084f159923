/*
 * Writes the curve data file. The record is first checked against the reader's limits. A header of
 * comma fields comes next, then one line per channel of one-decimal samples, then any remark
 * lines, all with CR LF ends. The finished text is saved in one call. Builds the file's name from
 * the data path, the process name and a stamp, and deletes a file together with its companion.
 */
#include "frame/hv_common_datafile.h"

#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>

#include "frame/hv_common_datafile_samples.h"
#include "frame/hv_common_rules.h"
#include "frame/hv_common_settings.h"
#include "frame/qvu_common.h"
#include "platform/qv_codepage.h"
#include "platform/qv_savefile.h"
#include "platform/qv_numtext.h"

namespace {

// Header texts are one line: control characters become blanks.
QByteArray HeaderText(const QString &text)
{
    QString s = text;
    // Control characters become blanks so a text field cannot break the header line; the text is
    // then converted to the ANSI code page.
    for (QChar &c : s)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return qv::ToAnsi(s);
}

// "%.1f" of a single: value * 10 is exact in a double, so rounding it
// (halves away from zero) gives the Pascal formatter's digits.
void AppendSample(std::string &out, float value)
{
    // 2.35f is 2.3499999... in a double, so its tenths round to 23 and give "2.3"; -0.04 rounds to
    // 0 and gives "0.0" without a minus sign, while -0.06 gives "-0.1".
    double tenths = std::round(static_cast<double>(value) * 10.0);
    // Magnitudes whose tenths reach 1e15 go through the general formatter instead.
    if (std::fabs(tenths) >= 1e15) {
        qv::AppendFixed(out, value, 1);
        return;
    }
    long long n = static_cast<long long>(tenths);
    if (n < 0) {
        out.push_back('-');
        n = -n;
    }
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, n / 10);
    out.append(buf, res.ptr);
    out.push_back('.');
    out.push_back(static_cast<char>('0' + n % 10));
}

QString RecordStartText(qv::TDateTime t)
{
    return qv::FormatDate(t) + QLatin1Char(' ') + qv::FormatTime(t);
}

// A record the reader would refuse is not written.
bool IsWritable(const TDevData &d, QString &periodText)
{
    const qint64 channels = d.Channels.size();
    if (d.SampleCount < 2 || channels < kMinChannelCount || channels > kMaxChannelCount)
        return false;
    if (channels * d.SampleCount > kMaxCurveDataValues)
        return false;
    if (!std::isfinite(d.SamplePeriod))
        return false;
    // The period is checked as it will be written: 0.004 formats as "0.00", which parses to 0 and
    // is refused.
    periodText = qv::FormatFixed(d.SamplePeriod, 2);
    double period = 0;
    if (!qv::TryParseDouble(periodText, period) || period <= 0)
        return false;
    qv::TDateTime start = 0;
    // The start must parse back from the date and time text the header holds.
    if (!std::isfinite(d.RecordStart) || !ParseRecordStart(RecordStartText(d.RecordStart), start))
        return false;
    // One non-finite sample refuses the whole record.
    for (const TChannelData &ch : d.Channels)
        for (float v : ch.Samples)
            if (!std::isfinite(v))
                return false;
    return true;
}

std::string BuildHeader(const TDevData &d, const QString &periodText)
{
    std::string line;
    // The order is fixed: the reader needs the first five fields and takes the five texts only
    // when there are more than nine fields.
    AppendCommaField(line, HeaderText(d.ProjectName));
    AppendCommaField(line, QByteArray::number(d.SampleCount));
    AppendCommaField(line, QByteArray::number(static_cast<qlonglong>(d.Channels.size())));
    AppendCommaField(line, periodText.toLatin1());
    AppendCommaField(line, RecordStartText(d.RecordStart).toLatin1());
    AppendCommaField(line, HeaderText(d.CurveName));
    AppendCommaField(line, HeaderText(d.Company));
    AppendCommaField(line, HeaderText(d.Line));
    AppendCommaField(line, HeaderText(d.Oven));
    AppendCommaField(line, HeaderText(d.Operator));
    return line;
}

void AppendRemark(std::string &out, const QString &remark)
{
    if (remark.isEmpty())
        return;
    QString text = remark;
    // CR LF and lone CR become LF; a final line end adds no empty line, so "a\r\nb\n" is written
    // as "a\r\nb\r\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (const QString &line : lines) {
        QByteArray bytes = qv::ToAnsi(line);
        out.append(bytes.constData(), bytes.size());
        out += "\r\n";
    }
}

} // namespace

void AppendCommaField(std::string &line, const QByteArray &field)
{
    // Each field but the first gets a comma before it.
    if (!line.empty())
        line.push_back(',');
    bool quote = false;
    for (char ch : field) {
        unsigned char u = static_cast<unsigned char>(ch);
        // A single blank forces quotes: `he said "hi"` becomes `"he said ""hi"""`; an empty field
        // is written as nothing.
        if (u <= ' ' || ch == '"' || ch == ',') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        line.append(field.constData(), field.size());
        return;
    }
    line.push_back('"');
    for (char ch : field) {
        if (ch == '"')
            line.push_back('"');
        line.push_back(ch);
    }
    line.push_back('"');
}

QString MakeCurveDataFileName(const QString &projectName, qv::TDateTime recordStart)
{
    if (!IsValidFileName(projectName))
        return {};
    return QStringLiteral("%1%2 %3%4")
        .arg(DataPath, projectName, qv::FormatFileStamp(recordStart), QStringLiteral(".hvsd"));
}

bool SaveCurveDataFile(const QString &fileName, const TDevData &devData)
{
    QString periodText;
    if (fileName.isEmpty() || !IsWritable(devData, periodText))
        return false;
    std::string out = BuildHeader(devData, periodText);
    out += "\r\n";
    // Space is reserved for about seven bytes per sample.
    out.reserve(out.size() + size_t(devData.Channels.size()) * size_t(devData.SampleCount) * 7);
    for (const TChannelData &ch : devData.Channels) {
        for (qsizetype i = 0; i < ch.Samples.size(); ++i) {
            if (i > 0)
                out.push_back(',');
            AppendSample(out, ch.Samples[i]);
        }
        out += "\r\n";
    }
    AppendRemark(out, devData.Remark);
    return qv::SaveBytesComplete(fileName, out.data(), static_cast<qint64>(out.size()));
}

bool DeleteFilePair(const QString &fileName, const QString &secondFileName)
{
    if (!QFileInfo::exists(fileName) || !QFile::remove(fileName))
        return false;
    // A second file that is not named or not present counts as success.
    if (secondFileName.isEmpty() || !QFileInfo::exists(secondFileName))
        return true;
    return QFile::remove(secondFileName);
}
