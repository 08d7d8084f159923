// The monitor's run without its window: the sampling tick, the redraw every
// 500 ms on the replaceable clock, the chart's texts and the curve set.
#include <gtest/gtest.h>

#include <QLocale>

#include "frame/hv_common_units.h"
#include "link/hv_realtimemon_run.h"

namespace {

struct TFakeView : IHVMonitorView {
    QStringList calls;
    QVector<int> points;
    QVector<QVector<float>> display;
    QString time;
    QStringList values;
    QVector<int> redrawnAt;             // points drawn at each redraw
    THVMonitorRun *reenter = nullptr;   // ticks again from inside a tick

    void SuspendRedraw() override { calls << QStringLiteral("suspend"); }
    void AppendPoint(int index, const QVector<float> &d) override
    {
        calls << QStringLiteral("point");
        points << index;
        display << d;
        if (reenter) {
            EXPECT_FALSE(reenter->Tick(*this));
        }
    }
    void ShowLiveValues(const QString &t, const QStringList &v) override
    {
        calls << QStringLiteral("grid");
        time = t;
        values = v;
    }
    void ResumeRedraw() override
    {
        calls << QStringLiteral("redraw");
        redrawnAt << points.size();
    }
};

THVDisplayUnits Fahrenheit()
{
    THVDisplayUnits u;
    u.TEMPUNIT = 1;
    return u;
}

class MonitorRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Start = qv::EncodeDateTime(2026, 5, 14, 10, 20, 30, 400);
        Clock = Start;
        qv::SetNowSource([this] { return Clock; });
    }
    void TearDown() override
    {
        qv::SetNowSource({});
        SetDisplayUnitsReader(nullptr);
    }
    // A run of `channels` whose reading thread is acquiring.
    void Acquiring(float period, int channels)
    {
        Run.Start(Clock, period);
        Run.SetupChannels(channels);
        Run.TakeReport({true, true, 0, true});
    }
    void Advance(int ms) { Clock += ms / 86400000.0; }

    qv::TDateTime Start = 0;
    qv::TDateTime Clock = 0;
    THVMonitorRun Run;
    TFakeView View;
};

QString Local(const char *number)
{
    return QString::fromLatin1(number).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

} // namespace

TEST(MonitorTimer, PeriodInWholeMilliseconds)
{
    EXPECT_EQ(SampleTimerPeriodMs(0.05), 50);
    EXPECT_EQ(SampleTimerPeriodMs(0.05f), 50);
    EXPECT_EQ(SampleTimerPeriodMs(0.35), 350);
    EXPECT_EQ(SampleTimerPeriodMs(0.15f), 150);
    EXPECT_EQ(SampleTimerPeriodMs(5.0), 5000);
    // Periods whose product lies just below the whole millisecond.
    EXPECT_EQ(SampleTimerPeriodMs(2.01), 2010);
    EXPECT_EQ(SampleTimerPeriodMs(4.06), 4060);
    EXPECT_EQ(SampleTimerPeriodMs(0.35f), 350);
}

TEST_F(MonitorRunTest, TicksTakeNothingUntilTheThreadAcquiresWithValues)
{
    Run.Start(Clock, 0.1f);
    Run.SetupChannels(2);
    EXPECT_FALSE(Run.Tick(View));   // searching
    Run.TakeReport({true, true, 0, false});
    EXPECT_FALSE(Run.Tick(View));   // no values yet
    Run.TakeReport({true, true, 0, true});
    View.reenter = &Run;            // a tick that finds one busy takes nothing
    EXPECT_TRUE(Run.Tick(View));
    EXPECT_EQ(Run.SampleCount(), 1);
    Run.TakeReport({false, true, 0, true});
    View.reenter = nullptr;
    EXPECT_FALSE(Run.Tick(View));   // ended
    EXPECT_TRUE(Run.ChartHasData());
}

