#include "frame/hv_common_datafile.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "frame/hv_common_datafile_samples.h"
#include "frame/hv_common_rules.h"
#include "platform/qv_codepage.h"
#include "platform/qv_numtext.h"
#include "platform/qv_readfile.h"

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

namespace {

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

// Channel lines found by the calling thread and parsed by workers as soon as
// each is known; lines end in LF or CR LF here (lone CR: see ReadBody).
struct TLineQueue {
    std::vector<TCursor> lines;
    std::atomic<int32_t> found{0};
    std::atomic<bool> finished{false};
    const char *rest = nullptr;

    // The calling thread's part: publish each line as memchr finds it.
    void Find(TCursor c, int32_t n)
    {
        for (int32_t i = 0; i < n && !c.AtEnd(); ++i) {
            auto nl = static_cast<const char *>(std::memchr(c.p, '\n', static_cast<size_t>(c.end - c.p)));
            const char *lineEnd = nl ? nl : c.end;
            const char *textEnd = lineEnd > c.p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
            lines[i] = {c.p, textEnd};
            c.p = nl ? nl + 1 : c.end;
            found.store(i + 1, std::memory_order_release);
        }
        rest = c.p;
        finished.store(true, std::memory_order_release);
    }
    // A worker's wait for line I; false when the file has no such line.
    bool WaitFor(int32_t i) const
    {
        while (found.load(std::memory_order_acquire) <= i) {
            if (finished.load(std::memory_order_acquire))
                return found.load(std::memory_order_acquire) > i;
            std::this_thread::yield();
        }
        return true;
    }
};

enum TLineResult : char { lrOk, lrBad, lrLoneCR };

// One channel line, its text [B, E) without the line end.
TLineResult ParseChannel(const char *b, const char *e, const char *bufEnd, int32_t index,
                         int32_t sampleCount, TChannelData &ch)
{
    ch.ChannelId = static_cast<int16_t>(index + 1);
    ch.Samples.fill(0.0f, sampleCount);
    switch (ParseSampleLine(b, e, bufEnd, ch.Samples.data(), sampleCount)) {
    case TSampleLine::Ok: return lrOk;
    case TSampleLine::Bad: return lrBad;
    case TSampleLine::LoneCR: return lrLoneCR;
    case TSampleLine::Quoted: break;
    }
    if (std::memchr(b, '\r', static_cast<size_t>(e - b)))
        return lrLoneCR;
    TCursor c{b, e};
    return ParseQuotedLine(c, ch.Samples.data(), sampleCount) ? lrOk : lrBad;
}

int WorkerCount(const TCursor &c, int32_t channels)
{
    if (c.end - c.p < (1 << 20))
        return 1;
    return std::min<int>(channels, std::min(8u, std::thread::hardware_concurrency()));
}

// Channel lines are independent: large files are read by several threads.
// True when every line was found and read; Retry asks for the in-order
// reading (fewer LF lines than channels, or a lone CR moved the lines).
bool ParseChannelsParallel(TCursor &c, int32_t n, TDevData &d, bool &retry)
{
    TLineQueue queue;
    std::vector<TLineResult> results(n, lrBad);
    std::atomic<int32_t> next{0};
    TChannelData *channels = d.Channels.data();   // workers touch no container
    const int32_t sampleCount = d.SampleCount;
    const char *bufEnd = c.end;
    auto work = [&] {
        for (int32_t i; (i = next.fetch_add(1)) < n && queue.WaitFor(i);)
            results[i] = ParseChannel(queue.lines[i].p, queue.lines[i].end, bufEnd, i, sampleCount, channels[i]);
    };
    const int threads = WorkerCount(c, n);
    queue.lines.resize(n);   // before any worker runs: never reallocated after
    std::vector<std::thread> pool;
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work);
    } catch (const std::system_error &) {
        // Fewer workers: the calling thread takes the rest.
    }
    queue.Find(c, n);
    work();
    for (std::thread &t : pool)
        t.join();
    retry = queue.found.load() < n
            || std::find(results.begin(), results.end(), lrLoneCR) != results.end();
    if (retry)
        return false;
    c.p = queue.rest;
    return std::find(results.begin(), results.end(), lrBad) == results.end();
}

bool ParseChannelsInOrder(TCursor &c, int32_t channels, TDevData &d)
{
    for (int32_t i = 0; i < channels; ++i) {
        if (c.AtEnd())
            return false;   // fewer lines than channels
        const char *b = c.p;
        while (!c.AtLineEnd())
            ++c.p;
        if (ParseChannel(b, c.p, c.end, i, d.SampleCount, d.Channels[i]) != lrOk)
            return false;
        c.SkipLineEnd();
    }
    return true;
}

bool ReadBody(const char *data, qint64 size, TDevData &d, TCurveDataReading how)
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
    bool retry = how == TCurveDataReading::InOrder;
    if ((retry || !ParseChannelsParallel(c, channels, d, retry))
        && (!retry || !ParseChannelsInOrder(c, channels, d)))
        return false;
    d.Remark = ReadRemark(c);
    return true;
}

} // namespace

bool ReadCurveDataBytes(const char *data, qint64 size, TDevData &devData, TCurveDataReading how)
{
    devData = TDevData();
    return size > 0 && ReadBody(data, size, devData, how);
}

bool LoadCurveDataFile(const QString &fileName, TDevData &devData)
{
    devData = TDevData();
    QFile f;
    if (!qv::OpenRegularFile(fileName, f))
        return false;
    const qint64 size = f.size();
    if (size <= 0 || size > kMaxCurveDataFileSize)
        return false;
    if (const uchar *mapped = f.map(0, size)) {
        bool ok = ReadCurveDataBytes(reinterpret_cast<const char *>(mapped), size, devData);
        f.unmap(const_cast<uchar *>(mapped));
        return ok;
    }
    QByteArray bytes = f.read(size);
    return ReadCurveDataBytes(bytes.constData(), bytes.size(), devData);
}
