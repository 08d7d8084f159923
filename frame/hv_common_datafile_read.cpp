#include "frame/hv_common_datafile.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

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

// The file's bytes, read in chunks by every thread of the reading at once
// (one thread copies too slowly to keep up with the parsing), into a buffer
// of the size the file had when it was opened. The calling thread follows
// the chunks in file order: [data, End()) is in and never changes again.
class TBytes {
public:
    // Bytes that are all in already.
    TBytes(const char *bytes, qint64 byteCount) : data(bytes), size(byteCount), have_(byteCount) {}
    // Bytes still to be read from the descriptor into Buffer.
    TBytes(int fd, char *buffer, qint64 byteCount)
        : data(buffer), size(byteCount), fd_(fd), buffer_(buffer),
          chunks_(static_cast<int32_t>((byteCount + kChunk - 1) / kChunk)),
          in_(new std::atomic<bool>[static_cast<size_t>(chunks_)]())
    {
    }

    const char *const data;
    const qint64 size;

    const char *End() const { return data + have_; }
    // A read error, or a file that ended before its size.
    bool Failed() const { return failed_.load(std::memory_order_acquire); }
    // The calling thread's part: End() moves on by at least one chunk;
    // false when everything is in or the reading failed.
    bool More()
    {
        if (prefix_ >= chunks_)
            return false;
        while (!in_[prefix_].load(std::memory_order_acquire)) {
            if (Failed() || (!ReadOne() && Failed()))
                return false;
            if (next_.load(std::memory_order_relaxed) >= chunks_)
                std::this_thread::yield();   // another thread reads it
        }
        while (prefix_ < chunks_ && in_[prefix_].load(std::memory_order_acquire))
            ++prefix_;
        have_ = std::min(size, qint64(prefix_) * kChunk);
        return true;
    }
    // True when every byte is in.
    bool All()
    {
        while (More()) {
        }
        return have_ == size;
    }
    // Up to the first LF (the header line), or everything.
    bool FirstLine()
    {
        qint64 searched = 0;
        while (!std::memchr(data + searched, '\n', static_cast<size_t>(have_ - searched))) {
            searched = have_;
            if (!More())
                return have_ == size;
        }
        return true;
    }
    // Any thread: reads chunks nobody has taken yet.
    void ReadAhead()
    {
        while (ReadOne()) {
        }
    }

private:
    static constexpr qint64 kChunk = qint64(1) << 18;

    // Takes the next chunk and reads it; false when none is left.
    bool ReadOne()
    {
        if (Failed() || next_.load(std::memory_order_relaxed) >= chunks_)
            return false;
        const int32_t k = next_.fetch_add(1, std::memory_order_relaxed);
        if (k >= chunks_)
            return false;
        const qint64 from = qint64(k) * kChunk, count = std::min(kChunk, size - from);
        for (qint64 done = 0; done < count;) {
            const ssize_t n = ::pread(fd_, buffer_ + from + done, static_cast<size_t>(count - done),
                                      static_cast<off_t>(from + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failed_.store(true, std::memory_order_release);
                return false;
            }
            done += n;
        }
        in_[k].store(true, std::memory_order_release);
        return true;
    }

    qint64 have_ = 0;
    int fd_ = -1;
    char *buffer_ = nullptr;
    int32_t chunks_ = 0;
    int32_t prefix_ = 0;   // chunks in, in order from the first
    std::unique_ptr<std::atomic<bool>[]> in_;
    std::atomic<int32_t> next_{0};
    std::atomic<bool> failed_{false};
};

struct TLine {
    const char *p;
    const char *end;      // the text, without its line end
    const char *bufEnd;   // how far the bytes were in when the line was found
};

// Channel lines found by the calling thread and parsed by workers as soon as
// each is known; lines end in LF or CR LF here (lone CR: see ReadBody).
struct TLineQueue {
    std::vector<TLine> lines;
    std::atomic<int32_t> found{0};
    std::atomic<bool> finished{false};
    const char *rest = nullptr;

