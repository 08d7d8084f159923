// Reply waits against a logger that paces, splits and delays its replies:
// the time-out restarts with every chunk, so a logger that keeps to it is
// never cut off, and the tail of an earlier reply is skipped.
#include <sys/ioctl.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "driver_fixture.h"

namespace {

class DriverWaitTest : public DriverTest {
protected:
    // A recording of 6 channels by 200 samples (a 2,405-byte reply) sent in
    // chunks with a pause after each.
    void DownloadInChunks(size_t chunk, int pauseMs)
    {
        Sim.Configure([&](hvsim::State &s, hvsim::Faults &f) {
            s.channels = 6;
            s.records[1] = hvsim::MakeRecording(6, 200, 4);
            f.chunkSize = chunk;
            f.chunkPauseMs = pauseMs;
            f.onlySub = 0x03;
        });
        Connect();
        const hvsim::Recording rec = Sim.Snapshot().records[1];
        QVector<float> values;
        int32_t count = 0;
        ASSERT_TRUE(Drv.DownloadRecord(1, values, count)) << "status " << Drv.Status();
        ASSERT_EQ(count, rec.samples);
        for (size_t i = 0; i < rec.tenths.size(); ++i)
            ASSERT_FLOAT_EQ(values[static_cast<qsizetype>(i)], static_cast<float>(rec.tenths[i] / 10.0)) << i;
    }
};

} // namespace

// 3 bytes every 6 ms: the whole reply takes about 5 s, more than twice the
// 2 s chunk time-out, and still arrives.
TEST_F(DriverWaitTest, ADownloadInSmallChunksIsNeverCutOff)
{
    DownloadInChunks(3, 6);
}

// 400 bytes, then 1.5 s of silence, six times over.
TEST_F(DriverWaitTest, ADownloadWithLongPausesIsNeverCutOff)
{
    DownloadInChunks(400, 1500);
}

// A 7-byte reply one byte every 50 ms: longer in all than its 250 ms
// time-out, each pause far inside it (a busy machine may stretch a pause).
TEST_F(DriverWaitTest, AShortReplyOneByteAtATimeIsNeverCutOff)
{
    Connect();
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
        f.chunkSize = 1;
        f.chunkPauseMs = 50;
    });
    int32_t battery = 0;
    EXPECT_TRUE(Drv.ReadBattery(battery)) << "status " << Drv.Status() << "\n"
                                          << Drv.CommLog().join(u'\n').toStdString();
    EXPECT_EQ(battery, 87);
}

// A download whose logger falls silent longer than the time-out fails; the
// rest of its reply then arrives ahead of the next reply. That request skips
// it, and the ones after it find nothing stale.
TEST_F(DriverWaitTest, TheTailOfAnAbandonedReplyIsSkipped)
{
    Sim.Configure([](hvsim::State &s, hvsim::Faults &f) {
        s.channels = 6;
        s.records[1] = hvsim::MakeRecording(6, 1000, 5);   // 12,005 bytes
        f.chunkSize = 6000;
        f.chunkPauseMs = 2600;
        f.onlySub = 0x03;
    });
    Connect();
    QVector<float> values;
    int32_t count = 0;
    EXPECT_FALSE(Drv.DownloadRecord(1, values, count));
    EXPECT_EQ(Drv.Status(), hvsTimeout);
    EXPECT_TRUE(Drv.CommLog()[Drv.CommLog().size() - 2].contains(QLatin1String("]timeout, total recv 6000 bytes")));
    // 6,005 stale bytes come first, 0.6 s later (inside this write's 10 s
    // time-out): more than a short reply's room for noise.
    EXPECT_TRUE(Drv.WriteSamplePeriod(1.0f));
    int32_t battery = 0;
    float inner = 0;
    qv::TDateTime when = 0;
    bool valid = false;
    EXPECT_TRUE(Drv.ReadBattery(battery));
    EXPECT_TRUE(Drv.ReadInternalTemp(inner));
    EXPECT_TRUE(Drv.ReadClock(when, valid));
    EXPECT_EQ(battery, 87);
    EXPECT_EQ(Drv.Status(), hvsBusy);
    for (const QString &line : Drv.CommLog().mid(Drv.CommLog().size() - 8))
        EXPECT_FALSE(line.contains(QLatin1String("timeout"))) << line.toStdString();
}

// The wait hook runs through a wait in which nothing arrives, through a
// pause, and after every chunk of a download (where the progress moves).
TEST_F(DriverWaitTest, TheWaitHookRunsThroughWaitsAndPausesAndAfterEveryChunk)
{
    Connect();
    int hooks = 0;
    Drv.SetWaitHook([&] { ++hooks; });
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
        f.replyDelayMs = 600;
        f.onlySub = 0x01;
    });
    ASSERT_TRUE(Drv.WriteSamplePeriod(1.0f));
    EXPECT_GE(hooks, 3);   // one every 40 ms would be 15
    hooks = 0;
    Drv.Pause(300);
    EXPECT_GE(hooks, 2);

    struct Chunks : TVHVProgress {
        int positions = 0;
        void SetRange(int, int) override {}
        void SetPosition(int) override { ++positions; }
    } progress;
    Sim.Configure([](hvsim::State &s, hvsim::Faults &f) {
        s.records[1] = hvsim::MakeRecording(s.channels, 200, 4);
        f.replyDelayMs = 0;
        f.chunkSize = 100;
        f.chunkPauseMs = 5;
        f.onlySub = 0x03;
    });
    hooks = 0;
    QVector<float> values;
    int32_t count = 0;
    ASSERT_TRUE(Drv.DownloadRecord(1, values, count, &progress));
    EXPECT_GT(progress.positions, 10);
    // Not for the start at 0, nor for the last chunk, which ends the wait.
    EXPECT_GE(hooks, progress.positions - 2);
    Drv.SetWaitHook({});
}

// The exclusive flag is the device's: closing clears it, or it would outlive
// the close while another process (here the simulator) holds the device,
// and the next open by a user who is not root would fail.
TEST_F(DriverWaitTest, ClosingClearsTheExclusiveFlag)
{
    auto exclusive = [&](int &flag) {
        int fd = ::open(Sim.Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno;
        int rc = ::ioctl(fd, TIOCGEXCL, &flag);
        ::close(fd);
        return rc == 0 ? 0 : errno;
    };
    Connect();
    int flag = 0;
    int err = exclusive(flag);
    if (err == 0)
        EXPECT_EQ(flag, 1);   // a root test may open the held device; others get EBUSY
    else
        EXPECT_EQ(err, EBUSY);
    ASSERT_TRUE(Drv.Disconnect());
    flag = -1;
    ASSERT_EQ(exclusive(flag), 0);
    EXPECT_EQ(flag, 0);
    ASSERT_TRUE(Drv.FindDevice(Dev));   // and the port opens again
}
