/*
 * Tests the driver's single requests against the simulator: the device search and the serial line
 * settings, the decoding and clamping of read replies, and the frames and stored state produced by
 * writes. Further tests cover the record list, an odd model name and a swapped battery frame,
 * refusal when unconnected or when the port is closed, closing twice, and a logger with no
 * channels. Each test checks both the decoded results and the exact frames the simulator received
 * through Sent(), so the order of requests is part of what is tested. The fixture's Connect() must
 * run before any request that needs a logger.
 */
#include <QProcess>
#include <QRegularExpression>

#include "driver_fixture.h"
#include "platform/qv_datetime.h"

TEST_F(DriverTest, FindsTheLoggerAndOpensTheLineRaw115200_8N1)
{
    ASSERT_TRUE(Drv.FindDevice(Dev));
    EXPECT_EQ(Dev.Port, QString::fromStdString(Sim.Path()));
    EXPECT_EQ(Dev.Model, "HV");
    EXPECT_EQ(Dev.ChannelCount, 6);
    EXPECT_EQ(Dev.DeviceType, 1);
    EXPECT_EQ(Dev.Flags, (TVHVFlags{false, true, true, true, true, true, true, true, true}));
    EXPECT_EQ(Drv.PortName(), Dev.Port);
    EXPECT_EQ(Drv.ChannelCount(), 6);
    // Once the device is found, the driver reports hvsBusy, the connected state.
    EXPECT_EQ(Drv.Status(), hvsBusy);
    // Finding the device takes a single probe.
    EXPECT_EQ(Sent(), (std::vector<Frame>{Req('R', 0x00)}));

    QProcess stty;
    // stty reads the settings of the port the driver holds open. If it cannot open it, the test is
    // skipped, not failed.
    stty.start(QStringLiteral("stty"), {QStringLiteral("-F"), Dev.Port, QStringLiteral("-a")});
    ASSERT_TRUE(stty.waitForFinished(5000));
    if (stty.exitCode() != 0)
        GTEST_SKIP() << "stty cannot open the exclusive port without privileges";
    const QString out = QString::fromLocal8Bit(stty.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QLatin1String("speed 115200 baud"))) << out.toStdString();
    // min = 0 and time = 0 make reads return at once with whatever bytes are there.
    EXPECT_TRUE(out.contains(QLatin1String("min = 0; time = 0;"))) << out.toStdString();
    // Splitting on spaces and semicolons turns each flag into its own token. contains() then needs
    // an exact match, so "cread" cannot be satisfied by "-cread".
    const QStringList flags = out.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
    for (const char *want : {"cs8", "-cstopb", "-parenb", "-crtscts", "cread", "clocal", "-ixon", "-ixoff",
                             "-icanon", "-echo", "-opost", "-isig", "-icrnl"})
        EXPECT_TRUE(flags.contains(QLatin1String(want))) << want << "\n" << out.toStdString();
}

TEST_F(DriverTest, ReadRequestsDecodeTheirReplies)
{
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
        // -125 tenths decodes as -12.5.
        s.internalTenths = -125;
        s.battery = 150;           // clamped to 100
        // 40000 units read back as 2000 s, that is 0.05 s per unit.
        s.periodUnits = 50000;     // clamped to 40000
        // The largest value, 32767 tenths, reads as 3276.7.
        s.liveTenths = {200, -5, 1234, 0, 7, 32767};
    });
    Connect();
    qv::TDateTime when = 0;
    bool valid = false;
    ASSERT_TRUE(Drv.ReadClock(when, valid));
    EXPECT_TRUE(valid);
    // This is the simulator's stored clock.
    EXPECT_DOUBLE_EQ(when, qv::EncodeDateTime(2026, 5, 14, 10, 20, 30));
    float seconds = 0;
    ASSERT_TRUE(Drv.ReadSamplePeriod(seconds));
    EXPECT_FLOAT_EQ(seconds, 2000.0f);
    float inner = 0;
    ASSERT_TRUE(Drv.ReadInternalTemp(inner));
    EXPECT_FLOAT_EQ(inner, -12.5f);
    int32_t battery = 0;
    ASSERT_TRUE(Drv.ReadBattery(battery));
    EXPECT_EQ(battery, 100);
    // live starts with two elements; after the read it holds exactly six.
    QVector<float> live{1, 2};
    ASSERT_TRUE(Drv.ReadRealtimeTemps(live));
    EXPECT_EQ(live, (QVector<float>{20.0f, -0.5f, 123.4f, 0.0f, 0.7f, 3276.7f}));
    int32_t count = -1;
    ASSERT_TRUE(Drv.ReadRecordSampleCount(2, count));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Drv.Status(), hvsBusy);
    EXPECT_EQ(Sent(), (std::vector<Frame>{Req('R', 0x05), Req('R', 0x06), Req('R', 0x01, 4), Req('R', 0x08),
                                          Req('R', 0x0E), Req('R', 0x07), Req('R', 0x02, 2)}));
}

