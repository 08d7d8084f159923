// The real-time monitor against the simulated logger of HV_SERIAL_PORTS,
// whose live values move on a ramp per channel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "controls/chart_texts.h"
#include "controls/ui/qv_compext.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_common_res.h"
#include "link/ui/hv_realtimemon.h"
#include "platform/qv_numtext.h"
#include "monitor_fixture.h"
#include "process_fixtures.h"
#include "typing_util.h"
#include "window_fixture.h"

using namespace hv_realtimemon_res;
using namespace monitortest;

namespace {

class MonitorWindowTest : public LinkWindowTest {
protected:
    void SetUp() override
    {
        LinkWindowTest::SetUp();
        UseRamps(Sim);
    }
    void UseChannels(int n)
    {
        Sim.Configure([n](hvsim::State &s, hvsim::Faults &) {
            s.channels = n;
            s.liveTenths.resize(static_cast<size_t>(n), 215);
        });
    }
    void UseLaminatorProcess()
    {
        TProjectDef def = linktest::LaminatorProcess("Lam A", {{1, "left"}, {2, "mid"}, {6, "edge"}});
        ASSERT_TRUE(SaveProjectFile(ProjectFileName(def.ProjectName, 0), def));
        LoadProjectList();
    }
    std::unique_ptr<TfHVRealtimeMon> Open()
    {
        auto w = std::make_unique<TfHVRealtimeMon>();
        w->show();
        return w;
    }
    // Presses Start and waits until the reader acquires.
    static void Start(TfHVRealtimeMon &w, double period)
    {
        w.fseSampleFreq->setValue(period);
        w.alRealtimeMon->UpdateAll();
        ASSERT_TRUE(w.acDevOper->isEnabled());
        ASSERT_EQ(w.acDevOper->text(), name_startmon.Str());
        ASSERT_TRUE(w.acDevOper->Execute());
        ASSERT_TRUE(PumpUntil([&] { return w.Run().Running(); }));
    }
    static void Stop(TfHVRealtimeMon &w)
    {
        w.alRealtimeMon->UpdateAll();
        ASSERT_EQ(w.acDevOper->text(), name_stopmon.Str());
        ASSERT_TRUE(w.acDevOper->Execute());
        ASSERT_TRUE(PumpUntil([&] { return !w.RunActive(); }));
    }
    static void Pump(int ms) { PumpUntil([] { return false; }, ms); }
    // The lines of the last connection's comm.log.
    static QStringList CommLogLines()
    {
        QFile log(QStringLiteral("comm.log"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // How each request of the last connection ended, in order: "recv data",
    // "timeout", "port hung up" or "data send failed".
    static QStringList RequestOutcomes()
    {
        QStringList outcomes;
        for (const QString &line : CommLogLines()) {
            const QString msg = line.mid(line.indexOf(u']') + 1);
            for (const char *outcome : {"recv data", "timeout", "port hung up", "data send failed"})
                if (msg.startsWith(QLatin1String(outcome)))
                    outcomes << QLatin1String(outcome);
        }
        return outcomes;
    }
    static bool Enabled(qv::TQVAction *a)
    {
        a->Update();
        return a->isEnabled();
    }
    // Every sample is one read of the ramps, none older than the one
    // before (a tick that finds no newer values takes the same again).
    void ExpectRampsInOrder(const THVMonitorSamples &samples)
    {
        const hvsim::State s = Sim.Snapshot();
        int first = -1, last = -1;
        for (int i = 0; i < samples.Count(); ++i) {
            QVector<float> v;
            for (int c = 0; c < samples.Channels(); ++c)
                v << samples.Value(i, c);
            const int read = ReadOfValues(s, v);
            ASSERT_GE(read, std::max(last, 0)) << "sample " << i;
            first = i == 0 ? read : first;
            last = read;
        }
        EXPECT_GT(last, first);
    }
};

} // namespace

TEST_F(MonitorWindowTest, TheGridShowsTheLiveValuesAndKeepsRefreshing)
{
    auto w = Open();
    EXPECT_TRUE(PumpUntil([&] { return !w->sgTempView->Cells(1, 2).isEmpty(); }, 1500));
    EXPECT_EQ(w->sgTempView->RowCount(), 8);
    EXPECT_EQ(w->sgTempView->Cells(0, 0), cell_channelid.Str());
    EXPECT_EQ(w->sgTempView->Cells(0, 1), cell_time.Str());
    EXPECT_EQ(w->sgTempView->Cells(0, 7), "6");
    EXPECT_EQ(w->lDevTemp->text(), FormatTempText(25.3f));
    EXPECT_EQ(w->scTempCurve->CoordStyle().VerGridStyle().GridMarkFont().Name(), UiFontName());
    EXPECT_TRUE(Enabled(w->acDevOper));
    EXPECT_TRUE(w->fseSampleFreq->isEnabled());
    EXPECT_EQ(w->lSampleFreqUnit->text(),
              hv_common_res::unit_sec.Str() + " (" + qv::FormatFixedLocal(0.05, 2) + " - " +
                  qv::FormatFixedLocal(5, 2) + ")");
    const QString first = w->sgTempView->Cells(1, 7);
    EXPECT_TRUE(PumpUntil([&] { return w->sgTempView->Cells(1, 7) != first; }, 3000));   // the ramps moved
    EXPECT_TRUE(w->timerIdleUpdate->isActive());
    EXPECT_TRUE(Sink.entries.isEmpty());
}

// While the logger answers a refresh slowly the window keeps painting, and
// no button starts anything: no second refresh, no run, no closing. (Start
// is off during a refresh anyway: the refresh first forgets the logger.)
TEST_F(MonitorWindowTest, TheWindowRepaintsDuringARefreshAndTakesNoClick)
{
    auto w = Open();
    ASSERT_TRUE(Enabled(w->acDevOper));
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
        f.onlySub = 0x07;   // the live values: a 17-byte reply for six channels
        f.chunkSize = 1;
        f.chunkPauseMs = 60;   // about a second in all
    });
    Sim.ClearTraffic();
    ClicksDuringExchange clicks(*w, Driver, {w->bRefresh, w->bDevOper, w->bClose});
    QTest::mouseClick(w->bRefresh, Qt::LeftButton);
    EXPECT_TRUE(clicks.clickedDuringExchange);
    EXPECT_GT(clicks.paints, 0);
    int identifies = 0;
    for (const auto &request : Sim.Requests())
        identifies += request[2] == 0x00;
    EXPECT_EQ(identifies, 1);   // no second refresh
    EXPECT_FALSE(w->RunActive());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Sink.entries.isEmpty());
    EXPECT_TRUE(w->timerIdleUpdate->isActive());   // the refresh itself ended well
}

