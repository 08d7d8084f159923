// The profile prediction window with the analysis window on a reflow curve
// set and its process written the way the download window writes them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "analysis/ui/hv_profileprediction.h"
#include "analysis/hv_profileprediction_res.h"
#include "analysis_window_fixture.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "platform/qv_format.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_radiogroup.h"
#include "platform/ui/qv_stringgrid.h"
#include "process/ui/hv_projecteditor.h"
#include "process/ui/hv_projecteditor_open.h"
#include "reflow_oven_demo.h"

using namespace fixtures;
namespace res = hv_profileprediction_res;

namespace {

// Fixture for the profile prediction window: each test starts with every edition feature enabled
// and a reflow curve set written, with its companion process file, to reflowFile.
class ProfilePredictionWindowTest : public AnalysisWindowFixture {
protected:
    void SetUp() override
    {
        AnalysisWindowFixture::SetUp();
        qv::Edition().EnableAll();
        reflowFile = Write("主板 20240301 081500.hvsd", ReflowOvenDemoSet(), ReflowOvenDemoProject());
    }
    void TearDown() override
    {
        // Puts the editor runner back to a modal exec(), so a runner replaced inside a test (as in
        // AnotherSetOrATakenBackProcessClosesThePredictionFirst) does not carry into later tests.
        pe::EditorRunner() = [](TfHVProjectEditor &e) { e.exec(); };
        AnalysisWindowFixture::TearDown();
    }
    // Writes the curve set to the fixture directory and the process to its companion path. EXPECT
    // rather than ASSERT lets the path come back after a failed save, and the test then fails on
    // its own checks.
    QString Write(const QString &name, const TDevData &data, TProjectDef def)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(SaveCurveDataFile(path, data));
        EXPECT_TRUE(SaveProjectFile(CompanionProjectFile(path), def));
        return path;
    }
    // The analysis window on the reflow set, references and PWI shown.
    static void Load(TfHVDataAnalysis &w, const QString &file)
    {
        // An ASSERT inside a void helper leaves only this helper, so a caller whose load failed
        // still goes on with an empty window.
        ASSERT_TRUE(w.LoadDataFile(file));
        Show(w);
        w.resize(1180, 720);
        // With the reference values shown, the statistics grid keeps its reference row (before
        // holds n + 2 rows), and the PWI box lets the PWI fields be filled.
        w.cbShowRefValue->setChecked(true);
        w.cbShowPWI->setChecked(true);
        // Lets the check boxes' reactions run before the callers read the chart or the grid.
        QApplication::processEvents();
    }
    // Row 0 is read from the column titles and every other row from the cells, so index r in Rows
    // matches grid row r.
    static QStringList Row(const qv::TQVStringGrid *g, int row)
    {
        QStringList texts;
        for (int c = 0; c < g->ColCount(); ++c)
            texts << (row == 0 ? g->TitleText(c) : g->Cells(c, row));
        return texts;
    }
    static QVector<QStringList> Rows(const qv::TQVStringGrid *g)
    {
        QVector<QStringList> rows;
        for (int r = 0; r < g->RowCount(); ++r)
            rows << Row(g, r);
        return rows;
    }
    // "曲线模拟" on the analysis window's tool bar.
    static TfHVProfilePrediction &Open(TfHVDataAnalysis &w)
    {
        // Refreshes the actions' states first, so the enabled check below does not read a stale
        // state.
        w.alMain->UpdateAll();
        EXPECT_TRUE(w.acProfilePrediction->isEnabled());
        // Clicks the tool-bar button, as a user would, rather than executing the action directly;
        // the click is what fills fHVProfilePrediction.
        QTest::mouseClick(w.tbMain->widgetForAction(w.acProfilePrediction), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_NE(fHVProfilePrediction, nullptr);
        return *fHVProfilePrediction;
    }
    static void TypeSpeed(TfHVProfilePrediction &p, const QString &text)
    {
        // Selects the whole field first so the typed text replaces the speed, such as "700.00",
        // instead of adding to it.
        p.leNewConveyorVelo->selectAll();
        QTest::keyClicks(p.leNewConveyorVelo, text);
    }

    QString reflowFile;
};

} // namespace

