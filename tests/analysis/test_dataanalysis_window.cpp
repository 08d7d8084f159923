// The analysis window on files written the way the download window writes
// them: curves, lines, statistics, picture, channel list and settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include "analysis/ui/hv_dataanalysis.h"
#include "analysis/ui/hv_dataanalysis_ui.h"
#include "analysis/hv_statistics_chart.h"
#include "controls/ui/qv_compext_chart.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_common_handover.h"
#include "frame/hv_common_layout.h"
#include "frame/ui/hv_main.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_projectfile.h"
#include "analysis_window_fixture.h"
#include "controls/chart_texts.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_progfolder.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_radiogroup.h"
#include "platform/ui/qv_stringgrid.h"
#include "test_util.h"

using namespace fixtures;

namespace {

// Tests reach dataFile, project, dir and sink through the base fixture; this class adds only two
// read helpers for the grids and the chart's guide lines.
class DataAnalysisWindowTest : public AnalysisWindowFixture {
protected:
    // Returns one row's texts from left to right. Row 0 reads TitleText instead of Cells, so
    // headings can be compared as a list just like data rows. A row past RowCount is not checked.
    static QStringList Row(const qv::TQVStringGrid *g, int row)
    {
        QStringList texts;
        for (int c = 0; c < g->ColCount(); ++c)
            texts << (row == 0 ? g->TitleText(c) : g->Cells(c, row));
        return texts;
    }
    // Counts vertical guide lines whose Tag equals the given tag by adding each bool comparison as
    // 0 or 1. For example, twelve process lines tagged 1 plus one user line give 12 for tag 1.
    static int VerticalLines(const TQVStaticCurve *chart, int tag)
    {
        int n = 0;
        for (int i = 0; i < chart->GuideLines().VerGuideLineCount(); ++i)
            n += chart->GuideLines().VerGuideLines(i)->Tag() == tag;
        return n;
    }
};

} // namespace

TEST_F(DataAnalysisWindowTest, ShowsADownloadedThreePhaseSet)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    // The box is ticked after the load, so the tick alone must add the reference row that the
    // 10-row check below expects.
    w.cbShowRefValue->setChecked(true);
    Show(w);

    EXPECT_TRUE(w.Data.DataLoaded);
    EXPECT_TRUE(w.Data.ProjectLoaded);
    EXPECT_EQ(w.scTempCurve->Curves().Count(), 8);
    EXPECT_EQ(w.scTempCurve->CurvePoints(), 1800);
    // Four time lines per phase, unlocked, in the zone-line colour.
    EXPECT_EQ(VerticalLines(w.scTempCurve, 1), 12);
    // The first line is checked by its point index, not by time, so it does not depend on the time
    // unit.
    const TQVSCVerGuideLine *first = w.scTempCurve->GuideLines().VerGuideLines(0);
    EXPECT_EQ(first->PointIndex, 60);
    EXPECT_FALSE(first->Locked());
    EXPECT_EQ(first->LineStyle().Color(), 0x808000u);
    EXPECT_TRUE(w.scTempCurve->Title().contains("名称：A线-早班"));
    EXPECT_EQ(w.sgChannelList->RowCount(), 8);
    // Each channel row reads tick, channel number, name, and the colour as the decimal text of its
    // DefaultCurveColors entry.
    EXPECT_EQ(Row(w.sgChannelList, 6), (QStringList{"1", "7", "边框1", QString::number(DefaultCurveColors[6])}));
    EXPECT_FALSE(w.rgXAxisMarkMode->isEnabled());   // laminators have no conveyor

    // The grid shows exactly what the statistics computed.
    TStatInput in;
    // The statistics are computed again on a copy of Data, fed with the chart's curves and
    // CurveRealPoints, so the window's own state stays untouched while both sides get the same
    // input.
    TAnalysisSet copy = w.Data;
    in.Set = &copy;
    in.Curves = StatCurvesFromChart(w.scTempCurve->Curves(), w.CurveRealPoints, 0);
    in.ShowRefValue = true;
    THVStatistics stats(in);
    stats.Refresh();
    const TStatTable &t = stats.Result.Grid;
    ASSERT_EQ(w.sgStatData->ColCount(), t.ColCount());
    ASSERT_EQ(w.sgStatData->RowCount(), 10);   // titles, 8 channels, reference row
    // ASSERT stops at the first differing cell instead of reporting every cell after it.
    for (int row = 0; row < t.RowCount(); ++row)
        for (int c = 0; c < t.ColCount(); ++c)
            ASSERT_EQ(row == 0 ? w.sgStatData->TitleText(c) : w.sgStatData->Cells(c, row),
                      row == 0 ? t.TitleText(c) : t.Cell(c, row));
    // Titles keep label and unit on separate lines, split by a carriage return.
    EXPECT_EQ(w.sgStatData->TitleText(3), "1段峰值温度\r°C");
    EXPECT_EQ(w.sgStatData->Cells(0, 9), "参考值");
    EXPECT_FALSE(w.FlaggedCells.isEmpty());   // the lagging edge sensors
    EXPECT_EQ(w.FlaggedCells, stats.Result.FlaggedCells);
    EXPECT_TRUE(w.sgStatData->isEnabled());

    // The process picture with its markers (channel 1 in its colour).
    const QImage &bitmap = w.iGraph->Bitmap;
    ASSERT_FALSE(bitmap.isNull());
    // Only pixels exactly equal to channel 1's colour are counted, so blended edge pixels of a
    // marker do not add to the total.
    const QColor red(RedOf(DefaultCurveColors[0]), GreenOf(DefaultCurveColors[0]), BlueOf(DefaultCurveColors[0]));
    int markerPixels = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            markerPixels += bitmap.pixelColor(x, y) == red;
    EXPECT_GT(markerPixels, 20);

    EXPECT_TRUE(w.grab().save(Artifacts() + "/dataanalysis.png"));
}