TEST_F(MonitorWindowTest, WithoutALoggerRefreshSaysSoAndStartStaysDisabled)
{
    UsePorts(QString());
    auto w = Open();
    EXPECT_TRUE(Sink.entries.isEmpty());   // the refresh on showing is quiet
    EXPECT_TRUE(w->acRefresh->Execute());
    EXPECT_EQ(Sink.Texts(), QStringList{hv_common_res::hint_devnotfound.Str()});
    EXPECT_FALSE(Enabled(w->acDevOper));
    EXPECT_FALSE(w->fseSampleFreq->isEnabled());
    EXPECT_EQ(w->sgTempView->RowCount(), 2);
    EXPECT_FALSE(w->timerIdleUpdate->isActive());
}

TEST_F(MonitorWindowTest, ARunTakesOneSamplePerPeriodFollowingTheRamps)
{
    auto w = Open();
    // About 1.2 s of acquisition. A busy machine may skip ticks, but none
    // can come twice: the run takes at most one sample per period of the
    // time it lasted (two per period would take twice that).
    QElapsedTimer clock;
    clock.start();
    Start(*w, 0.1);
    EXPECT_EQ(w->SampleTimerIntervalMs(), 100);
    EXPECT_FALSE(Enabled(w->acRefresh));   // one user of the driver
    EXPECT_FALSE(w->timerIdleUpdate->isActive());
    EXPECT_FALSE(w->scTempCurve->isEnabled());
    EXPECT_FALSE(w->fseSampleFreq->isEnabled());
    Pump(static_cast<int>(1200 - clock.elapsed()));
    Stop(*w);
    const int samples = w->Run().SampleCount();
    EXPECT_LE(samples, clock.elapsed() / 100 + 1);
    ExpectRampsInOrder(w->Run().Samples());
    EXPECT_EQ(w->scTempCurve->CurvePoints(), std::max(5, samples));
    EXPECT_EQ(w->scTempCurve->DrawCurveTo(), samples);
    EXPECT_TRUE(w->scTempCurve->RedrawEnabled());
    EXPECT_TRUE(w->scTempCurve->isEnabled());
    EXPECT_TRUE(Enabled(w->acDevOper));   // a stop leaves the logger usable
    EXPECT_TRUE(Enabled(w->acSaveData));
    EXPECT_TRUE(Enabled(w->acRefresh));
    EXPECT_FALSE(w->timerIdleUpdate->isActive());
    EXPECT_TRUE(Sink.entries.isEmpty());
    // The run's own connection, whole, in comm.log.
    const QStringList lines = CommLogLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().endsWith("open port " + QString::fromStdString(Sim.Path())));
    EXPECT_TRUE(lines.last().endsWith("close port " + QString::fromStdString(Sim.Path())));
    EXPECT_LE(lines.size(), TVHVCommLog::kHeadLines + 1 + TVHVCommLog::kTailLines);
}