TEST_F(DriverTest, StartModesReadWithClamping)
{
    // Each case stores a raw mode and two settings in the simulator, then states the decoded
    // result and the frames read.
    struct Case {
        int mode, delay, temp;
        TVHVStartMode want;
        std::vector<Frame> frames;
    } cases[] = {
        {0, 50, 60, {0, 25, 1}, {Req('R', 0x09)}},
        {1, 250, 60, {1, 25, 200}, {Req('R', 0x09), Req('R', 0x0A)}},
        {2, 50, 10, {2, 25, 1}, {Req('R', 0x09), Req('R', 0x0B)}},
        {9, 50, 120, {2, 100, 1}, {Req('R', 0x09), Req('R', 0x0B)}},
    };
    Connect();
    // Only the settings the mode uses are read: one more frame for mode 1 or mode 2. Unused
    // settings read back as 25 and 1. A delay of 250 clamps to 200, a start temperature of 10 to
    // 25 and 120 to 100, and mode 9 reads as mode 2.
    for (const Case &c : cases) {
        Sim.Configure([&](hvsim::State &s, hvsim::Faults &) {
            s.startMode = c.mode;
            s.startDelay = c.delay;
            s.startTemp = c.temp;
        });
        Sim.ClearTraffic();
        TVHVStartMode m;
        ASSERT_TRUE(Drv.ReadStartMode(m)) << c.mode;
        EXPECT_EQ(m.Mode, c.want.Mode);
        EXPECT_EQ(m.StartTemp, c.want.StartTemp);
        EXPECT_EQ(m.Delay, c.want.Delay);
        EXPECT_EQ(Sent(), c.frames) << c.mode;
    }
}

TEST_F(DriverTest, WriteRequestsSendTheirParametersAndKeepTheStatus)
{
    Connect();
    ASSERT_EQ(Drv.Status(), hvsBusy);
    EXPECT_TRUE(Drv.WriteClock(qv::EncodeDateTime(2027, 2, 3, 4, 5, 6)));
    EXPECT_TRUE(Drv.WriteSamplePeriod(0.01f));
    EXPECT_TRUE(Drv.WriteSamplePeriod(3000.0f));
    EXPECT_TRUE(Drv.WriteSamplePeriod(1.5f));
    EXPECT_TRUE(Drv.WriteStartMode({1, 30, 500}));
    EXPECT_TRUE(Drv.WriteStartMode({2, 10, 5}));
    EXPECT_TRUE(Drv.WriteStartMode({0, 30, 5}));
    EXPECT_TRUE(Drv.ClearRecords());
    EXPECT_EQ(Drv.Status(), hvsBusy);
    // The clock goes out as a date frame and a time frame. The periods 0.01 s, 3000 s and 1.5 s
    // become 1, 0x9C40 (40000) and 30 units at 0.05 s each, clamped to 1..40000. Each start mode
    // writes the mode, then for modes 1 and 2 its one setting, clamped (500 → 200, 10 → 25).
    EXPECT_EQ(Sent(), (std::vector<Frame>{
                          Req('X', 0x05, 27, 2, 3), Req('X', 0x06, 4, 5, 6),
                          Req('X', 0x01, 4, 0, 1), Req('X', 0x01, 4, 0x9C, 0x40), Req('X', 0x01, 4, 0, 30),
                          Req('X', 0x09, 0, 0, 1), Req('X', 0x0A, 0, 0, 200),
                          Req('X', 0x09, 0, 0, 2), Req('X', 0x0B, 0, 0, 25),
                          Req('X', 0x09, 0, 0, 0), Req('X', 0x04, 4, 0, 0)}));
    hvsim::State s = Sim.Snapshot();
    EXPECT_EQ(s.date, (std::array<uint8_t, 3>{27, 2, 3}));
    EXPECT_EQ(s.time, (std::array<uint8_t, 3>{4, 5, 6}));
    // The last period written, 1.5 s, is the one kept: 30 units.
    EXPECT_EQ(s.periodUnits, 30);
    EXPECT_EQ(s.startMode, 0);
    // After ClearRecords, record 0 has no samples and the record list comes back empty.
    EXPECT_EQ(s.records[0].samples, 0);
    TVHVRecordInfs recs;
    EXPECT_TRUE(Drv.ReadRecordList(recs));
    EXPECT_TRUE(recs.isEmpty());
}