TEST_F(DataAnalysisWindowTest, LauncherOpenerShowsThePictureOfALoadBeforeShow)
{
    bool checked = false;
    // A zero-delay timer fires once the window's own event loop runs, so the checks see the window
    // while OpenDataAnalysis is still inside it.
    QTimer::singleShot(0, [&] {
        TfHVDataAnalysis *w = fHVDataAnalysis;
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isModal() || w->isVisible());
        EXPECT_TRUE(w->Data.ProjectLoaded);
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        const QImage &b = w->iGraph->Bitmap;
        int blue = 0;   // the panel's glass
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                blue += b.pixelColor(x, y) == QColor(40, 60, 110);
        EXPECT_GT(blue, 100);
        checked = true;
        // Closing from inside the timer ends the window's loop, which lets OpenDataAnalysis
        // return.
        w->acClose->Execute();
    });
    OpenDataAnalysis(dataFile);
    EXPECT_TRUE(checked);
    // After the close, the global pointer is back to null.
    EXPECT_EQ(fHVDataAnalysis, nullptr);
}

TEST_F(DataAnalysisWindowTest, DownloadHandsTheFileToTheAnalysis)
{
    // The program folder and the launcher hooks are global, so they are set here and reset after
    // the launcher is gone.
    qv::SetProgramFolder(dir.path());
    UseBuiltinHomePage = true;
    // The download hook only leaves the file and the flag, as a finished download would. The
    // launcher must then pass the file on through the dataAnalysis hook.
    LauncherWindows().dataDownload = [this] {
        PendingDataFile = dataFile;
        OpenPendingDataFile = true;
    };
    LauncherWindows().dataAnalysis = OpenDataAnalysis;
    QString opened;
    int curves = 0;
    QTimer::singleShot(0, [&] {
        if (TfHVDataAnalysis *w = fHVDataAnalysis) {
            opened = w->Data.DataFilePath;
            curves = w->scTempCurve->Curves().Count();
            w->acClose->Execute();
        }
    });
    {
        TfHVMain launcher;
        launcher.acDataDownload->Execute();
    }
    LauncherWindows() = TLauncherWindows();
    qv::SetProgramFolder(QString());
    EXPECT_EQ(opened, dataFile);
    EXPECT_EQ(curves, 8);
    // The handover consumes both the flag and the path, so a later launch does not open the file
    // again.
    EXPECT_FALSE(OpenPendingDataFile);
    EXPECT_TRUE(PendingDataFile.isEmpty());
}

