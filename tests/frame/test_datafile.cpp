/*
 * Tests the curve data file, a comma-separated text form of TDevData. SaveCurveDataFile writes it,
 * and LoadCurveDataFile, ReadCurveDataFrom and ReadCurveDataBytes read it. Each fixture test works
 * in a fresh temporary directory that also serves as DataPath. Round trips check that every field
 * survives at the file's one-decimal precision, and that iconv (as GBK) and Python's csv read the
 * same header. Other tests check that malformed, oversized and truncated files are refused.
 * ParseSampleField and ParseSampleLine are held against qv::TryParseDouble on random and
 * exhaustive inputs, and the fast block-wise reading against the in-order one at every line-end
 * position.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "frame/hv_common_datafile.h"
#include "frame/hv_common_datafile_samples.h"
#include "platform/qv_numtext.h"

#include <cmath>
#include <random>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>
#include "frame/hv_common_settings.h"
#include "platform/qv_codepage.h"
#include "test_util.h"

using testutil::ReadFile;
using testutil::WriteFile;

namespace {



// The header texts carry commas, quotes, Chinese and an embedded newline, to exercise quoting and
// the GBK encoding. Samples such as -12.25 and 0.05 sit on rounding halves of the one-decimal
// output.
TDevData SampleSet()
{
    TDevData d;
    d.ProjectName = QString::fromUtf8("层压 A,\"1\"");
    d.CurveName = QString::fromUtf8("曲线 一");
    d.Company = "Acme, Inc.";
    d.Line = "L \"2\"";
    d.Oven = QString::fromUtf8("烤炉");
    d.Operator = "";
    d.Remark = QString::fromUtf8("第一行, \"x\"\nsecond line\n");
    d.SampleCount = 4;
    d.SamplePeriod = 0.126f;
    d.RecordStart = qv::EncodeDateTime(2024, 3, 1, 8, 15, 0);
    d.Channels = {{2, {25.0f, 30.5f, -12.25f, 1370.0f}}, {5, {1, 2, 3, 4}}, {7, {0.05f, 0, 0, 0}}};
    return d;
}

class DataFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;
    void SetUp() override
    {
        // DataPath is the shared setting that MakeCurveDataFileName prefixes; pointing it at the
        // temporary directory keeps generated names inside it.
        DataPath = dir.path() + "/";
        path = dir.filePath("a.hvsd");
    }
    // Writes the exact bytes to the fixture's file and loads them, so the reader is tested on
    // precise input.
    bool LoadText(const QByteArray &text, TDevData &d)
    {
        WriteFile(path, text);
        return LoadCurveDataFile(path, d);
    }
};

} // namespace

TEST_F(DataFileTest, RoundTripKeepsEveryField)
{
    const TDevData d = SampleSet();
    ASSERT_TRUE(SaveCurveDataFile(path, d));
    QByteArray bytes = ReadFile(path);
    // The period is written with two decimals (0.126 becomes 0.13), and the start as a quoted date
    // and time.
    EXPECT_TRUE(bytes.contains(",0.13,\"2024-03-01 08:15:00\","));
    EXPECT_TRUE(bytes.contains("\r\n25.0,30.5,-12.3,1370.0\r\n"));   // halves away from zero
    // As a float, 0.05f lies just above 0.05, so it rounds up to 0.1.
    EXPECT_TRUE(bytes.contains("\r\n0.1,0.0,0.0,0.0\r\n"));
    // The remark comes last, and its LF line ends are written as CRLF.
    EXPECT_TRUE(bytes.endsWith("\r\nsecond line\r\n"));
    TDevData back;
    ASSERT_TRUE(LoadCurveDataFile(path, back));
    EXPECT_EQ(back.ProjectName, d.ProjectName);
    EXPECT_EQ(back.CurveName, d.CurveName);
    EXPECT_EQ(back.Company, d.Company);
    EXPECT_EQ(back.Line, d.Line);
    EXPECT_EQ(back.Oven, d.Oven);
    EXPECT_EQ(back.Operator, d.Operator);
    EXPECT_EQ(back.Remark, d.Remark);
    EXPECT_EQ(back.SampleCount, 4);
    // The loaded period is the rounded 0.13, not the 0.126 that was saved.
    EXPECT_FLOAT_EQ(back.SamplePeriod, 0.13f);
    EXPECT_EQ(back.RecordStart, d.RecordStart);
    ASSERT_EQ(back.Channels.size(), 3);
    // Channel ids are not kept: the saved ids 2, 5 and 7 come back as 1, 2 and 3, in file order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(back.Channels[i].ChannelId, i + 1);
    // Samples come back at one decimal, so -12.25 reads as -12.3.
    EXPECT_EQ(back.Channels[0].Samples, QVector<float>({25.0f, 30.5f, -12.3f, 1370.0f}));
}

TEST_F(DataFileTest, OtherToolsReadTheFile)
{
    TDevData d = SampleSet();
    ASSERT_TRUE(SaveCurveDataFile(path, d));
    QProcess iconv;
    // The Chinese curve name survives converting the file from GBK to UTF-8, which shows the file
    // is written in GBK.
    iconv.start("iconv", {"-f", "GBK", "-t", "UTF-8", path});
    ASSERT_TRUE(iconv.waitForFinished(10000));
    EXPECT_EQ(iconv.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(iconv.readAllStandardOutput()).contains(d.CurveName));

    QProcess py;
    // Python's csv module parses the first line. Its fields are joined with the unit separator
    // 0x1F, which none of the texts contain, so splitting them again is exact.
    py.start("python3", {"-c", "import csv,sys\n"
                               "with open(sys.argv[1], encoding='gbk', newline='') as f:\n"
                               "    row = next(csv.reader(f))\n"
                               "sys.stdout.buffer.write('\\x1f'.join(row).encode('utf-8'))\n",
                         path});
    ASSERT_TRUE(py.waitForFinished(10000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().constData();
    QStringList fields = QString::fromUtf8(py.readAllStandardOutput()).split(QChar(0x1f));
    // The header order is project, sample count, channel count, period, start, curve, company,
    // line, oven and operator. The project name's comma and quotes survive, so the writer quotes
    // fields the way csv expects.
    EXPECT_EQ(fields, QStringList({d.ProjectName, "4", "3", "0.13", "2024-03-01 08:15:00", d.CurveName,
                                   d.Company, d.Line, d.Oven, d.Operator}));
}

TEST_F(DataFileTest, ReaderRefusesBadFiles)
{
    // A header is project, sample count, channel count, period and start time, followed by one
    // line per channel. Every entry breaks one rule and is otherwise a readable file.
    const char *bad[] = {
        "",
        "P,1,1,1.00,\"2024-03-01 08:15:00\"\r\n1.0\r\n",         // one sample
        "P,2,0,1.00,\"2024-03-01 08:15:00\"\r\n",                // no channel
        "P,2,257,1.00,\"2024-03-01 08:15:00\"\r\n1,2\r\n",       // too many channels
        "P,2,1,0.00,\"2024-03-01 08:15:00\"\r\n1,2\r\n",         // period 0
        "P,2,1,1.00,\"2024-02-30 08:15:00\"\r\n1,2\r\n",         // no such date
        "P,2,1,1.00,\"2024-03-01 08:15:00\"\r\n1,x\r\n",         // not a number
        "P,2,1,1.00,\"2024-03-01 08:15:00\"\r\n1,\r\n",         // an empty field is no number
        "P,2,1,1,00,\"2024-03-01 08:15:00\"\r\n1,2\r\n",         // comma decimals
        "P,2,2,1.00,\"2024-03-01 08:15:00\"\r\n1,2\r\n",         // fewer lines than channels
        "P,2,1,1.00\r\n1,2\r\n",                                  // four fields
        "P,2,1,1.00,\"2024-03-01 08:15:00\"\r\n1e39,2\r\n",      // beyond a single
        "P,2147483647,256,1.00,\"2024-03-01 08:15:00\"\r\n1,2\r\n",   // more values than allowed
    };
    for (const char *text : bad) {
        TDevData d;
        EXPECT_FALSE(LoadText(text, d)) << text;
    }
    TDevData d;
    // A file that does not exist is refused as well.
    EXPECT_FALSE(LoadCurveDataFile(dir.filePath("missing.hvsd"), d));
}

// A file over the size limit is refused on its size alone: not a byte of it
// is read, nor a buffer of its size taken. The file is sparse (no disk
// space), and its first line is no header, so a reader that did start on it
// would stop after its first chunk.
TEST_F(DataFileTest, FileOverTheSizeLimitIsRefusedUnread)
{
    WriteFile(path, "not a header\r\n");
    // One byte over kMaxCurveDataFileSize is the smallest size that must be refused.
    ASSERT_TRUE(QFile::resize(path, kMaxCurveDataFileSize + 1));
    // IN_ACCESS queues an event for each read of the file. The descriptor is non-blocking, so
    // wasRead returns at once when no event is queued.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_ACCESS), 0);
    const auto wasRead = [watch] {
        alignas(inotify_event) char events[4096];
        // On a non-blocking inotify descriptor, read returns -1 when no event waits, so only a
        // positive count means the file was read.
        return ::read(watch, events, sizeof events) > 0;
    };
    TDevData d;
    EXPECT_FALSE(LoadCurveDataFile(path, d));
    EXPECT_FALSE(wasRead()) << "the file was read";
    QFile f(path);   // the watch does see a read
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reading one byte proves the watch works, so the earlier false result means something.
    EXPECT_EQ(f.read(1), "n");
    EXPECT_TRUE(wasRead());
    ::close(watch);
}

TEST_F(DataFileTest, ShortHeaderAndShortLinesRead)
{
    TDevData d;
    // LF line ends, an unquoted start time and a five-field header all read. A channel line
    // shorter than the sample count is padded with zeros, and a longer one is cut to it: count 3
    // turns "1.5" into 1.5, 0, 0 and "-2,3,4,99" into -2, 3, 4.
    ASSERT_TRUE(LoadText("P,3,2,0.5,2024-03-01 08:15:00\n1.5\n-2,3,4,99\n", d));
    EXPECT_EQ(d.ProjectName, "P");
    EXPECT_TRUE(d.CurveName.isEmpty() && d.Company.isEmpty() && d.Operator.isEmpty());
    EXPECT_EQ(d.Channels[0].Samples, QVector<float>({1.5f, 0, 0}));
    EXPECT_EQ(d.Channels[1].Samples, QVector<float>({-2, 3, 4}));
    // With no lines after the channel lines, the remark stays empty.
    EXPECT_TRUE(d.Remark.isEmpty());
}

TEST_F(DataFileTest, WriterRefusesWhatTheReaderWould)
{
    // The old content must survive each refusal, so the writer has to check the data before it
    // touches the file.
    WriteFile(path, "old");
    auto refused = [&](auto change) {
        TDevData d = SampleSet();
        change(d);
        return !SaveCurveDataFile(path, d) && ReadFile(path) == "old";
    };
    EXPECT_TRUE(refused([](TDevData &d) { d.SampleCount = 1; }));
    EXPECT_TRUE(refused([](TDevData &d) { d.Channels.clear(); }));
    EXPECT_TRUE(refused([](TDevData &d) { d.Channels.resize(257); }));
    // 0.004 would be written as 0.00 with two decimals, and the reader refuses a period of zero.
    EXPECT_TRUE(refused([](TDevData &d) { d.SamplePeriod = 0.004f; }));
    EXPECT_TRUE(refused([](TDevData &d) { d.SamplePeriod = -1; }));
    EXPECT_TRUE(refused([](TDevData &d) { d.SamplePeriod = std::numeric_limits<float>::quiet_NaN(); }));
    EXPECT_TRUE(refused([](TDevData &d) { d.SamplePeriod = std::numeric_limits<float>::infinity(); }));
    EXPECT_TRUE(refused([](TDevData &d) { d.Channels[1].Samples[2] = std::numeric_limits<float>::infinity(); }));
    // (1 << 24) + 1 = 16,777,217 samples per channel, on four channels.
    EXPECT_TRUE(refused([](TDevData &d) { d.SampleCount = (1 << 24) + 1; d.Channels.resize(4); }));
    EXPECT_TRUE(refused([](TDevData &d) { d.RecordStart = std::numeric_limits<double>::quiet_NaN(); }));
    // The unchanged sample set must save, which shows the helper can return false.
    EXPECT_FALSE(refused([](TDevData &) {}));
}

TEST_F(DataFileTest, HeaderTextsStayOnOneLine)
{
    TDevData d = SampleSet();
    d.CurveName = "two\r\nlines";
    d.Company = "tab\there";
    d.Remark = "r1\r\nr2";
    ASSERT_TRUE(SaveCurveDataFile(path, d));
    TDevData back;
    ASSERT_TRUE(LoadCurveDataFile(path, back));
    // Each CR and LF in a header text becomes a space, so "two\r\nlines" reads back with two
    // spaces, and a tab becomes one space.
    EXPECT_EQ(back.CurveName, "two  lines");
    EXPECT_EQ(back.Company, "tab here");
    // The remark may span lines: its CRLF stays a line break, read back as LF, and a final LF is
    // added.
    EXPECT_EQ(back.Remark, "r1\nr2\n");
    // Still three channels, so the newline in the curve name did not shift the lines.
    EXPECT_EQ(back.Channels.size(), 3);
}

TEST_F(DataFileTest, FileNames)
{
    qv::TDateTime t = qv::EncodeDateTime(2024, 3, 1, 8, 15, 0);
    // The name is DataPath, the project name, the date as yyyyMMdd and the time as HHmmss, with
    // the .hvsd extension.
    EXPECT_EQ(MakeCurveDataFileName(QString::fromUtf8("层压"), t),
              DataPath + QString::fromUtf8("层压 20240301 081500.hvsd"));
    // Empty or dot names, path separators, a pipe, control characters and DEL all give an empty
    // path.
    for (const char *bad : {"", ".", "..", "a/b", "a\\b", "a|b", "a\nb", "a\x7f"})
        EXPECT_EQ(MakeCurveDataFileName(bad, t), "") << bad;
}

TEST_F(DataFileTest, DeleteFilePair)
{
    QString second = dir.filePath("a.hvsp");
    // Neither file exists yet, so deleting the pair reports failure.
    EXPECT_FALSE(DeleteFilePair(path, second));
    WriteFile(path, "x");
    WriteFile(second, "y");
    EXPECT_TRUE(DeleteFilePair(path, second));
    EXPECT_FALSE(QFile::exists(path) || QFile::exists(second));
    WriteFile(path, "x");
    // An empty second path deletes the first file alone.
    EXPECT_TRUE(DeleteFilePair(path, ""));
    WriteFile(path, "x");
    EXPECT_TRUE(DeleteFilePair(path, second));   // the second one is already gone
}

TEST(SampleFields, FastPathAgreesWithTheFullParser)
{
    // A fixed seed makes the 200,000 fields the same on every run.
    std::mt19937 rng(7);
    const std::string alphabet = "0123456789.-+e,x \"";
    std::string buf(4096, '#');
    for (int round = 0; round < 200000; ++round) {
        std::string field;
        if (round % 2 == 0) {   // the usual shapes, with a twist now and then
            if (rng() % 4 == 0)
                field += '-';
            int intDigits = rng() % 7;
            for (int i = 0; i < intDigits; ++i)
                field += char('0' + rng() % 10);
            if (rng() % 8 != 0)
                field += '.';
            int decimals = rng() % 3;
            for (int i = 0; i < decimals; ++i)
                field += char('0' + rng() % 10);
        } else {
            int n = rng() % 9;
            for (int i = 0; i < n; ++i)
                field += alphabet[rng() % alphabet.size()];
        }
        std::copy(field.begin(), field.end(), buf.begin());
        const char *b = buf.data();
        const char *e = b + field.size();
        double ref = 0;
        // The reference accepts only what TryParseDouble parses and what fits a float.
        // 3.4028234663852886e38 is FLT_MAX, so any larger magnitude must be refused.
        bool refOk = qv::TryParseDouble(b, e, ref) && std::fabs(ref) <= 3.4028234663852886e38;
        float v = 0;
        bool ok = ParseSampleField(b, e, buf.data() + buf.size(), v);
        ASSERT_EQ(ok, refOk) << field;
        if (ok) {
            // An accepted field must equal the double rounded once to float, not merely come close
            // to it.
            ASSERT_EQ(v, static_cast<float>(ref)) << field;
        }
    }
}

TEST(SampleFields, LinesSplitAtCommas)
{
    std::string line = "1.5,-2.0,3";
    for (int i = 0; i < 40; ++i)
        line += ",12.5";   // longer than one block
    // There are 45 slots for 43 values, so the two left over stay 0, as s[43] shows.
    float s[45] = {};
    EXPECT_EQ(ParseSampleLine(line.data(), line.data() + line.size(), line.data() + line.size(), s, 45),
              TSampleLine::Ok);
    EXPECT_EQ(s[0], 1.5f);
    EXPECT_EQ(s[1], -2.0f);
    EXPECT_EQ(s[2], 3.0f);
    EXPECT_EQ(s[42], 12.5f);
    EXPECT_EQ(s[43], 0.0f);
    std::string quoted = "1,\"2\"";
    // A quote in the line is reported as Quoted rather than parsed. Whole-file reads still accept
    // quoted samples, as QuotedSamplesAndLoneCRLinesRead shows.
    EXPECT_EQ(ParseSampleLine(quoted.data(), quoted.data() + 5, quoted.data() + 5, s, 2), TSampleLine::Quoted);
    std::string cr = "1\r2";
    // A CR inside the range is reported as LoneCR, since it ends a line on its own.
    EXPECT_EQ(ParseSampleLine(cr.data(), cr.data() + 3, cr.data() + 3, s, 2), TSampleLine::LoneCR);
}

TEST_F(DataFileTest, QuotedSamplesAndLoneCRLinesRead)
{
    TDevData d;
    // A lone CR ends every line here, and the quoted "2.5" reads as a number. The remark, which
    // has no line end, gets a final LF.
    ASSERT_TRUE(LoadText("P,2,2,1.00,\"2024-03-01 08:15:00\"\r1,\"2.5\"\r3,4\rremark", d));
    EXPECT_EQ(d.Channels[0].Samples, QVector<float>({1, 2.5f}));
    EXPECT_EQ(d.Channels[1].Samples, QVector<float>({3, 4}));
    EXPECT_EQ(d.Remark, "remark\n");
}

// 16 channels of 20,000 samples: more than a megabyte, read by several threads.
TDevData LargeSet()
{
    TDevData d = SampleSet();
    d.SampleCount = 20000;
    d.Channels.resize(16);
    for (int c = 0; c < 16; ++c) {
        d.Channels[c].ChannelId = static_cast<int16_t>(c + 1);
        d.Channels[c].Samples.resize(d.SampleCount);
        for (int i = 0; i < d.SampleCount; ++i)
            d.Channels[c].Samples[i] = static_cast<float>((i * 7 + c * 131) % 14100 - 400) / 10.0f;
    }
    return d;
}

TEST_F(DataFileTest, LargeFilesReadTheSameWhateverTheLineEnds)
{
    const TDevData d = LargeSet();
    ASSERT_TRUE(SaveCurveDataFile(path, d));
    const QByteArray bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 1 << 20);
    QByteArray oneLoneCR = bytes;
    qsizetype second = oneLoneCR.indexOf("\r\n", oneLoneCR.indexOf("\r\n") + 2);
    oneLoneCR.remove(second + 1, 1);   // channel lines 1 and 2 now share an LF line
    QByteArray allCR = bytes;
    // Every CRLF becomes a lone CR, the remark's included.
    allCR.replace("\r\n", "\r");
    for (const QByteArray &variant : {bytes, oneLoneCR, allCR}) {
        TDevData back;
        ASSERT_TRUE(LoadText(variant, back));
        // All three variants give the same channels and remark, so CR, LF and CRLF all count as
        // line ends.
        EXPECT_EQ(back.Channels, d.Channels);
        EXPECT_EQ(back.Remark, d.Remark);
    }
}

// Another program shortens the file after the reader took its size (a copy
// in progress, a stick pulled): the read fails, wherever the file now ends,
// instead of ending the program.
TEST_F(DataFileTest, FileShortenedWhileReadFailsTheRead)
{
    const TDevData large = LargeSet();
    for (const TDevData &d : {SampleSet(), large}) {
        ASSERT_TRUE(SaveCurveDataFile(path, d));
        const QByteArray bytes = ReadFile(path);
        const qint64 size = bytes.size();
        TDevData whole;
        ASSERT_TRUE(LoadCurveDataFile(path, whole));
        // The cuts leave the file empty, end it inside the header, halve it, leave it one byte
        // short, or leave it whole; only the whole file may read.
        for (qint64 cut : {qint64(0), qint64(20), size / 2, size - 1, size}) {
            WriteFile(path, bytes);
            // The descriptor stays open while ftruncate shortens the file under it.
            // ReadCurveDataFrom is still given the original size, as if that size had been taken
            // before the cut.
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::ftruncate(fd, cut), 0);
            TDevData back;
            EXPECT_EQ(ReadCurveDataFrom(fd, size, back), cut == size) << size << " bytes cut to " << cut;
            if (cut == size) {
                // The uncut read must match the ordinary LoadCurveDataFile read field for field.
                EXPECT_EQ(back, whole);
            }
            ::close(fd);
        }
    }
}

TEST(SampleFields, EveryOneDecimalSampleMatchesTheFullParser)
{
    std::string buf(64, ' ');
    const char *bufEnd = buf.data() + buf.size();
    // Steps of 1 up to 20,000, then of 7 up to 1,000,000: about 160,000 values for each sign. For
    // example m = 12345 gives "1234.5" and "-1234.5".
    for (int m = 0; m < 1000000; m += (m < 20000 ? 1 : 7)) {
        for (const char *sign : {"", "-"}) {
            std::string text = sign + std::to_string(m / 10) + "." + std::to_string(m % 10);
            std::copy(text.begin(), text.end(), buf.begin());
            double ref = 0;
            ASSERT_TRUE(qv::TryParseDouble(buf.data(), buf.data() + text.size(), ref));
            float v = 0;
            ASSERT_TRUE(ParseSampleField(buf.data(), buf.data() + text.size(), bufEnd, v));
            ASSERT_EQ(v, static_cast<float>(ref)) << text;
        }
    }
}

// Every line end, at every byte of a channel line across its first two
// 64-byte blocks (the fast scan works block by block): the fast and the
// in-order reading agree, and a lone CR ends the line wherever it stands.
TEST(CurveDataLineEnds, FastAndInOrderReadingAgreeAtEveryOffset)
{
    // Both channels have two samples. The first channel line is padded to 151 bytes, so every
    // offset tested lies inside it.
    const std::string header = "P,2,2,1.00,\"2024-03-01 08:15:00\"\r\n";
    std::string line = "1.5,2.5";
    while (line.size() < 150)
        line += ",9.9";
    const std::string rest = "\r\n3.5,4.5\r\nremark\r\n";
    int loneCRs = 0;
    // The inserted line ends are a lone CR, a lone LF, CRLF, CR before CRLF, LF before CR, and two
    // CRs.
    for (const char *end : {"\r", "\n", "\r\n", "\r\r\n", "\n\r", "\r\r"}) {
        for (size_t at = 0; at <= 140; ++at) {
            const std::string text = header + line.substr(0, at) + end + line.substr(at) + rest;
            TDevData fast, inOrder;
            // The default reading is the fast one and InOrder forces the sequential path; the two
            // must agree on success and on every field.
            const bool a = ReadCurveDataBytes(text.data(), static_cast<qint64>(text.size()), fast);
            const bool b = ReadCurveDataBytes(text.data(), static_cast<qint64>(text.size()), inOrder,
                                              TCurveDataReading::InOrder);
            ASSERT_EQ(a, b) << "line end " << QByteArray(end).toHex().constData() << " at " << at;
            if (a) {   // a failed read leaves a partial record that nobody uses
                ASSERT_EQ(fast, inOrder) << "line end " << QByteArray(end).toHex().constData() << " at " << at;
            }
            if (std::string(end) == "\r" && at > 8 && a) {
                // The part after the CR is channel 2: its first field, not 3.5.
                EXPECT_NE(fast.Channels[1].Samples[0], 3.5f) << at;
                ++loneCRs;
            }
        }
    }
    // More than 60 lone-CR cases must have read, so the check above really ran.
    EXPECT_GT(loneCRs, 60);
}