TEST_F(MonitorRunTest, EachTickAddsOnePointAndRedrawsEvery500Ms)
{
    SetDisplayUnitsReader(Fahrenheit);
    Acquiring(0.05f, 3);
    for (int i = 0; i < 25; ++i) {
        Run.TakeValues({100.0f + i, -40.0f, 25.5f});
        Advance(50);
        ASSERT_TRUE(Run.Tick(View));
    }
    EXPECT_EQ(Run.SampleCount(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(View.points[i], i);
    EXPECT_FLOAT_EQ(View.display[3][0], 217.4f);   // 103 °C shown in °F
    EXPECT_FLOAT_EQ(View.display[3][1], -40.0f);
    EXPECT_FLOAT_EQ(Run.Samples().Value(3, 0), 103.0f);   // kept in °C
    // Ten ticks of 50 ms make 500 ms (give or take the last bit of the
    // timestamps): grid and chart about every ten ticks, each redraw right
    // after its grid.
    ASSERT_EQ(View.redrawnAt.size(), 2);
    EXPECT_TRUE(View.redrawnAt[0] == 10 || View.redrawnAt[0] == 11);
    EXPECT_GE(View.redrawnAt[1] - View.redrawnAt[0], 10);
    EXPECT_EQ(View.calls.mid(0, 2), QStringList({"suspend", "point"}));
    EXPECT_EQ(View.calls.count(QStringLiteral("grid")), 2);
    EXPECT_EQ(View.calls.indexOf(QStringLiteral("grid")) + 1, View.calls.indexOf(QStringLiteral("redraw")));
    EXPECT_EQ(View.time, "10:20:31");
    const int i = View.redrawnAt[1] - 1;   // the values of that tick, in °F
    EXPECT_EQ(View.values, QStringList({LiveValueText(100.0f + i), Local("-40.0"), Local("77.9")}));
    EXPECT_EQ(View.values[0], Local(i == 19 ? "246.2" : i == 20 ? "248.0" : "249.8"));
}

TEST_F(MonitorRunTest, TextsAfterARun)
{
    Acquiring(0.05f, 2);
    EXPECT_EQ(Run.PointText(3), QString());   // no sample yet
    EXPECT_EQ(Run.VerGridMark(3), Local("0.15") + '"');
    for (int i = 0; i < 5; ++i)
        Run.Tick(View);
    EXPECT_EQ(Run.SampleTimeText(3), "10:20:30-550");   // the start plus 150 ms
    EXPECT_EQ(Run.SampleTimeText(20), "10:20:31-400");
    EXPECT_EQ(Run.PointText(29), "10:20:31");           // round(1.45 s)
    EXPECT_EQ(Run.PointText(50), "10:20:33");           // round(2.5000000373 s): 0.05 is a single
    THVMonitorRun fresh;
    EXPECT_EQ(fresh.VerGridMark(3), QString());          // before any run
}

TEST_F(MonitorRunTest, TheCurveSetHoldsExactlyTheSamplesTakenInCelsius)
{
    SetDisplayUnitsReader(Fahrenheit);
    Acquiring(0.1f, 2);
    TDevData d;
    Run.TakeValues({21.3f, -5.1f});
    Run.Tick(View);
    EXPECT_FALSE(Run.MakeDevData(QStringLiteral("P"), d));   // one sample is no curve
    Run.TakeValues({22.7f, 1370.0f});
    Run.Tick(View);
    Run.Tick(View);
    ASSERT_TRUE(Run.MakeDevData(QStringLiteral("P"), d));
    EXPECT_EQ(d.ProjectName, "P");
    EXPECT_EQ(d.SampleCount, 3);
    EXPECT_FLOAT_EQ(d.SamplePeriod, 0.1f);
    EXPECT_EQ(d.RecordStart, Start);
    ASSERT_EQ(d.Channels.size(), 2);
    EXPECT_EQ(d.Channels[0].ChannelId, 1);
    EXPECT_EQ(d.Channels[1].ChannelId, 2);
    EXPECT_EQ(d.Channels[0].Samples, (QVector<float>{21.3f, 22.7f, 22.7f}));
    EXPECT_EQ(d.Channels[1].Samples, (QVector<float>{-5.1f, 1370.0f, 1370.0f}));
    // A refresh rebuilds the chart: nothing left to save.
    Run.SetupChannels(2);
    EXPECT_FALSE(Run.ChartHasData());
    EXPECT_FALSE(Run.MakeDevData(QStringLiteral("P"), d));
}

TEST(MonitorSamples, GrowAcrossBlocksWithoutLosingValues)
{
    THVMonitorSamples s;
    s.Reset(3);
    for (int i = 0; i < 5000; ++i)
        s.Append({static_cast<float>(i), static_cast<float>(-i)});   // the third channel missing
    EXPECT_EQ(s.Count(), 5000);
    EXPECT_EQ(s.Value(4321, 0), 4321.0f);
    EXPECT_EQ(s.Value(1024, 1), -1024.0f);
    EXPECT_EQ(s.Value(17, 2), 0.0f);
    EXPECT_EQ(s.Value(5000, 0), 0.0f);   // outside
}
