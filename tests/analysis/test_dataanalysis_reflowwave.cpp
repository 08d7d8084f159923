// The analysis window with reflow-oven and wave-soldering curve sets: the
// statistics with their index, the zone table, the shipped edition, and
// messages of a refresh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>

#include <functional>

#include "analysis_window_fixture.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_stringgrid.h"
#include "reflow_demo.h"
#include "reflow_wave_fixtures.h"

using namespace fixtures;

namespace {

// Records like the test sink and runs a hook inside each error box, as a
// user's click would while the box is open.
class THookSink : public qv::TRecordingSink {
public:
    std::function<void()> OnError;
    void Error(const QString &text) override
    {
        qv::TRecordingSink::Error(text);
        if (OnError)
            OnError();
    }
};

class ReflowWaveWindowTest : public AnalysisWindowFixture {
protected:
    void SetUp() override
    {
        AnalysisWindowFixture::SetUp();
        qv::SetMessageSink(&hooks);
        qv::Edition().EnableAll();
        const QString board = dir.filePath("board.png");
        ASSERT_TRUE(ReflowDemoPicture().save(board));
        reflowFile = Write("无铅回流 20240301 081500.hvsd", ReflowDemoSet(ReflowDemoProject()),
                           ReflowDemoProject(board));
    }
    // A curve data file and its process file, as the download leaves them.
    QString Write(const QString &name, const TDevData &data, TProjectDef def)
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(SaveCurveDataFile(file, data));
        EXPECT_TRUE(SaveProjectFile(CompanionProjectFile(file), def));
        return file;
    }
    static QStringList Cells(const qv::TQVStringGrid *g)
    {
        QStringList texts;
        for (int row = 0; row < g->RowCount(); ++row)
            for (int c = 0; c < g->ColCount(); ++c)
                texts << (row == 0 ? g->TitleText(c) : g->Cells(c, row));
        return texts;
    }

    THookSink hooks;
    QString reflowFile;
};

} // namespace

TEST_F(ReflowWaveWindowTest, ShowsAReflowSetWithItsIndexAndZoneTable)
{
    TfHVDataAnalysis w;
    w.cbShowRefValue->setChecked(true);
    w.cbShowPWI->setChecked(true);
    ASSERT_TRUE(w.LoadDataFile(reflowFile));
    Show(w);

    EXPECT_TRUE(w.cbShowPWI->isVisible());
    EXPECT_TRUE(w.bSwitchROStatGrid->isVisible());
    ASSERT_EQ(w.sgStatData->ColCount(), 11);
    EXPECT_EQ(w.sgStatData->RowCount(), 10);   // titles, 8 channels, reference row
    EXPECT_EQ(w.sgStatData->TitleText(6), "峰值温度");
    EXPECT_EQ(Dot(w.sgStatData->Cells(6, 3)), "256.8(118%)");
    EXPECT_EQ(w.sgStatData->Cells(6, 1), "");   // air sensors show no peak
    EXPECT_EQ(Dot(w.sgStatData->Cells(7, 3)), "A 12.8");
    EXPECT_EQ(w.sgStatData->Cells(7, 8), "V");
    EXPECT_EQ(w.FlaggedCells, (QVector<TStatCellMark>{{3, 8, true}, {6, 3, true}, {6, 5, true}}));
    EXPECT_EQ(w.PWICaption, "NG [PWI = 118%]");
    EXPECT_EQ(w.PredictedPWICaption, "");
    EXPECT_TRUE(hooks.entries.isEmpty());

    // The zone table: the zones' names across, air then product rows.
    const qv::TQVStringGrid *zones = w.ZoneStatGrid();
    EXPECT_EQ(zones->ColCount(), 11);
    EXPECT_EQ(zones->RowCount(), 14);
    EXPECT_EQ(zones->FixedRows(), 1);
    EXPECT_EQ(zones->FixedCols(), 1);
    EXPECT_EQ(zones->Cells(0, 0), "温区");
    EXPECT_EQ(zones->Cells(10, 0), "10区");
    EXPECT_EQ(zones->Cells(0, 3), "均衡性");
    EXPECT_EQ(zones->Cells(0, 13), "热传递指数");
    EXPECT_EQ(Dot(zones->Cells(8, 11)), "252.9");
    EXPECT_FALSE(zones->isVisible());
    EXPECT_TRUE(w.grab().save(Artifacts() + "/dataanalysis_reflow.png"));

    w.acSwitchROStatGrid->Execute();
    QApplication::processEvents();
    EXPECT_TRUE(zones->isVisible());
    EXPECT_FALSE(w.sgStatData->isVisible());
    EXPECT_TRUE(w.grab().save(Artifacts() + "/dataanalysis_reflow_zones.png"));
    w.acSwitchROStatGrid->Execute();
    EXPECT_TRUE(w.sgStatData->isVisible());
}