TEST_F(MonitorWindowTest, ASaveUnderFahrenheitWritesTheLoggersCelsiusValues)
{
    SysCfg.TEMPUNIT = 1;
    // A process of a kind this edition hides, first in the list, is not
    // offered, and the save takes the process chosen.
    TProjectDef reflow = linktest::ReflowProcess("A Reflow", {{1, "top"}});
    ASSERT_TRUE(SaveProjectFile(ProjectFileName(reflow.ProjectName, 0), reflow));
    UseLaminatorProcess();
    ASSERT_EQ(ProjectList.size(), 2);
    auto w = Open();
    EXPECT_EQ(w->cmbProjectSel->count(), 1);
    EXPECT_EQ(w->cmbProjectSel->currentText(), "Lam A");
    Start(*w, 0.05);
    ASSERT_TRUE(PumpUntil([&] { return w->Run().SampleCount() >= 8; }));
    Stop(*w);
    const THVMonitorSamples &run = w->Run().Samples();
    // The chart shows °F, the run keeps °C.
    EXPECT_FLOAT_EQ(static_cast<float>(w->scTempCurve->Curves().Items(0)->Values(2)),
                    ToDisplayTemp(run.Value(2, 0), 1));
    ASSERT_TRUE(w->acSaveData->Execute());
    EXPECT_EQ(Sink.Texts(), QStringList{hint_datasavesucceed.Str()});
    const QString stamp = qv::FormatFileStamp(w->Run().StartTime());
    EXPECT_EQ(DataFolderFiles(), QStringList({"Lam A " + stamp + ".hvsd", "Lam A " + stamp + ".hvsp"}));
    TDevData d;
    ASSERT_TRUE(LoadCurveDataFile(DataPath + "Lam A " + stamp + ".hvsd", d));
    EXPECT_EQ(d.ProjectName, "Lam A");
    EXPECT_EQ(d.SampleCount, run.Count());   // the samples taken, no padding
    EXPECT_FLOAT_EQ(d.SamplePeriod, 0.05f);
    ASSERT_EQ(d.Channels.size(), 6);
    for (int c = 0; c < 6; ++c)
        for (int i = 0; i < d.SampleCount; ++i)
            ASSERT_FLOAT_EQ(d.Channels[c].Samples[i], run.Value(i, c)) << c << " " << i;
    ExpectRampsInOrder(run);
    TProjectDef copy;
    ASSERT_TRUE(LoadProjectFile(DataPath + "Lam A " + stamp + ".hvsp", copy));
    EXPECT_EQ(copy.OvenType, 2);
    EXPECT_EQ(copy.Laminator.Channels.size(), 3);
}