TEST_F(DataAnalysisWindowTest, MissingOrBrokenProcessStillOpensTheCurves)
{
    // An empty content means the process file is only removed. The second content is an
    // unterminated process file. In both cases the curves must open with no process: no guide
    // lines, default channel names and the three basic columns.
    for (const QByteArray &content : {QByteArray(), QByteArray("<ProjectDef>")}) {
        QFile::remove(CompanionProjectFile(dataFile));
        if (!content.isEmpty())
            testutil::WriteFile(CompanionProjectFile(dataFile), content);
        TfHVDataAnalysis w;
        ASSERT_TRUE(w.LoadDataFile(dataFile));
        Show(w);
        EXPECT_FALSE(w.Data.ProjectLoaded);
        EXPECT_EQ(w.scTempCurve->Curves().Count(), 8);
        EXPECT_EQ(w.scTempCurve->GuideLines().VerGuideLineCount(), 0);
        // Without a process, a channel row is ticked, numbered from 1 and has an empty name.
        EXPECT_EQ(Row(w.sgChannelList, 0), (QStringList{"1", "1", "", QString::number(DefaultCurveColors[0])}));
        EXPECT_EQ(Row(w.sgStatData, 0), (QStringList{"通道", "名称", "当前值"}));
        EXPECT_EQ(w.sgStatData->RowCount(), 9);
        EXPECT_TRUE(sink.entries.isEmpty());
    }
    // A curve data file that cannot be read leaves the window empty, silently.
    testutil::WriteFile(dataFile, "broken\r\n");
    TfHVDataAnalysis w;
    EXPECT_FALSE(w.LoadDataFile(dataFile));
    EXPECT_FALSE(w.Data.DataLoaded);
    EXPECT_EQ(w.scTempCurve->Curves().Count(), 0);
    EXPECT_EQ(w.scTempCurve->CurvePoints(), 2);
    EXPECT_EQ(w.sgChannelList->RowCount(), 0);
    EXPECT_EQ(w.sgStatData->RowCount(), 1);
    EXPECT_TRUE(sink.entries.isEmpty());
}

TEST_F(DataAnalysisWindowTest, FahrenheitDisplayGivesTheSameVerdicts)
{
    TfHVDataAnalysis celsius;
    celsius.cbShowRefValue->setChecked(true);
    ASSERT_TRUE(celsius.LoadDataFile(dataFile));
    // Each window reads the unit at load, so the setting is changed between the two loads.
    SysCfg.TEMPUNIT = 1;
    TfHVDataAnalysis fahrenheit;
    fahrenheit.cbShowRefValue->setChecked(true);
    ASSERT_TRUE(fahrenheit.LoadDataFile(dataFile));
    EXPECT_EQ(fahrenheit.FlaggedCells, celsius.FlaggedCells);
    EXPECT_EQ(fahrenheit.sgStatData->ColCount(), celsius.sgStatData->ColCount());
    EXPECT_EQ(fahrenheit.sgStatData->TitleText(3), "1段峰值温度\r°F");
    // Time cells are equal; the chart holds °F.
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(fahrenheit.sgStatData->Cells(5, row), celsius.sgStatData->Cells(5, row)) << row;
    // The chart's first value is the sample at ValidFirst, converted, which shows the chart starts
    // at ValidFirst rather than at sample 0.
    EXPECT_DOUBLE_EQ(fahrenheit.scTempCurve->Curves().Items(0)->Values(0),
                     CelsiusToFahrenheit(fahrenheit.Data.DevData.Channels[0].Samples[fahrenheit.Data.ValidFirst]));
}