TEST_F(ReflowWaveWindowTest, XLengthPastTheDataAndFahrenheitKeepEveryVerdict)
{
    TDevData wave = CurveSet({kWaveB1, kWaveB2, kWaveTop});
    wave.ProjectName = QStringLiteral("波峰");
    const QString waveFile = Write("波峰 20240301 081500.hvsd", wave, WaveProject(3));
    for (const QString &file : {reflowFile, waveFile}) {
        SysCfg.TEMPUNIT = 0;
        TfHVDataAnalysis w;
        w.cbShowRefValue->setChecked(true);
        w.cbShowPWI->setChecked(true);
        ASSERT_TRUE(w.LoadDataFile(file));
        if (file == waveFile) {
            Show(w);
            EXPECT_EQ(Dot(w.scTempCurve->Memo().Lines().join('|')), "锡温：250.0°C");
            EXPECT_EQ(w.PWICaption, "NG [PWI = -167%]");
            EXPECT_FALSE(w.bSwitchROStatGrid->isVisible());
            EXPECT_TRUE(w.grab().save(Artifacts() + "/dataanalysis_wave.png"));
        }
        const QStringList stats = Cells(w.sgStatData);
        const QStringList zones = Cells(w.ZoneStatGrid());
        const QVector<TStatCellMark> flagged = w.FlaggedCells;
        const QString pwi = w.PWICaption;
        EXPECT_FALSE(flagged.isEmpty());

        // Twice the recording's length (the chart pads every curve with
        // zeros), then a third of it (the chart shows the first third only).
        const int points = w.scTempCurve->CurvePoints();
        for (int xLen : {2 * points, points / 3}) {
            SCOPED_TRACE(xLen);
            w.Data.AxisSettings.XLenMode = 1;
            w.Data.AxisSettings.XLen = xLen;
            w.RebuildChart();
            EXPECT_EQ(w.scTempCurve->CurvePoints(), xLen);
            EXPECT_EQ(Cells(w.sgStatData), stats);
            EXPECT_EQ(Cells(w.ZoneStatGrid()), zones);
            EXPECT_EQ(w.FlaggedCells, flagged);
            EXPECT_EQ(w.PWICaption, pwi);
        }

        SysCfg.TEMPUNIT = 1;
        TfHVDataAnalysis f;
        f.cbShowRefValue->setChecked(true);
        f.cbShowPWI->setChecked(true);
        ASSERT_TRUE(f.LoadDataFile(file));
        EXPECT_EQ(f.FlaggedCells, flagged);
        EXPECT_EQ(f.PWICaption, w.PWICaption);
        EXPECT_EQ(f.MaxPWI, w.MaxPWI);
        if (file == reflowFile) {
            EXPECT_EQ(Dot(f.sgStatData->Cells(7, 3)), "A 23.0");
        }
    }
    EXPECT_TRUE(hooks.entries.isEmpty());
}

TEST_F(ReflowWaveWindowTest, ShippedEditionShowsNoReflowOrWaveColumnButTheZoneTable)
{
    qv::Edition().SetProduction();
    const QString waveFile = Write("波峰 20240301 081500.hvsd", CurveSet({kWaveB1}), WaveProject(1));
    for (const QString &file : {reflowFile, waveFile}) {
        TfHVDataAnalysis w;
        w.cbShowRefValue->setChecked(true);
        ASSERT_TRUE(w.LoadDataFile(file));
        Show(w);
        EXPECT_FALSE(w.cbShowPWI->isVisible());
        QStringList titles;
        for (int c = 0; c < w.sgStatData->ColCount(); ++c)
            titles << w.sgStatData->TitleText(c);
        EXPECT_EQ(titles, (QStringList{"通道", "名称", "当前值"})) << file.toStdString();
        EXPECT_EQ(w.PWICaption, "");
        const bool reflow = file == reflowFile;
        EXPECT_EQ(w.bSwitchROStatGrid->isVisible(), reflow);
        EXPECT_EQ(w.ZoneStatGrid()->RowCount(), reflow ? 14 : 1);
        EXPECT_EQ(w.ZoneStatGrid()->Cells(0, 0), reflow ? "温区" : "");
        if (reflow) {
            EXPECT_TRUE(w.grab().save(Artifacts() + "/dataanalysis_reflow_shipped.png"));
        }
    }
    EXPECT_TRUE(hooks.entries.isEmpty());
}

TEST_F(ReflowWaveWindowTest, ARefreshShowsItsMessagesOnceAndNeverRunsInsideItself)
{
    // n = 5, but the curves have only 5 points.
    const QString waveFile =
        Write("短 20240301 081500.hvsd", CurveSet({{100, 150, 210, 220, 150}, {90, 140, 205, 230, 140}}),
              WaveProject(2));
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(waveFile));
    EXPECT_EQ(hooks.Texts(), QStringList{"曲线长度应当大于预热区长度"});
    EXPECT_EQ(w.sgStatData->RowCount(), 3);
    EXPECT_EQ(Dot(w.scTempCurve->Memo().Lines().join('|')), "锡温：250.0°C");

    // A click while the box is open clears the grid and asks for a refresh:
    // it runs once the box is closed, and its box opens then.
    hooks.Clear();
    int nested = 0;
    hooks.OnError = [&] {
        if (++nested > 1)
            return;
        w.ClearStatGrids();
        w.RefreshStatistics();
        EXPECT_EQ(w.sgStatData->RowCount(), 1);   // not refreshed inside the box
    };
    w.ClearStatGrids();
    w.RefreshStatistics();
    EXPECT_EQ(nested, 1);   // one box for the refresh and the one asked for in it
    EXPECT_EQ(hooks.Texts(), QStringList{"曲线长度应当大于预热区长度"});
    EXPECT_EQ(w.sgStatData->RowCount(), 3);
    hooks.OnError = nullptr;

    // Every refresh of its own says it again.
    hooks.Clear();
    w.cbShowRefValue->setChecked(true);
    EXPECT_EQ(hooks.Texts(), QStringList{"曲线长度应当大于预热区长度"});
    EXPECT_EQ(w.sgStatData->RowCount(), 4);
}