TEST_F(MonitorWindowTest, ClickingPointThreeShowsTheStartPlus150Ms)
{
    auto w = Open();
    Start(*w, 0.05);
    ASSERT_TRUE(PumpUntil([&] { return w->Run().SampleCount() >= 6; }));
    Stop(*w);
    TQVStaticCurve &chart = *w->scTempCurve;
    const TQVRect r = chart.LastCoordRect();
    int x = 0;
    ASSERT_TRUE(chart.PointIndexToPixelX(3, r, x));
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(x, (r.Top + r.Bottom) / 2));
    qv::TDateTimeFields f = qv::DecodeDateTime(w->Run().StartTime() + 150 / 86400000.0);
    const QString expected = QString::asprintf("%02d:%02d:%02d-%03d", f.hour, f.minute, f.second, f.msec);
    EXPECT_EQ(w->sgTempView->Cells(2, 1), expected);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(w->sgTempView->Cells(2, c + 2), LiveValueText(w->Run().Samples().Value(3, c))) << c;
}

TEST_F(MonitorWindowTest, ALoggerFallingSilentEndsTheRunAndARefreshBringsItBack)
{
    auto w = Open();
    Start(*w, 0.1);
    ASSERT_TRUE(PumpUntil([&] { return w->Run().SampleCount() >= 3; }));
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) { f.noReply = true; });
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(PumpUntil([&] { return !w->RunActive(); }));
    EXPECT_LT(t.elapsed(), 5000);   // bounds a hang; the log shows why it ended
    // Three live reads in a row went unanswered, and the run ended there.
    const QStringList outcomes = RequestOutcomes();
    ASSERT_GE(outcomes.size(), 4);
    EXPECT_EQ(outcomes.mid(outcomes.size() - 4), QStringList({"recv data", "timeout", "timeout", "timeout"}))
        << outcomes.join(u',').toStdString();
    EXPECT_EQ(Sink.Texts(), QStringList{hv_common_res::hint_devcommerror.Str()});
    const int kept = w->Run().SampleCount();
    EXPECT_GE(kept, 3);
    Pump(300);
    EXPECT_EQ(w->Run().SampleCount(), kept);   // the timer is gone
    EXPECT_TRUE(w->scTempCurve->isEnabled());
    EXPECT_TRUE(w->scTempCurve->RedrawEnabled());
    EXPECT_TRUE(Enabled(w->acSaveData));
    EXPECT_FALSE(Enabled(w->acDevOper));
    EXPECT_FALSE(w->timerIdleUpdate->isActive());

    Sim.Configure([](hvsim::State &, hvsim::Faults &f) { f.noReply = false; });
    Pump(300);   // late replies drain
    EXPECT_TRUE(w->acRefresh->Execute());
    EXPECT_TRUE(Enabled(w->acDevOper));
    EXPECT_FALSE(Enabled(w->acSaveData));   // the refresh rebuilt the chart
    Start(*w, 0.1);
    Pump(1000);
    Stop(*w);
    // One sample per period, not two (a busy machine may only lose ticks).
    EXPECT_GE(w->Run().SampleCount(), 5);
    EXPECT_LE(w->Run().SampleCount(), 12);
}