    // The calling thread's part: read on and publish each line as memchr
    // finds it; the rest of the file is read in before the end is told.
    void Find(const char *p, int32_t n, TBytes &bytes)
    {
        const char *searched = p;
        for (int32_t i = 0; i < n;) {
            const char *have = bytes.End();
            auto nl = static_cast<const char *>(std::memchr(searched, '\n', static_cast<size_t>(have - searched)));
            if (!nl) {
                if (bytes.More()) {
                    searched = have;
                    continue;
                }
                if (bytes.Failed() || p == have)
                    break;
            }
            const char *lineEnd = nl ? nl : have;
            const char *textEnd = lineEnd > p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
            lines[i] = {p, textEnd, have};
            p = nl ? nl + 1 : have;
            searched = p;
            found.store(++i, std::memory_order_release);
        }
        bytes.All();
        rest = p;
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

int WorkerCount(qint64 bytes, int32_t channels)
{
    if (bytes < (1 << 20))
        return 1;
    return std::min<int>(channels, std::min(8u, std::thread::hardware_concurrency()));
}

// Channel lines are independent: large files are read by several threads.
// True when every line was found and read; Retry asks for the in-order
// reading (fewer LF lines than channels, or a lone CR moved the lines).
// Every byte of the file is in when it returns, unless the read failed.
bool ParseChannelsParallel(TCursor &c, TBytes &bytes, int32_t n, TDevData &d, bool &retry)
{
    TLineQueue queue;
    std::vector<TLineResult> results(n, lrBad);
    std::atomic<int32_t> next{0};
    TChannelData *channels = d.Channels.data();   // workers touch no container
    const int32_t sampleCount = d.SampleCount;
    auto work = [&] {
        bytes.ReadAhead();
        for (int32_t i; (i = next.fetch_add(1)) < n && queue.WaitFor(i);) {
            const TLine &line = queue.lines[i];
            results[i] = ParseChannel(line.p, line.end, line.bufEnd, i, sampleCount, channels[i]);
        }
    };
    const int threads = WorkerCount(bytes.size - (c.p - bytes.data), n);
    queue.lines.resize(n);   // before any worker runs: never reallocated after
    std::vector<std::thread> pool;
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work);
    } catch (const std::system_error &) {
        // Fewer workers: the calling thread takes the rest.
    }
    queue.Find(c.p, n, bytes);
    work();
    for (std::thread &t : pool)
        t.join();
    if (bytes.Failed())
        return false;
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

bool ReadBody(TBytes &bytes, TDevData &d, TCurveDataReading how)
{
    if (!bytes.FirstLine())
        return false;
    TCursor c{bytes.data, bytes.End()};
    if (c.AtEnd())
        return false;
    int32_t channels = 0;
    if (!ReadHeader(c, d, channels))
        return false;
    // The header decides the allocation: bound it before trusting it.
    if (qint64(channels) * d.SampleCount > kMaxCurveDataValues)
        return false;
    d.Channels.resize(channels);
    bool inOrder = how == TCurveDataReading::InOrder;
    if (!inOrder) {
        const bool read = ParseChannelsParallel(c, bytes, channels, d, inOrder);
        if (!read && !inOrder)
            return false;
    }
    if (!bytes.All())
        return false;
    c.end = bytes.End();
    if (inOrder && !ParseChannelsInOrder(c, channels, d))
        return false;
    d.Remark = ReadRemark(c);
    return true;
}

} // namespace

bool ReadCurveDataBytes(const char *data, qint64 size, TDevData &devData, TCurveDataReading how)
{
    devData = TDevData();
    TBytes bytes(data, size);
    return size > 0 && ReadBody(bytes, devData, how);
}

bool ReadCurveDataFrom(int fd, qint64 size, TDevData &devData)
{
    devData = TDevData();
    if (fd < 0 || size <= 0 || size > kMaxCurveDataFileSize)
        return false;
    // Read, not mapped: a file shortened meanwhile ends the read instead of
    // the program.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(size)]);
    if (!buffer)
        return false;
    TBytes bytes(fd, buffer.get(), size);
    return ReadBody(bytes, devData, TCurveDataReading::Fast);
}

bool LoadCurveDataFile(const QString &fileName, TDevData &devData)
{
    devData = TDevData();
    QFile f;
    if (!qv::OpenRegularFile(fileName, f))
        return false;
    return ReadCurveDataFrom(f.handle(), f.size(), devData);
}