TEST_F(DataAnalysisWindowTest, ChannelListDrivesCurvesAndRows)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    // Unticking channel 2: its curve hides and its row goes.
    w.sgChannelList->SetCells(0, 1, "0");
    // The edit handler is called directly, as an edit in the grid would call it.
    w.sgChannelList->OnCellEdited(w.sgChannelList, 0, 1);
    EXPECT_FALSE(w.scTempCurve->Curves().Items(1)->LineStyle().Visible());
    EXPECT_EQ(w.sgStatData->RowCount(), 8);
    EXPECT_EQ(w.sgStatData->Cells(0, 2), "3");
    int curve = -1;
    // After channel 2 is hidden, stat row 2 shows channel 3, and CurveOfStatRow maps it to curve
    // index 2. Row 8 is past the seven data rows, so the call returns false.
    EXPECT_TRUE(w.CurveOfStatRow(2, curve));
    EXPECT_EQ(curve, 2);
    EXPECT_FALSE(w.CurveOfStatRow(8, curve));   // seven data rows remain

    // Inverting ticks only channel 2, the one that was unticked, so the grid keeps one data row.
    w.acSelectInvertChannel->Execute();
    EXPECT_EQ(w.sgChannelList->Cells(0, 1), "1");
    EXPECT_EQ(w.sgChannelList->Cells(0, 0), "0");
    EXPECT_EQ(w.sgStatData->RowCount(), 2);   // one row and the titles
    w.acSelectAllChannel->Execute();
    EXPECT_EQ(w.sgStatData->RowCount(), 9);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(w.scTempCurve->Curves().Items(i)->LineStyle().Visible());

    // The reference row and PWI switch.
    EXPECT_FALSE(w.cbShowPWI->isEnabled());
    w.cbShowRefValue->setChecked(true);
    EXPECT_TRUE(w.cbShowPWI->isEnabled());
    EXPECT_EQ(w.sgStatData->RowCount(), 10);
    w.cbShowPWI->setChecked(true);
    w.cbShowRefValue->setChecked(false);
    // Unticking the reference row also unticks PWI, which was disabled without it.
    EXPECT_FALSE(w.cbShowPWI->isChecked());

    // The colour column shows the colour only: every pixel of the cell is
    // the background or the row's colour, none is left of its number.
    const QImage cells = w.sgChannelList->viewport()->grab().toImage();
    // Alpha is masked off before comparing. More than half the cell must be the row colour and no
    // pixel may be a third colour, so any drawn number text would fail the test.
    for (int row : {1, 2}) {
        const QRect cell = w.sgChannelList->CellRect(3, row);
        const TColor c = static_cast<TColor>(w.ChannelRowColor(row));
        const QRgb rowColor = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
        const QRgb base = w.sgChannelList->palette().color(QPalette::Base).rgb();
        int other = 0, colored = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb px = cells.pixel(x, y) & 0xFFFFFF;
                colored += px == (rowColor & 0xFFFFFF);
                other += px != (rowColor & 0xFFFFFF) && px != (base & 0xFFFFFF);
            }
        EXPECT_GT(colored, cell.width() * cell.height() / 2) << row;
        EXPECT_EQ(other, 0) << row;
    }

    // Line width: 0.25 mm a step.
    w.tbarLineWidth->setValue(2);
    EXPECT_FLOAT_EQ(w.scTempCurve->Curves().Items(0)->LineStyle().Width(), 0.5f);
}

TEST_F(DataAnalysisWindowTest, RebuildingTheChartRefreshesTheStatistics)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    // A user line adds a value column; a hidden channel drops a row.
    TQVSCVerGuideLine *user = w.scTempCurve->GuideLines().AddVerGuideLine(300);
    user->SetTag(kUserGuideLineTag);
    // Hiding channel 1 drops it from the grid: titles plus seven rows.
    w.sgChannelList->SetCells(0, 0, "0");
    w.sgChannelList->OnCellEdited(w.sgChannelList, 0, 0);
    const int withLine = w.sgStatData->ColCount();
    EXPECT_EQ(w.sgStatData->Column(withLine - 1).Tag, kGuideLineColumnTag);
    EXPECT_EQ(w.scTempCurve->Memo().Lines(), QStringList{"T1 = 300\""});

    // Switching the zone lines off rebuilds the chart: the user line is gone,
    // and the grid says so; the unticked channel stays hidden.
    w.cbShowTempZoneLine->setChecked(false);
    EXPECT_FALSE(SysCfg.SHOWTEMPAREALINE);
    EXPECT_FALSE(w.scTempCurve->GuideLines().VerGuideLines(0)->LineStyle().Visible());
    EXPECT_EQ(VerticalLines(w.scTempCurve, kUserGuideLineTag), 0);
    EXPECT_EQ(w.sgStatData->ColCount(), withLine - 1);
    EXPECT_FALSE(w.scTempCurve->Curves().Items(0)->LineStyle().Visible());
    EXPECT_EQ(w.sgStatData->RowCount(), 8);
    // The setting is written to the settings file at once, not only kept in SysCfg.
    EXPECT_TRUE(QString(testutil::ReadFile(SysCfgFileName)).contains("SHOWTEMPAREALINE=0"));

    // Changing the colour recolours the existing lines and keeps channel 1 hidden.
    w.cbTempZoneLineColor->SetColor(0x0000FF);
    EXPECT_EQ(SysCfg.TEMPAREALINECOLOR, 0x0000FFu);
    EXPECT_EQ(w.scTempCurve->GuideLines().VerGuideLines(0)->LineStyle().Color(), 0x0000FFu);
    EXPECT_EQ(w.sgStatData->RowCount(), 8);
}

