#include "frame/hv_common_datafile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <system_error>
#include <thread>
#include <cmath>
#include <limits>
#include <vector>

#include "frame/hv_common_datafile_samples.h"
#include "frame/hv_common_rules.h"
#include "frame/hv_common_settings.h"
#include "frame/qvu_common.h"
#include "platform/qv_codepage.h"
#include "platform/qv_numtext.h"

namespace {

// ---------------------------------------------------------------- writing

// Header texts are one line: control characters become blanks.
QByteArray HeaderText(const QString &text)
{
    QString s = text;
    for (QChar &c : s)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return qv::ToAnsi(s);
}

// "%.1f" of a single: value * 10 is exact in a double, so rounding it
// (halves away from zero) gives the Pascal formatter's digits.
void AppendSample(std::string &out, float value)
{
    double tenths = std::round(static_cast<double>(value) * 10.0);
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

bool ParseRecordStart(QStringView text, qv::TDateTime &result);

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
    periodText = qv::FormatFixed(d.SamplePeriod, 2);
    double period = 0;
    if (!qv::TryParseDouble(periodText, period) || period <= 0)
        return false;
    qv::TDateTime start = 0;
    if (!std::isfinite(d.RecordStart) || !ParseRecordStart(RecordStartText(d.RecordStart), start))
        return false;
    for (const TChannelData &ch : d.Channels)
        for (float v : ch.Samples)
            if (!std::isfinite(v))
                return false;
    return true;
}

std::string BuildHeader(const TDevData &d, const QString &periodText)
{
    std::string line;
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

// ---------------------------------------------------------------- reading

struct TCursor {
    const char *p;
    const char *end;
    bool AtEnd() const { return p >= end; }
    bool AtLineEnd() const { return p >= end || *p == '\n' || *p == '\r'; }
    void SkipLineEnd()
    {
        if (p < end && *p == '\r')
            ++p;
        if (p < end && *p == '\n')
            ++p;
    }
    void SkipLine()
    {
        while (!AtLineEnd())
            ++p;
        SkipLineEnd();
    }
};

// One field at the cursor (quoted or bare), up to "," or the line end.
// Bare fields are returned as a range into the buffer; quoted ones through Tmp.
void NextField(TCursor &c, const char *&b, const char *&e, std::string &tmp)
{
    if (c.p < c.end && *c.p == '"') {
        tmp.clear();
        ++c.p;
        while (!c.AtLineEnd()) {
            if (*c.p == '"') {
                if (c.p + 1 < c.end && c.p[1] == '"') {
                    tmp.push_back('"');
                    c.p += 2;
                    continue;
                }
                ++c.p;
                break;
            }
            tmp.push_back(*c.p++);
        }
        while (!c.AtLineEnd() && *c.p != ',')
            tmp.push_back(*c.p++);
        b = tmp.data();
        e = tmp.data() + tmp.size();
        return;
    }
    b = c.p;
    while (!c.AtLineEnd() && *c.p != ',')
        ++c.p;
    e = c.p;
}

// After a field: true and past the "," when another field follows.
bool NextDelimiter(TCursor &c)
{
    if (c.p < c.end && *c.p == ',') {
        ++c.p;
        return true;
    }
    return false;
}

std::vector<QByteArray> SplitHeader(TCursor &c)
{
    std::vector<QByteArray> fields;
    std::string tmp;
    if (!c.AtLineEnd()) {
        do {
            const char *b, *e;
            NextField(c, b, e, tmp);
            fields.emplace_back(b, static_cast<qsizetype>(e - b));
        } while (NextDelimiter(c));
    }
    c.SkipLine();
    return fields;
}

bool ParseFloat(const char *b, const char *e, float &value)
{
    double d = 0;
    if (!qv::TryParseDouble(b, e, d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(d);
    return true;
}

// The general way through a channel line (quoted fields, any line end).
bool ParseQuotedLine(TCursor &c, float *samples, int32_t count)
{
    std::string tmp;
    int32_t i = 0;
    if (!c.AtLineEnd()) {
        do {
            if (i >= count)
                break;
            const char *b, *e;
            NextField(c, b, e, tmp);
            if (!ParseSampleField(b, e, b == tmp.data() ? e : c.end, samples[i++]))
                return false;
        } while (NextDelimiter(c));
    }
    c.SkipLine();
    return true;
}

bool ParseRecordStart(QStringView text, qv::TDateTime &result)
{
    result = 0;
    qsizetype blank = text.indexOf(QLatin1Char(' '));
    qv::TDateTime date = 0, time = 0;
    if (!qv::TryParseDate(blank < 0 ? text : text.left(blank), date))
        return false;
    if (blank >= 0 && !qv::TryParseTime(text.mid(blank + 1), time))
        return false;
    result = date >= 0 ? date + time : date - time;
    return true;
}

bool ReadHeader(TCursor &c, TDevData &d, int32_t &channels)
{
    std::vector<QByteArray> f = SplitHeader(c);
    if (f.size() < 5)
        return false;
    d.ProjectName = qv::FromAnsi(f[0]);
    int32_t n = 0;
    if (!qv::TryParseInt(f[1].constData(), f[1].constData() + f[1].size(), n) || n < 2)
        return false;
    d.SampleCount = n;
    if (!qv::TryParseInt(f[2].constData(), f[2].constData() + f[2].size(), channels)
        || !IsValidChannelCount(channels))
        return false;
    float period = 0;
    if (!ParseFloat(f[3].constData(), f[3].constData() + f[3].size(), period) || !(period > 0))
        return false;
    d.SamplePeriod = period;
    if (!ParseRecordStart(QString::fromLatin1(f[4]), d.RecordStart))
        return false;
    if (f.size() > 9) {
        d.CurveName = qv::FromAnsi(f[5]);
        d.Company = qv::FromAnsi(f[6]);
        d.Line = qv::FromAnsi(f[7]);
        d.Oven = qv::FromAnsi(f[8]);
        d.Operator = qv::FromAnsi(f[9]);
    }
    return true;
}

QString ReadRemark(TCursor &c)
{
    QString remark;
    while (!c.AtEnd()) {
        const char *b = c.p;
        while (!c.AtLineEnd())
            ++c.p;
        remark += qv::FromAnsi(QByteArray(b, static_cast<qsizetype>(c.p - b)));
        remark += QLatin1Char('\n');
        c.SkipLineEnd();
    }
    return remark;
}

// Where each channel line lies when lines end in LF or CR LF; false when the
// file has fewer such lines (it is then read line by line).
bool FindChannelLines(TCursor c, int32_t n, std::vector<TCursor> &lines, const char *&rest)
{
    lines.clear();
    lines.reserve(n);
    for (int32_t i = 0; i < n; ++i) {
        if (c.AtEnd())
            return false;
        auto nl = static_cast<const char *>(std::memchr(c.p, '\n', static_cast<size_t>(c.end - c.p)));
        const char *lineEnd = nl ? nl : c.end;
        const char *textEnd = lineEnd > c.p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        lines.push_back({c.p, textEnd});
        c.p = nl ? nl + 1 : c.end;
    }
    rest = c.p;
    return true;
}

enum TLineResult : char { lrOk, lrBad, lrLoneCR };

// One channel line, its text [B, E) without the line end.
TLineResult ParseChannel(const char *b, const char *e, const char *bufEnd, int32_t index, TDevData &d)
{
    TChannelData &ch = d.Channels[index];
    ch.ChannelId = static_cast<int16_t>(index + 1);
    ch.Samples.fill(0.0f, d.SampleCount);
    switch (ParseSampleLine(b, e, bufEnd, ch.Samples.data(), d.SampleCount)) {
    case TSampleLine::Ok: return lrOk;
    case TSampleLine::Bad: return lrBad;
    case TSampleLine::LoneCR: return lrLoneCR;
    case TSampleLine::Quoted: break;
    }
    if (std::memchr(b, '\r', static_cast<size_t>(e - b)))
        return lrLoneCR;
    TCursor c{b, e};
    return ParseQuotedLine(c, ch.Samples.data(), d.SampleCount) ? lrOk : lrBad;
}

// Channel lines are independent: large files are read by several threads.
bool ParseChannelsParallel(const std::vector<TCursor> &lines, const char *bufEnd, TDevData &d,
                           bool &loneCR)
{
    const int32_t n = static_cast<int32_t>(lines.size());
    std::vector<TLineResult> results(n, lrOk);
    std::atomic<int32_t> next{0};
    auto work = [&] {
        for (int32_t i; (i = next.fetch_add(1)) < n;)
            results[i] = ParseChannel(lines[i].p, lines[i].end, bufEnd, i, d);
    };
    const qint64 bytes = lines.back().end - lines.front().p;
    int threads = bytes < (1 << 20) ? 1 : std::min<int>(n, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work);
    } catch (const std::system_error &) {
        // Fewer helpers: the calling thread takes the rest.
    }
    work();
    for (std::thread &t : pool)
        t.join();
    // A lone CR moves every later line: the in-order reading decides then.
    loneCR = std::find(results.begin(), results.end(), lrLoneCR) != results.end();
    return loneCR || std::find(results.begin(), results.end(), lrBad) == results.end();
}

bool ParseChannelsInOrder(TCursor &c, int32_t channels, TDevData &d)
{
    for (int32_t i = 0; i < channels; ++i) {
        if (c.AtEnd())
            return false;   // fewer lines than channels
        const char *b = c.p;
        while (!c.AtLineEnd())
            ++c.p;
        if (ParseChannel(b, c.p, c.end, i, d) != lrOk)
            return false;
        c.SkipLineEnd();
    }
    return true;
}

bool ReadBody(const char *data, qint64 size, TDevData &d)
{
    TCursor c{data, data + size};
    if (c.AtEnd())
        return false;
    int32_t channels = 0;
    if (!ReadHeader(c, d, channels))
        return false;
    // The header decides the allocation: bound it before trusting it.
    if (qint64(channels) * d.SampleCount > kMaxCurveDataValues)
        return false;
    d.Channels.resize(channels);
    std::vector<TCursor> lines;
    const char *rest = nullptr;
    bool loneCR = false;
    if (FindChannelLines(c, channels, lines, rest)) {
        if (!ParseChannelsParallel(lines, c.end, d, loneCR))
            return false;
        if (!loneCR)
            c.p = rest;
    }
    if ((lines.size() < size_t(channels) || loneCR) && !ParseChannelsInOrder(c, channels, d))
        return false;
    d.Remark = ReadRemark(c);
    return true;
}

} // namespace

void AppendCommaField(std::string &line, const QByteArray &field)
{
    if (!line.empty())
        line.push_back(',');
    bool quote = false;
    for (char ch : field) {
        unsigned char u = static_cast<unsigned char>(ch);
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

bool IsSafeFileName(const QString &name)
{
    if (!IsValidFileName(name) || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString MakeCurveDataFileName(const QString &projectName, qv::TDateTime recordStart)
{
    if (!IsSafeFileName(projectName))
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
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size()))
        return false;
    return f.commit();
}

bool LoadCurveDataFile(const QString &fileName, TDevData &devData)
{
    devData = TDevData();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    if (size <= 0)
        return false;
    if (const uchar *mapped = f.map(0, size)) {
        bool ok = ReadBody(reinterpret_cast<const char *>(mapped), size, devData);
        f.unmap(const_cast<uchar *>(mapped));
        return ok;
    }
    QByteArray bytes = f.readAll();
    return ReadBody(bytes.constData(), bytes.size(), devData);
}

bool DeleteFilePair(const QString &fileName, const QString &secondFileName)
{
    if (!QFileInfo::exists(fileName) || !QFile::remove(fileName))
        return false;
    if (secondFileName.isEmpty() || !QFileInfo::exists(secondFileName))
        return true;
    return QFile::remove(secondFileName);
}
