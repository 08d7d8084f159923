/*
 * Tests the driver's whole-record download against the simulator. The tests check the values and
 * sample count handed back, the progress reports, and the requests sent. They also cover an empty
 * record, a reply cut short by a bad end byte, and the comm log of a paced twelve-channel
 * download. TRecordedProgress keeps what the driver reports, ExpectValues compares the floats with
 * the simulator's stored tenths, and ChunkBytes adds up the logged receive chunks so their total
 * can be checked against the reply length.
 */
#include <QRegularExpression>

#include "driver_fixture.h"

namespace {

struct TRecordedProgress : TVHVProgress {
    // Every field starts at -1, so a SetRange or SetPosition that never happens shows up as a
    // failed expectation.
    int minimum = -1, maximum = -1, position = -1, calls = 0;
    void SetRange(int lo, int hi) override
    {
        minimum = lo;
        maximum = hi;
    }
    void SetPosition(int p) override
    {
        // Positions must never fall; the first call compares against -1, so any non-negative start
        // passes.
        EXPECT_GE(p, position);
        position = p;
        ++calls;
    }
};

void ExpectValues(const QVector<float> &values, const hvsim::Recording &rec)
{
    // The sizes are compared first, so the loop below never indexes past values; an ASSERT here
    // only leaves the helper, not the test.
    ASSERT_EQ(static_cast<size_t>(values.size()), rec.tenths.size());
    // Each value must be its stored tenth divided by 10, for example 235 gives 23.5; the index is
    // streamed to show which sample differs.
    for (size_t i = 0; i < rec.tenths.size(); ++i)
        ASSERT_FLOAT_EQ(values[static_cast<qsizetype>(i)], static_cast<float>(rec.tenths[i] / 10.0)) << i;
}

// Bytes of the chunk lines "[..]recv data:(N bytes): ..".
long ChunkBytes(const QStringList &log)
{
    // The pattern needs the 14-character time stamp and "recv data:(" with a colon, so short
    // replies logged as "recv data(7 bytes)" and the "wait for" line are not counted.
    static const QRegularExpression re(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d:\\d{3}\\]recv data:\\((\\d+) bytes\\): "));
    long total = 0;
    for (const QString &line : log) {
        auto m = re.match(line);
        if (m.hasMatch())
            total += m.captured(1).toLong();
    }
    return total;
}

} // namespace

TEST_F(DriverTest, DownloadHandsBackValuesWithTheirSampleCount)
{
    Connect();
    TRecordedProgress progress;
    // The braces make a vector holding one stray element; the size check below shows it is
    // replaced, not kept.
    QVector<float> values{9};
    int32_t count = -1;
    ASSERT_TRUE(Drv.DownloadRecord(0, values, count, &progress));
    EXPECT_EQ(count, 10);
    ASSERT_EQ(values.size(), count * Drv.ChannelCount());
    ExpectValues(values, Sim.Snapshot().records[0]);
    // The record has 10 samples of the default 6 channels, so n = 2·60+1 = 121 data bytes. The
    // whole frame is n+4 = 125 bytes, where the position ends, one short of the range maximum n+5
    // = 126.
    const int n = 2 * 60 + 1;
    EXPECT_EQ(progress.minimum, 0);
    EXPECT_EQ(progress.maximum, n + 5);
    EXPECT_EQ(progress.position, n + 4);
    // The sample count of record 0 is read first, then the whole record.
    EXPECT_EQ(Sent(), (std::vector<Frame>{Req('R', 0x02, 0), Req('R', 0x03, 0)}));

    // Record 1 is empty: no whole-record request goes out.
    Sim.ClearTraffic();
    // An empty record fails, clears values and sets count to 0.
    EXPECT_FALSE(Drv.DownloadRecord(1, values, count));
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Sent(), (std::vector<Frame>{Req('R', 0x02, 1)}));

    // A reply that stops short: time-out, nothing handed back.
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
        // Only the whole-record reply gets a wrong end byte, so the count request still succeeds
        // and the download then waits out its time-out.
        f.wrongEndByte = true;
        f.onlySub = 0x03;
    });
    EXPECT_FALSE(Drv.DownloadRecord(2, values, count));
    EXPECT_EQ(Drv.Status(), hvsTimeout);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(count, 0);
    // The 65 bytes are record 2's full frame: 5 samples by 6 channels give 2·30+1 = 61 data bytes,
    // plus 4 framing bytes. The frame arrived in full, but it was never accepted.
    EXPECT_TRUE(Drv.CommLog()[Drv.CommLog().size() - 2].contains(QLatin1String("timeout, total recv 65 bytes")));
}

TEST_F(DriverTest, PacedDownloadOf12ChannelsBy2000SamplesAndItsLog)
{
    // This is set before Connect, so the driver picks up the 12 channels when it connects.
    Sim.Configure([](hvsim::State &s, hvsim::Faults &f) {
        s.channels = 12;
        s.records[1] = hvsim::MakeRecording(12, 2000, 7);
        f.paceBaud = 115200;
    });
    Connect();
    ASSERT_EQ(Drv.ChannelCount(), 12);
    QVector<float> values;
    int32_t count = 0;
    TRecordedProgress progress;
    ASSERT_TRUE(Drv.DownloadRecord(1, values, count, &progress));
    EXPECT_EQ(count, 2000);
    ExpectValues(values, Sim.Snapshot().records[1]);
    const QString port = QString::fromStdString(Sim.Path());
    ASSERT_TRUE(Drv.Disconnect());

    const QStringList log = LogFile();
    ASSERT_GE(log.size(), 12);
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d:\\d{3}\\]"));
    for (const QString &line : log)
        EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
    // mid(14) drops the time stamp that the loop above checked on every line.
    auto text = [](const QString &line) { return line.mid(14); };
    EXPECT_EQ(text(log[0]), "open port " + port);
    EXPECT_EQ(text(log[1]), "port " + port + " opened");
    // Each request is logged as a send line and a "data send" line, followed by its reply.
    EXPECT_EQ(text(log[2]), "send data(7 bytes): 88 52 00 00 00 00 99 ");
    EXPECT_EQ(text(log[3]), "data send");
    EXPECT_EQ(text(log[4]), "recv data(7 bytes): 55 52 00 48 56 0C AA ");
    EXPECT_EQ(text(log[5]), "send data(7 bytes): 88 52 02 01 00 00 99 ");
    EXPECT_EQ(text(log[6]), "data send");
    EXPECT_EQ(text(log[7]), "recv data(7 bytes): 55 52 02 00 07 D0 AA ");
    EXPECT_EQ(text(log[8]), "send data(7 bytes): 88 52 03 01 00 00 99 ");
    EXPECT_EQ(text(log[9]), "data send");
    // 2·12·2000+1 = 48001 data bytes plus 4 framing bytes.
    EXPECT_EQ(text(log[10]), "wait for 48005 bytes");
    EXPECT_TRUE(text(log[11]).startsWith(QLatin1String("recv data:(")));
    EXPECT_EQ(text(log.last()), "close port " + port);
    // The chunk lines together cover the whole reply, and the progress ends at the same number, so
    // progress counts bytes received.
    EXPECT_EQ(ChunkBytes(log), 48005);
    EXPECT_EQ(progress.position, 48005);
}