TEST_F(MonitorWindowTest, AHungUpLoggerEndsTheRunWithItsSamplesSavable)
{
    UseLaminatorProcess();
    auto w = Open();
    Start(*w, 0.05);
    ASSERT_TRUE(PumpUntil([&] { return w->Run().SampleCount() >= 4; }));
    Sim.Stop();   // the pseudo-terminal closes
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(PumpUntil([&] { return !w->RunActive(); }));
    EXPECT_LT(t.elapsed(), 5000);   // bounds a hang; the log shows why it ended
    // Each read saw the hang-up at once instead of waiting out its time-out.
    const QStringList outcomes = RequestOutcomes();
    ASSERT_GE(outcomes.size(), 3);
    EXPECT_EQ(outcomes.mid(outcomes.size() - 3), QStringList({"port hung up", "port hung up", "port hung up"}))
        << outcomes.join(u',').toStdString();
    EXPECT_EQ(Sink.Texts(), QStringList{hv_common_res::hint_devcommerror.Str()});
    Sink.Clear();
    ASSERT_TRUE(w->acSaveData->Execute());
    EXPECT_EQ(Sink.Texts(), QStringList{hint_datasavesucceed.Str()});
}

TEST_F(MonitorWindowTest, ARunThatFindsNoLoggerEndsWithTheMessage)
{
    auto w = Open();
    UsePorts(QString());
    w->fseSampleFreq->setValue(0.1);
    ASSERT_TRUE(w->acDevOper->Execute());
    ASSERT_TRUE(PumpUntil([&] { return !w->RunActive(); }));
    EXPECT_EQ(Sink.Texts(), QStringList{hv_common_res::hint_devnotfound.Str()});
    EXPECT_FALSE(Enabled(w->acDevOper));
    EXPECT_FALSE(Enabled(w->acSaveData));
    EXPECT_TRUE(Enabled(w->acRefresh));
}

TEST_F(MonitorWindowTest, SavingNeedsAProcessAndTwoSamples)
{
    auto w = Open();
    Start(*w, 0.05);
    ASSERT_TRUE(PumpUntil([&] { return w->Run().SampleCount() >= 3; }));
    Stop(*w);
    ASSERT_TRUE(w->acSaveData->Execute());   // the process list is empty
    EXPECT_EQ(Sink.Texts(), QStringList{hint_datasavefailed.Str()});
    EXPECT_TRUE(DataFolderFiles().isEmpty());

    UseLaminatorProcess();
    Sink.Clear();
    THVMonitorRun one;
    one.Start(qv::Now(), 0.1f);
    one.SetupChannels(2);
    one.TakeReport({true, true, 0, true});
    struct : IHVMonitorView {
        void SuspendRedraw() override {}
        void AppendPoint(int, const QVector<float> &) override {}
        void ShowLiveValues(const QString &, const QStringList &) override {}
        void ResumeRedraw() override {}
    } view;
    one.Tick(view);
    EXPECT_FALSE(SaveMonitorRun(one, &ProjectList[0]).DataFileSaved);
    EXPECT_TRUE(DataFolderFiles().isEmpty());   // nothing half-written
}

TEST_F(MonitorWindowTest, ClosingDuringARunOrItsSearchEndsTheReader)
{
    {
        auto w = Open();
        Start(*w, 0.05);
        ASSERT_TRUE(PumpUntil([&] { return w->Run().SampleCount() >= 2; }));
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->RunActive());
        EXPECT_FALSE(Driver.Serial().Active());
    }
    {
        auto w = Open();
        Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
            f.replyDelayMs = 200;   // the reader's identify reply comes late
            f.onlySub = 0x00;
        });
        w->fseSampleFreq->setValue(0.1);
        ASSERT_TRUE(w->acDevOper->Execute());
        EXPECT_TRUE(w->RunActive());
        EXPECT_FALSE(w->Run().Running());   // searching
        // The search is part of the run: the reader alone uses the driver.
        EXPECT_FALSE(Enabled(w->acRefresh));
        EXPECT_FALSE(w->timerIdleUpdate->isActive());
        EXPECT_FALSE(Enabled(w->acDevOper));
        QElapsedTimer t;
        t.start();
        w->close();
        EXPECT_LT(t.elapsed(), 3000);
        EXPECT_FALSE(w->RunActive());
        Pump(100);   // the reader's last calls find the window closing
    }
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
        f.replyDelayMs = 0;
        f.onlySub = -1;
    });
    Pump(300);   // a late identify reply goes by
    {
        auto w = Open();
        ASSERT_TRUE(w->acDevOper->Execute());
        ASSERT_TRUE(PumpUntil([&] { return w->Run().Running(); }));
    }   // destroyed while running
    EXPECT_TRUE(Sink.entries.isEmpty());
    EXPECT_FALSE(Driver.Serial().Active());
}