TEST_F(ProfilePredictionWindowTest, HalfSpeedShowsBothCurveSetsAndRestoresOnClose)
{
    TfHVDataAnalysis w;
    Load(w, reflowFile);
    const int n = static_cast<int>(w.Data.DevData.Channels.size());
    const QString title = w.scTempCurve->Title();
    const QVector<QStringList> before = Rows(w.sgStatData);
    const float maxPWI = w.MaxPWI;
    // Row 0 holds the titles, rows 1..n the channels and row n + 1 the reference values.
    ASSERT_EQ(before.size(), n + 2);   // titles, channels, reference row
    EXPECT_TRUE(ProfilePredictionEnabled(w));

    TfHVProfilePrediction &p = Open(w);
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(p.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(p.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(p.parentWidget(), &w);
    // While the prediction window is open, the X-axis mark mode is held at index 0 and cannot be
    // changed.
    EXPECT_FALSE(w.rgXAxisMarkMode->isEnabled());
    EXPECT_EQ(qv::RadioIndex(w.rgXAxisMarkMode), 0);
    EXPECT_EQ(p.SavedTitle, title);
    // The window is placed against the screen's top right corner.
    EXPECT_EQ(p.frameGeometry().right(), p.screen()->geometry().right());
    EXPECT_EQ(p.frameGeometry().top(), p.screen()->geometry().top());
    EXPECT_EQ(p.leOrgConveyorVelo->text(), "700.00");
    EXPECT_EQ(p.leNewConveyorVelo->text(), "700.00");
    EXPECT_TRUE(p.leOrgConveyorVelo->isReadOnly());
    const qv::TQVStringGrid &g = *p.sgTempZoneSetting;
    // Four columns and nine rows: the title row, then one row per zone, so row 7 is the seventh
    // zone.
    ASSERT_EQ(g.ColCount(), 4);
    ASSERT_EQ(g.RowCount(), 9);
    EXPECT_EQ(Row(&g, 0), (QStringList{"名称", "长度", "当前", "预设"}));
    EXPECT_EQ(Row(&g, 7), (QStringList{"温区7", "400.00", "255.0", "255.0"}));
    // Only the preset column can be edited; the current values come from the process.
    EXPECT_TRUE(g.Column(2).ReadOnly);
    EXPECT_FALSE(g.Column(3).ReadOnly);

    // Half of the original 700.00, so the predicted run takes about twice the measured time.
    TypeSpeed(p, "350");
    QTest::mouseClick(p.bPrediction, Qt::LeftButton);
    // An empty sink means the run reported no message; on failure, the last text is printed.
    EXPECT_TRUE(sink.entries.isEmpty()) << sink.LastText().toStdString();

    // Measured curves first, then the predicted ones: negative channel
    // numbers, twice as wide, in their channel's colour.
    const TQVCurves &curves = w.scTempCurve->Curves();
    // Curves 0..n-1 are the measured ones, with tags 1..n. Curves n..2n-1 are their predictions,
    // with tags -1..-n in the same order.
    ASSERT_EQ(curves.Count(), 2 * n);
    for (int i = 0; i < n; ++i) {
        const TQVCurve *m = curves.Items(i);
        const TQVCurve *s = curves.Items(n + i);
        EXPECT_EQ(m->Tag(), i + 1);
        EXPECT_EQ(s->Tag(), -(i + 1));
        EXPECT_FLOAT_EQ(m->LineStyle().Width(), 0.25f);
        EXPECT_FLOAT_EQ(s->LineStyle().Width(), 0.5f);
        EXPECT_EQ(s->LineStyle().Color(), m->LineStyle().Color());
        EXPECT_EQ(m->LineStyle().Color(), static_cast<TColor>(w.ChannelColor(i + 1)));
    }
    // The boards leave the last zone still hot; the doubled cooling past it
    // ends at the coolest each was measured at, not below the room.
    for (const TPredictionCurve &c : p.Prediction.Curves) {
        // For each channel, the lowest predicted value must equal the lowest measured one.
        const float coolest = *std::min_element(c.Measured.Values.cbegin(), c.Measured.Values.cend());
        EXPECT_EQ(*std::min_element(c.Predicted.Values.cbegin(), c.Predicted.Values.cend()), coolest) << c.ChannelId;
    }
    // Each curve keeps its own length: the measured ones their 400 samples.
    ASSERT_EQ(w.CurveRealPoints.size(), 2 * n);
    // At half speed the 400 measured samples stretch to more than 790 predicted points, and the
    // chart's length follows the longest curve.
    EXPECT_EQ(w.CurveRealPoints[0], 400);
    EXPECT_GT(w.CurveRealPoints[n], 790);
    EXPECT_EQ(w.scTempCurve->CurvePoints(), w.CurveRealPoints[n]);
    EXPECT_TRUE(w.scTempCurve->Title().isEmpty());

    // Statistics: the measured rows as before, then the "SIM: " rows.
    ASSERT_EQ(w.sgStatData->RowCount(), 2 * n + 2);
    for (int r = 1; r <= n; ++r)
        EXPECT_EQ(Row(w.sgStatData, r), before[r]) << r;
    EXPECT_EQ(Row(w.sgStatData, 2 * n + 1), before[n + 1]);
    for (int r = n + 1; r <= 2 * n; ++r)
        EXPECT_TRUE(w.sgStatData->Cells(1, r).startsWith("SIM: ")) << r;
    // The first predicted row takes channel 1's name behind the "SIM: " prefix.
    EXPECT_EQ(w.sgStatData->Cells(1, n + 1), "SIM: 板1");
    // Both PWI fields use res::fmt_pwi: the original from the window's MaxPWI before the run, the
    // new one from MaxPredictedPWI.
    EXPECT_EQ(p.leOrgPWI->text(), qv::Format(res::fmt_pwi, {maxPWI}));
    EXPECT_EQ(p.leNewPWI->text(), qv::Format(res::fmt_pwi, {w.MaxPredictedPWI}));
    EXPECT_FALSE(p.leNewPWI->text().isEmpty());

    // Both windows side by side, as the user sees them.
    const QPixmap left = w.grab();
    const QPixmap right = p.grab();
    // One picture holding both windows with an 8-pixel dark gray gap, saved under Artifacts() for
    // inspection.
    QPixmap both(left.width() + right.width() + 8, std::max(left.height(), right.height()));
    both.fill(Qt::darkGray);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + 8, 0, right);
    painter.end();
    EXPECT_TRUE(both.save(Artifacts() + "/profileprediction.png"));

    // Closing only hides the window. The pointer stays set, and the chart, title, mark mode and
    // statistics return to exactly their state before the prediction.
    QTest::mouseClick(p.bClose, Qt::LeftButton);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(fHVProfilePrediction, &p);   // kept for the next use
    EXPECT_TRUE(w.rgXAxisMarkMode->isEnabled());
    EXPECT_EQ(w.scTempCurve->Title(), title);
    EXPECT_EQ(curves.Count(), n);
    EXPECT_EQ(w.scTempCurve->CurvePoints(), 400);
    EXPECT_EQ(Rows(w.sgStatData), before);
}

TEST_F(ProfilePredictionWindowTest, FasterSpeedPredictedCurvesEndAtTheirData)
{
    // At twice the speed the prediction spans half the measured time: each
    // predicted curve ends at its own last value, not at zeros up to the
    // measured length.
    TfHVDataAnalysis w;
    Load(w, reflowFile);
    const int n = static_cast<int>(w.Data.DevData.Channels.size());
    TfHVProfilePrediction &p = Open(w);
    TypeSpeed(p, "1400");
    QTest::mouseClick(p.bPrediction, Qt::LeftButton);
    EXPECT_TRUE(sink.entries.isEmpty()) << sink.LastText().toStdString();
    // At 1400 the predicted curves are shorter than the measured ones, so the chart keeps the
    // measured 400 points.
    ASSERT_EQ(w.scTempCurve->Curves().Count(), 2 * n);
    EXPECT_EQ(w.scTempCurve->CurvePoints(), 400);
    for (int i = 0; i < n; ++i) {
        const TPredictionCurve &c = p.Prediction.Curves[i];
        const TQVCurve *s = w.scTempCurve->Curves().Items(n + i);
        EXPECT_EQ(w.CurveRealPoints[i], 400) << i;
        // Each predicted curve's real length equals its own point count, under 210 (about half of
        // 400). Drawing stops there, and the last drawn value is the prediction's last value.
        EXPECT_EQ(w.CurveRealPoints[n + i], c.Predicted.Count) << i;
        EXPECT_LT(c.Predicted.Count, 210) << i;
        EXPECT_EQ(s->DrawTo(), c.Predicted.Count) << i;
        EXPECT_FLOAT_EQ(s->Values(c.Predicted.Count - 1), c.Predicted.Values.last()) << i;
    }
    // Closing here also puts the measured chart back for the fixture's teardown.
    p.close();
}

TEST_F(ProfilePredictionWindowTest, CurvesAddedTogetherEqualThoseAddedOneByOne)
{
    // Lengths that grow and shrink across pages, so the chart grows after
    // a curve added one by one was already filled; a NaN and °F too.
    SysCfg.TEMPUNIT = 1;
    QVector<TCurveData> curves;
    const int lengths[] = {5000, 9000, 120, 13000, 4096, 4097, 1, 0, 8200, 300};
    for (int i = 0; i < static_cast<int>(std::size(lengths)); ++i) {
        TCurveData c;
        // Odd indexes get negative tags, as predicted curves do; colours and widths differ per
        // curve so a mix-up would show.
        c.ChannelId = i % 2 ? -(i + 1) : i + 1;
        c.Color = 0x102030 * (i + 1);
        c.LineWidth = 0.25f * (i + 1);
        for (int k = 0; k < lengths[i]; ++k)
            c.Values << static_cast<float>(25 + 200 * std::sin(0.001 * k * (i + 1)) - 10 * i);
        curves << c;
    }
    // Curve 3 is 13000 long, so index 7000 lies well inside it; the block holding it must report
    // HasNaN in both charts.
    curves[3].Values[7000] = std::numeric_limits<float>::quiet_NaN();
    TfHVDataAnalysis serial, together;
    // Both windows start from an emptied chart, so any difference comes only from one call versus
    // many.
    serial.ResetCurveControl();
    together.ResetCurveControl();
    for (const TCurveData &c : curves)
        serial.SetCurveSeriesData(c, true, true);
    together.SetCurveSeriesData(curves, true, true);

    EXPECT_EQ(together.CurveRealPoints, serial.CurveRealPoints);
    // The chart's length is the longest curve's, 13000.
    EXPECT_EQ(together.scTempCurve->CurvePoints(), 13000);
    ASSERT_EQ(together.scTempCurve->Curves().Count(), curves.size());
    for (int i = 0; i < curves.size(); ++i) {
        const TQVCurve &a = *serial.scTempCurve->Curves().Items(i);
        const TQVCurve &b = *together.scTempCurve->Curves().Items(i);
        EXPECT_EQ(b.Tag(), a.Tag()) << i;
        // Each curve draws only to its own length (0 for the empty curve), never over the chart's
        // padding.
        EXPECT_EQ(b.DrawTo(), lengths[i]) << i;
        EXPECT_EQ(b.DrawTo(), a.DrawTo()) << i;
        EXPECT_EQ(b.MaxValue(), a.MaxValue()) << i;
        EXPECT_EQ(b.MinValue(), a.MinValue()) << i;
        ASSERT_EQ(b.PointCount(), a.PointCount()) << i;
        for (int k = 0; k < a.PointCount(); ++k)
            ASSERT_TRUE(b.Values(k) == a.Values(k) || (std::isnan(a.Values(k)) && std::isnan(b.Values(k))))
                << i << " " << k;
        // Compares every block that holds at least one of the curve's points.
        for (int blk = 0; blk * TQVCurve::BlockSize < a.PointCount(); ++blk) {
            EXPECT_EQ(b.BlockRange(blk).Min, a.BlockRange(blk).Min) << i << " " << blk;
            EXPECT_EQ(b.BlockRange(blk).Max, a.BlockRange(blk).Max) << i << " " << blk;
            EXPECT_EQ(b.BlockRange(blk).HasNaN, a.BlockRange(blk).HasNaN) << i << " " << blk;
        }
    }
    // The chart holds display values: curve 3's Celsius sample arrives converted to °F.
    EXPECT_FLOAT_EQ(together.scTempCurve->Curves().Items(3)->Values(1), CelsiusToDisplay(curves[3].Values[1], 1));
}

TEST_F(ProfilePredictionWindowTest, RefusalsFocusTheirFieldAndLeaveTheChart)
{
    TfHVDataAnalysis w;
    Load(w, reflowFile);
    TfHVProfilePrediction &p = Open(w);
    qv::TQVStringGrid &g = *p.sgTempZoneSetting;

    // A preset of 0, typed into zone 2's cell.
    QTest::mouseClick(p.bPrediction, Qt::LeftButton);   // a first, good run
    ASSERT_TRUE(sink.entries.isEmpty());
    const int curves = w.scTempCurve->Curves().Count();
    g.setFocus();
    // Column 3 is the preset column; row 2 is the second zone.
    g.SetCurrentCell(3, 2);
    QTest::keyClicks(&g, "0");
    // Return commits the editor's text to the cell before the run reads it.
    QTest::keyClick(g.Editor(), Qt::Key_Return);
    EXPECT_EQ(g.Cells(3, 2), "0");
    QTest::mouseClick(p.bPrediction, Qt::LeftButton);
    // The refusal reports a single message and moves the current cell and focus back to the zero
    // preset, leaving the chart as it was.
    EXPECT_EQ(sink.Texts(), QStringList{QString(res::err_tempnotpositive)});
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_TRUE(g.hasFocus() || g.isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w.scTempCurve->Curves().Count(), curves);

    // A speed that would take more than a hundred times as long.
    sink.Clear();
    // Restores a valid preset so that only the speed can be refused next.
    g.SetCells(3, 2, "160.0");
    // From 700 down to 6 stretches the run by about 117 times, past the hundredfold limit.
    TypeSpeed(p, "6");
    QTest::mouseClick(p.bPrediction, Qt::LeftButton);
    EXPECT_EQ(sink.Texts(), QStringList{QString(res::err_newvelo)});
    EXPECT_TRUE(p.leNewConveyorVelo->hasFocus());
    p.close();
}

TEST_F(ProfilePredictionWindowTest, ReuseRefillsFromTheCurrentSet)
{
    TProjectDef twoTemps = ReflowOvenDemoProject();
    twoTemps.ReflowOven.TempZoneType = 0;
    twoTemps.ReflowOven.Velo = 0.8f;
    twoTemps.ReflowOven.VeloUnitLen = 2;
    twoTemps.ReflowOven.TempZones[0].Temp2 = 150;
    const QString other = Write("主板 20240301 091500.hvsd", ReflowOvenDemoSet(4), twoTemps);

    TfHVDataAnalysis w;
    Load(w, reflowFile);
    TfHVProfilePrediction &p = Open(w);
    QTest::mouseClick(p.bPrediction, Qt::LeftButton);
    p.close();
    ASSERT_TRUE(w.LoadDataFile(other));
    TfHVProfilePrediction &again = Open(w);
    // Reopening returns the same window, refilled from the newly loaded set rather than holding
    // the first set's values.
    EXPECT_EQ(&again, &p);
    // No PWI from the first set carries over; the field stays empty until a run.
    EXPECT_TRUE(again.leOrgPWI->text().isEmpty());
    EXPECT_EQ(again.leOrgConveyorVelo->text(), "0.80");
    EXPECT_EQ(again.leOrgConveyorVelo->SubLabelB()->Caption(), SpeedUnitText({2, 1}));
    // Two temperatures per zone give six columns: name, length, then current and preset for each
    // temperature.
    ASSERT_EQ(again.sgTempZoneSetting->ColCount(), 6);
    EXPECT_EQ(Row(again.sgTempZoneSetting, 1), (QStringList{"温区1", "400.00", "140.0", "140.0", "150.0", "150.0"}));
    QTest::mouseClick(again.bPrediction, Qt::LeftButton);
    EXPECT_TRUE(sink.entries.isEmpty());
    // Eight curves: the other set's measured curves and one prediction for each.
    EXPECT_EQ(w.scTempCurve->Curves().Count(), 8);
    again.close();
}

TEST_F(ProfilePredictionWindowTest, AnotherSetOrATakenBackProcessClosesThePredictionFirst)
{
    TfHVDataAnalysis w;
    Load(w, reflowFile);
    const int n = static_cast<int>(w.Data.DevData.Channels.size());
    const QString title = w.scTempCurve->Title();
    auto predict = [&] {
        TfHVProfilePrediction &p = Open(w);
        TypeSpeed(p, "350");
        QTest::mouseClick(p.bPrediction, Qt::LeftButton);
        EXPECT_EQ(w.scTempCurve->Curves().Count(), 2 * n);
        return &p;
    };
    // Checks that only measured curves remain (every tag positive) and that no "SIM: " row is left
    // in the statistics.
    auto measuredOnly = [&](int curves) {
        EXPECT_EQ(w.scTempCurve->Curves().Count(), curves);
        for (int i = 0; i < w.scTempCurve->Curves().Count(); ++i)
            EXPECT_GT(w.scTempCurve->Curves().Items(i)->Tag(), 0) << i;
        for (int r = 1; r < w.sgStatData->RowCount(); ++r)
            EXPECT_FALSE(w.sgStatData->Cells(1, r).startsWith("SIM: ")) << r;
    };

    // The laminator set: its own eight curves, no prediction drawn under them.
    TfHVProfilePrediction *p = predict();
    // Loading the fixture's laminator set closes the prediction window before the new curves are
    // drawn. For that set, the action stays disabled.
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    EXPECT_FALSE(p->isVisible());
    measuredOnly(8);
    EXPECT_TRUE(w.scTempCurve->Title().contains("A线-早班"));
    EXPECT_FALSE(w.rgXAxisMarkMode->isEnabled());
    w.alMain->UpdateAll();
    EXPECT_FALSE(w.acProfilePrediction->isEnabled());

    // The process back from the editor: the measured set with its title.
    Load(w, reflowFile);
    p = predict();
    // Saves and closes the editor without a modal loop, so acProject returns on its own and the
    // test is not blocked.
    pe::EditorRunner() = [](TfHVProjectEditor &e) {
        e.show();
        e.acSave->Execute();
        e.acClose->Execute();
    };
    ASSERT_TRUE(w.acProject->Execute());
    // The only message is the editor's save confirmation.
    EXPECT_EQ(sink.Texts(), QStringList{"保存工艺成功。"});
    EXPECT_FALSE(p->isVisible());
    measuredOnly(n);
    EXPECT_EQ(w.scTempCurve->Title(), title);
    EXPECT_TRUE(w.rgXAxisMarkMode->isEnabled());
}

TEST_F(ProfilePredictionWindowTest, ShippedEditionHidesTheAction)
{
    // The shipped case runs first, before any prediction window has ever been created in this
    // test.
    for (bool shipped : {true, false}) {
        if (shipped)
            qv::Edition().SetProduction();
        else
            qv::Edition().EnableAll();
        TfHVDataAnalysis w;
        Load(w, reflowFile);
        w.alMain->UpdateAll();
        EXPECT_EQ(w.acProfilePrediction->isVisible(), !shipped);
        EXPECT_EQ(w.tbMain->widgetForAction(w.acProfilePrediction)->isVisible(), !shipped);
        if (shipped) {
            // In the shipped edition the action is hidden, refuses to execute and creates no
            // prediction window.
            EXPECT_FALSE(w.acProfilePrediction->Execute());
            EXPECT_EQ(fHVProfilePrediction, nullptr);
        } else {
            EXPECT_TRUE(w.acProfilePrediction->isEnabled());
        }
    }
}

TEST_F(ProfilePredictionWindowTest, FreedWithTheAnalysisWindow)
{
    {
        TfHVDataAnalysis w;
        Load(w, reflowFile);
        Open(w).close();
        ASSERT_NE(fHVProfilePrediction, nullptr);
    }
    EXPECT_EQ(fHVProfilePrediction, nullptr);
}