TEST_F(DataAnalysisWindowTest, AxisLabelsOfNegativeValuesKeepTheirMinusSign)
{
    // A sensor that came off half-way: the logger records -3276.7 °C.
    TDevData set = LaminatorDemoSet(project);
    // Channel 8 holds -3276.7 from sample 900 onward, pulling the Y range far below zero.
    for (int i = 900; i < set.SampleCount; ++i)
        set.Channels[7].Samples[i] = -3276.7f;
    const QString file = dir.filePath("off 20240301 081500.hvsd");
    ASSERT_TRUE(SaveCurveDataFile(file, set));
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(file));
    Show(w);
    TQVStaticCurve &chart = *w.scTempCurve;
    // The Y minimum is rounded down past the lowest sample, -3276.7 to -3400.
    EXPECT_EQ(chart.CoordYMin(), -3400);
    // Texts are laid out at 96 dpi for the chart's size. Every text must fit inside the chart, and
    // those ending left of the plot area are the value marks.
    const std::vector<TDrawnText> texts = DrawnTexts(chart, 96, chart.width(), chart.height());
    QStringList left;   // the value marks
    for (const TDrawnText &t : texts) {
        EXPECT_TRUE(chart.rect().contains(t.Box)) << t.Text.toStdString();
        if (t.Box.right() < chart.LastCoordRect().Left)
            left << Dot(t.Text);
    }
    EXPECT_EQ(OverlappingTexts(texts), QStringList());
    ASSERT_GE(left.size(), 8);
    EXPECT_EQ(left.front(), "-3240.0");
    // Every mark except two must be negative with one decimal, so no label lost its minus sign.
    EXPECT_EQ(left.filter(QRegularExpression("^-\\d+\\.\\d$")).size(), left.size() - 2);   // but 0.0 and 200.0
    EXPECT_TRUE(w.grab().save(Artifacts() + "/dataanalysis_negative.png"));
}

TEST_F(DataAnalysisWindowTest, TimeUnitAndAxisMarks)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    QString mark;
    // In seconds, point 125 is marked as 125 followed by a double quote.
    w.scTempCurve->OnRequestVerGridMark(w.scTempCurve, 125, mark);
    EXPECT_EQ(mark, "125\"");
    EXPECT_EQ(w.scTempCurve->CoordStyle().XAxisStyle().AxisMarkStr(), "秒");
    qv::SetRadioIndex(w.rgTimeUnit, 1);
    // Setting the radio index does not apply the unit by itself here, so ApplyTimeUnit is called,
    // which also stores it in SysCfg.TIMEUNIT.
    w.ApplyTimeUnit();
    EXPECT_EQ(SysCfg.TIMEUNIT, 1);
    EXPECT_EQ(w.scTempCurve->CoordStyle().XAxisStyle().AxisMarkStr(), "分");
    w.scTempCurve->OnRequestVerGridMark(w.scTempCurve, 125, mark);
    // In minutes, 125 seconds is 2 minutes and 5 seconds, marked as 2'5".
    EXPECT_EQ(mark, "2'5\"");
    // Process lines carry no marks.
    w.scTempCurve->OnRequestVerGuideLineMark(w.scTempCurve, 0, 60, mark);
    EXPECT_EQ(mark, "");
}