TEST_F(MonitorWindowTest, ScreenshotsDuringAndAfterAnEightChannelRun)
{
    UseChannels(8);
    UseLaminatorProcess();
    auto w = Open();
    w->resize(1100, 680);
    Start(*w, 0.05);
    ASSERT_TRUE(PumpUntil([&] { return w->Run().SampleCount() >= 24; }));
    Pump(50);
    SaveScreenshot(*w, QStringLiteral("realtimemon_running.png"));
    Stop(*w);
    TQVStaticCurve &chart = *w->scTempCurve;
    int x = 0;
    chart.PointIndexToPixelX(w->Run().SampleCount() / 2, chart.LastCoordRect(), x);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(x, chart.LastCoordRect().Top + 20));
    QTest::mouseMove(&chart, QPoint(x, chart.LastCoordRect().Top + 20));
    SaveScreenshot(*w, QStringLiteral("realtimemon_after.png"));
    EXPECT_EQ(w->sgTempView->RowCount(), 10);
    // The axis labels lie inside the chart, none over another; the time
    // marks read seconds ("1.20"").
    const std::vector<TDrawnText> texts = DrawnTexts(chart, 96, chart.width(), chart.height());
    int seconds = 0;
    for (const TDrawnText &t : texts) {
        EXPECT_TRUE(chart.rect().contains(t.Box)) << t.Text.toStdString();
        seconds += t.Text.endsWith('"');
    }
    EXPECT_EQ(OverlappingTexts(texts), QStringList());
    EXPECT_GE(seconds, 5);
}

// A typed period is clamped to 0.05 .. 5 s when the edit is left, or when
// the run starts while it is still being typed; the run samples at it.
TEST_F(MonitorWindowTest, ATypedPeriodIsClampedAndTheRunSamplesAtIt)
{
    struct Row {
        const char *typed;   // "." stands for the locale's separator
        bool leave;
        const char *shown;
        int timerMs;
    };
    const Row rows[] = {
        {"7", true, "5.00", 5000},
        {"0.07", true, "0.07", 70},
        {"0.01", true, "0.05", 50},
        {"12", false, "5.00", 5000},
    };
    auto w = Open();
    for (const Row &r : rows) {
        ASSERT_TRUE(PumpUntil([&] { return Enabled(w->acDevOper); }));
        const QString typed = typing::Local(r.typed);
        if (r.leave) {
            EXPECT_EQ(typing::TypeAndLeave(w->fseSampleFreq, typed), typing::Local(r.shown)) << r.typed;
        } else {
            QApplication::setActiveWindow(w.get());
            w->fseSampleFreq->setFocus();
            w->fseSampleFreq->selectAll();
            QTest::keyClicks(w->fseSampleFreq, typed);
        }
        ASSERT_TRUE(w->acDevOper->Execute());
        ASSERT_TRUE(PumpUntil([&] { return w->Run().Running(); }));
        EXPECT_EQ(w->SampleTimerIntervalMs(), r.timerMs) << r.typed;
        EXPECT_EQ(w->fseSampleFreq->text(), typing::Local(r.shown)) << r.typed;
        Stop(*w);
    }
}
