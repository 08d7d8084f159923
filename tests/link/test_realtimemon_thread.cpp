/*
 * Runs TDataReadingThread against the simulated logger of the DriverTest fixture. It checks what
 * the thread hands over through three handlers: one setup call with the channel count, reports
 * that may carry a value set, and one end reason. Got records each call in order. Its calls arrive
 * through the event loop, so PumpUntil or processEvents must run before Got fills. The cases cover
 * a stop, values coalesced while the GUI thread is busy, a logger that falls silent or hangs up,
 * no logger, and destroying the thread during its search.
 */
#include <QObject>

#include <optional>
#include <thread>

#include "link/hv_realtimemon_thread.h"
#include "monitor_fixture.h"

using namespace monitortest;

namespace {

// What the reading thread handed to the GUI thread, in order.
struct TReceived {
    // The handler names in arrival order: setup, report, ended.
    QStringList calls;
    // Stays -1 until SetupChannels runs.
    int channels = -1;
    QVector<THVMonitorReport> reports;
    QVector<QVector<float>> values;
    // Empty until Ended runs; the tests wait for it to hold a value.
    std::optional<THVReadingEnd> end;
};

class ReadingThreadTest : public DriverTest {
protected:
    std::unique_ptr<TDataReadingThread> StartThread()
    {
        THVReadingHandlers h;
        h.SetupChannels = [this](int n) {
            Got.calls << QStringLiteral("setup");
            Got.channels = n;
        };
        h.Report = [this](const THVMonitorReport &r, const QVector<float> *v) {
            Got.calls << QStringLiteral("report");
            Got.reports << r;
            // Only reports that carry a value set add to values, so values can be shorter than
            // reports.
            if (v)
                Got.values << *v;
        };
        h.Ended = [this](THVReadingEnd e) {
            Got.calls << QStringLiteral("ended");
            Got.end = e;
        };
        // The handlers capture this, so the thread has to end before the fixture is destroyed.
        auto thread = std::make_unique<TDataReadingThread>(Drv, &Context, h);
        thread->start();
        return thread;
    }
    // Pumps events for up to limitMs until the end handler has run; it returns false on a
    // time-out.
    bool Ended(int limitMs = 5000)
    {
        return PumpUntil([this] { return Got.end.has_value(); }, limitMs);
    }

    QObject Context;
    TReceived Got;
};

} // namespace

TEST_F(ReadingThreadTest, ReadsTheRampsUntilStoppedAndLogsTheWholeConnection)
{
    UseRamps(Sim);
    auto thread = StartThread();
    ASSERT_TRUE(PumpUntil([this] { return Got.values.size() >= 20; }));
    thread->Stop();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(*Got.end, THVReadingEnd::Stopped);
    EXPECT_EQ(Got.calls.first(), "setup");
    EXPECT_EQ(Got.calls.last(), "ended");
    EXPECT_EQ(Got.channels, 6);
    // The first report says it acquires; it may already carry the first
    // values, coalesced while the GUI thread had not taken it yet.
    EXPECT_EQ(Got.calls.at(1), "report");
    EXPECT_TRUE(Got.reports.first().Running);
    EXPECT_TRUE(Got.reports.first().DeviceOk);
    EXPECT_EQ(Got.reports.first().FailCount, 0);
    // The last report is not running, with the device fine, no failures and values seen.
    EXPECT_EQ(Got.reports.last(), (THVMonitorReport{false, true, 0, true}));
    // Every set is one read's values, newer than the set before.
    const hvsim::State s = Sim.Snapshot();
    int last = -1;
    for (const QVector<float> &v : Got.values) {
        // ReadOfValues maps a set back to the ramp read that produced it. Strictly rising reads
        // show that no set came twice or out of order.
        const int read = ReadOfValues(s, v);
        ASSERT_GT(read, last);
        last = read;
    }
    EXPECT_FALSE(Drv.Serial().Active());
    const QStringList log = LogFile();
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log.first().endsWith("open port " + QString::fromStdString(Sim.Path())));
    EXPECT_TRUE(log.last().endsWith("close port " + QString::fromStdString(Sim.Path())));
    // However long the run, the log holds at most its head lines, one line more and its tail
    // lines.
    EXPECT_LE(log.size(), TVHVCommLog::kHeadLines + 1 + TVHVCommLog::kTailLines);
}

TEST_F(ReadingThreadTest, ValuesCoalesceWhileTheGuiThreadIsBusy)
{
    UseRamps(Sim);
    auto thread = StartThread();
    ASSERT_TRUE(PumpUntil([this] { return !Got.values.isEmpty(); }));
    const int64_t before = Sim.Snapshot().liveReads;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));   // the GUI thread busy
    // More than ten live reads happened in those 300 ms, so there was something to coalesce.
    ASSERT_GT(Sim.Snapshot().liveReads, before + 10);
    const qsizetype reportsBefore = Got.reports.size();
    QCoreApplication::processEvents();
    // The reads of those 300 ms arrive as one call with the newest set.
    EXPECT_LE(Got.reports.size() - reportsBefore, 2);
    EXPECT_GE(ReadOfValues(Sim.Snapshot(), Got.values.last()), before + 10);
    thread->Stop();
    EXPECT_TRUE(Ended());
}

TEST_F(ReadingThreadTest, ALoggerThatFallsSilentOrHangsUpEndsTheRun)
{
    for (bool hangUp : {false, true}) {
        // Got is reset so each pass judges only its own thread.
        Got = TReceived{};
        auto thread = StartThread();
        ASSERT_TRUE(PumpUntil([this] { return Got.values.size() >= 3; }));
        if (hangUp)
            Sim.Stop();
        else
            Sim.Configure([](hvsim::State &, hvsim::Faults &f) { f.noReply = true; });
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(Ended());
        EXPECT_LT(t.elapsed(), 3000) << hangUp;   // three read time-outs at most
        EXPECT_EQ(*Got.end, THVReadingEnd::Failed) << hangUp;
        // Three failures in a row, with DeviceOk false, is the state in which the run ends.
        EXPECT_EQ(Got.reports.last(), (THVMonitorReport{false, false, 3, true})) << hangUp;
        EXPECT_FALSE(Drv.Serial().Active()) << hangUp;
        Sim.Configure([](hvsim::State &, hvsim::Faults &f) { f.noReply = false; });
    }
}

TEST_F(ReadingThreadTest, NoLoggerEndsWithoutAnyReport)
{
    ::setenv("HV_SERIAL_PORTS", "", 1);
    auto thread = StartThread();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(*Got.end, THVReadingEnd::NotFound);
    // With no setup and no report, only the end handler runs.
    EXPECT_EQ(Got.calls, QStringList{"ended"});
}

TEST_F(ReadingThreadTest, DestroyingTheThreadDuringTheSearchEndsIt)
{
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
        f.replyDelayMs = 200;   // the identify reply comes late
        // Only the identify request, sub-code 0x00, is delayed, so the thread is still searching
        // when it is reset.
        f.onlySub = 0x00;
    });
    auto thread = StartThread();
    QElapsedTimer t;
    t.start();
    thread.reset();   // asks it to stop and waits for its end
    EXPECT_LT(t.elapsed(), 3000);
    // The end handler's call is delivered through the event loop, so events run before Got is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Got.end.has_value());
    EXPECT_EQ(Got.calls.last(), "ended");
    EXPECT_FALSE(Drv.Serial().Active());
}