TEST_F(DriverTest, RecordListSkipsEmptyRecordsAndZeroesBadDates)
{
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
        s.records[3].date = {26, 2, 30};   // no such day: the date counts as 0
    });
    Connect();
    TVHVRecordInfs recs;
    ASSERT_TRUE(Drv.ReadRecordList(recs));
    // Record 1 is empty and left out, so four records give three entries.
    ASSERT_EQ(recs.size(), 3);
    EXPECT_EQ(recs[0].Index, 0);
    EXPECT_EQ(recs[0].SampleCount, 10);
    EXPECT_DOUBLE_EQ(recs[0].StartTime, qv::EncodeDateTime(2026, 3, 14, 9, 30, 0));
    EXPECT_EQ(recs[1].Index, 2);
    EXPECT_DOUBLE_EQ(recs[1].StartTime, qv::EncodeDateTime(2025, 12, 31, 23, 59, 58));
    EXPECT_EQ(recs[2].Index, 3);
    EXPECT_EQ(recs[2].SampleCount, 3);
    // With the date counted as 0, only the record's time of day is left; the expectation writes
    // that as 1899-12-30 plus that time.
    EXPECT_DOUBLE_EQ(recs[2].StartTime, qv::EncodeDateTime(1899, 12, 30, 0, 0, 1));
    std::vector<Frame> want;
    // Every record's sample count is read. Only non-empty records, that is all but record 1, get
    // the two further requests.
    for (uint8_t r = 0; r < 4; ++r) {
        want.push_back(Req('R', 0x02, r));
        if (r != 1) {
            want.push_back(Req('R', 0x0C, r));
            want.push_back(Req('R', 0x0D, r));
        }
    }
    EXPECT_EQ(Sent(), want);
}

TEST_F(DriverTest, OneLetterModelAndSwappedBatteryFrame)
{
    Sim.Configure([](hvsim::State &s, hvsim::Faults &f) {
        // A leading zero byte is dropped from the model, leaving the single letter.
        s.model = {'\0', 'V'};
        s.battery = 42;
        // The battery reply comes with its start and end bytes swapped, and it is still accepted.
        f.batterySwapped = true;
    });
    Connect();
    EXPECT_EQ(Dev.Model, "V");
    int32_t battery = 0;
    EXPECT_TRUE(Drv.ReadBattery(battery));
    EXPECT_EQ(battery, 42);
}

TEST_F(DriverTest, OperationsNeedAConnectedLoggerAndAnOpenPort)
{
    float t = 0;
    // Before Connect, every request fails with hvsNoDevice.
    EXPECT_FALSE(Drv.ReadInternalTemp(t));
    EXPECT_EQ(Drv.Status(), hvsNoDevice);
    TVHVRecordInfs recs;
    EXPECT_FALSE(Drv.ReadRecordList(recs));
    EXPECT_EQ(Drv.Status(), hvsNoDevice);
    Connect();
    // Closing the serial port under a connected driver makes requests fail with hvsPortError, and
    // nothing is sent.
    Drv.Serial().Close();
    EXPECT_FALSE(Drv.WriteClock(qv::EncodeDateTime(2026, 1, 1)));
    EXPECT_EQ(Drv.Status(), hvsPortError);
    EXPECT_FALSE(Drv.ReadRecordList(recs));
    EXPECT_EQ(Drv.Status(), hvsPortError);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DriverTest, ClosingTwiceWritesTheLogOnce)
{
    Connect();
    // The first close writes comm.log. The second writes nothing, yet still succeeds and leaves
    // the status hvsOk.
    EXPECT_TRUE(Drv.ClosePort());
    ASSERT_TRUE(QFile::exists(QStringLiteral("comm.log")));
    QFile::remove(QStringLiteral("comm.log"));
    EXPECT_TRUE(Drv.ClosePort());
    EXPECT_EQ(Drv.Status(), hvsOk);
    EXPECT_FALSE(QFile::exists(QStringLiteral("comm.log")));
}

// With no channels the live and whole-record replies carry one data byte,
// still framed as at least three: 7 bytes in all.
TEST_F(DriverTest, ALoggerWithoutChannelsAnswersInSevenByteFrames)
{
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
        s.channels = 0;
        s.liveTenths.clear();
        s.records[0].tenths.clear();
    });
    Connect();
    ASSERT_EQ(Drv.ChannelCount(), 0);
    QVector<float> live{1, 2};
    EXPECT_TRUE(Drv.ReadRealtimeTemps(live));
    EXPECT_TRUE(live.isEmpty());
    QVector<float> values;
    int32_t count = 0;
    EXPECT_TRUE(Drv.DownloadRecord(0, values, count));
    // The sample count is still 10 even though no values come back.
    EXPECT_EQ(count, 10);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(Drv.Status(), hvsBusy);
    EXPECT_EQ(Sent(), (std::vector<Frame>{Req('R', 0x07), Req('R', 0x02, 0), Req('R', 0x03, 0)}));
}
