// One pass through the program as a process engineer makes it: the logger's
// settings, a new laminator process, a download handed to the analysis and
// its report, a short monitoring run saved and opened in the analysis.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTreeWidget>

#include "analysis/ui/hv_datasel.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "analysis/ui/hv_dataanalysis.h"
#include "controls/ui/qv_compext_chart.h"
#include "analysis/hv_analysisset.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_projectfile.h"
#include "frame/ui/qvf_inputdlg.h"
#include "link/hv_devcfg_logic.h"
#include "link/ui/hv_datadownload.h"
#include "link/ui/hv_devcfg.h"
#include "link/ui/hv_realtimemon.h"
#include "link/ui/hv_realtimemon_res.h"
#include "platform/ui/qv_stringgrid.h"
#include "process/ui/hv_projecteditor.h"
#include "process/hv_projecteditor_res.h"
#include "process/ui/hv_projectman.h"
#include "report/ui/hv_print.h"
#include "walk_fixture.h"

namespace {

// Serves as the process name typed in the editor, the .hvsp file name and the prefix of the
// downloaded data file.
const QString kProcess = QStringLiteral("Laminator L1");

// Returns null unless exactly one item matches, so the ASSERT that follows catches a missing
// caption and an ambiguous one alike.
QTreeWidgetItem *Find(QTreeWidget *view, const QString &caption)
{
    const QList<QTreeWidgetItem *> found = view->findItems(caption, Qt::MatchExactly, 0);
    return found.size() == 1 ? found.first() : nullptr;
}

// Whether the statistics grid has a statistic column (after the channel,
// name and current-value columns) with a value in every channel row.
bool StatGridFilled(const qv::TQVStringGrid &grid)
{
    // Starts at column 3 to skip the channel, name and current-value columns.
    for (int c = 3; c < grid.ColCount(); ++c) {
        // Starts false when the grid has no rows below its fixed rows, so an empty grid never
        // counts as filled.
        bool filled = grid.RowCount() > grid.FixedRows();
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            filled = filled && !grid.Cells(c, r).trimmed().isEmpty();
        if (filled)
            return true;
    }
    return false;
}

} // namespace

TEST_F(WalkTest, SettingsProcessDownloadAnalysisReportAndMonitor)
{
    // ---- "仪器设置": the search finds the simulator; clock, period, recordings.
    bool devCfgDone = false;
    // Each handler is registered before the launcher click that opens its modal dialog, and it
    // sets a flag that is asserted after the click, so a dialog that never opened, or a handler
    // stopped by an ASSERT, still fails the test.
    OnModal<TfHVDevCfg>([&](TfHVDevCfg &w) {
        ASSERT_TRUE(w.DeviceFound());
        Click(w.bAutoDetect);
        ASSERT_EQ(w.lvComPortList->topLevelItemCount(), 1);
        EXPECT_EQ(w.lvComPortList->topLevelItem(0)->text(0), QString::fromStdString(Sim.Path()));
        EXPECT_EQ(w.lvComPortList->topLevelItem(0)->text(1), "HV6");
        Click(w.bRead);
        EXPECT_EQ(w.lDevClock->text(), "2026-05-14 10:20:30");
        EXPECT_EQ(w.lvRecList->topLevelItemCount(), 3);
        Screenshot(w, "devcfg");
        w.fseSampleFreq->setValue(0.5);
        // Answers the confirmation raised by the period change; Told then holds the warning
        // followed by the success hint.
        Sink.answers = {true};
        Click(w.bWrite);
        EXPECT_EQ(Told(), (QStringList{hv_devcfg_res::hint_changesamplefreqwarning.Str(),
                                             hv_devcfg_res::hint_writesamplefreqandstartmodesucceed.Str()}));
        // The simulator's own state confirms that the write reached the device.
        EXPECT_EQ(Sim.Snapshot().periodUnits, 10);
        Sink.Clear();
        devCfgDone = true;
        Click(w.bClose);
    });
    ClickLauncher(kDevCfg);
    ASSERT_TRUE(devCfgDone);
    // The logger then goes through the laminator: one new recording.
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
        s.records = {};
        s.records[0] = hvsim::MakeRecording(s.channels, 120, 1);
    });

    // ---- "工艺设置": a new laminator process, saved.
    bool processDone = false;
    OnModal<TfHVProjectMan>([&](TfHVProjectMan &m) {
        // The name dialog and the editor handlers are nested inside the manager's handler, since
        // both open only after bNewTech is clicked.
        OnModal<TfQVFInputDlg>([&](TfQVFInputDlg &d) {
            d.leInput->setText(kProcess);
            Click(d.bOk);
        });
        OnModal<TfHVProjectEditor>([&](TfHVProjectEditor &e) {
            EXPECT_EQ(e.ProjectDef().OvenType, 2);
            // Button 1 of the phase group selects two phases.
            Click(e.rgLMPhaseButtons->button(1));   // two phases
            Screenshot(e, "projecteditor_phases");
            // Start, plate, oil, vacuumizing, laminating, air inflation,
            // upper and lower chamber vacuum of each phase.
            const QStringList phases[] = {{"0", "140", "150", "5", "20", "5", "0", "0"},
                                          {"30", "150", "160", "5", "20", "5", "0", "0"}};
            // Rows 1..8 of column phase + 1 receive the eight values listed above for that phase.
            for (int phase = 0; phase < 2; ++phase)
                for (int row = 1; row <= 8; ++row)
                    e.sgLMPhaseSetting->SetCells(phase + 1, row, phases[phase][row - 1]);
            e.lmPhase[0].cbShowPeakTemp->click();
            QTest::keyClicks(e.lmPhase[0].peakUpper, "260");
            QTest::keyClicks(e.lmPhase[0].peakLower, "150");
            Screenshot(e, "projecteditor");
            Screenshot(e, "projecteditor");
            Click(e.bSave);
            EXPECT_EQ(Told(), QStringList{hv_projecteditor_res::hint_saveprojectfilesucceed.Str()});
            Sink.Clear();
            Click(e.bClose);
        });
        Click(m.bNewTech);
        ASSERT_EQ(m.lvProjectList->rowCount(), 1);
        EXPECT_EQ(m.lvProjectList->item(0, 0)->text(), kProcess);
        Screenshot(m, "projectman");
        processDone = true;
        Click(m.bClose);
    });
    ClickLauncher(kProjectMan);
    ASSERT_TRUE(processDone);
    ASSERT_EQ(ProjectList.size(), 1);
    // Saving must leave the process file under ProjectPath, named after the process.
    ASSERT_TRUE(QFile::exists(ProjectPath + kProcess + ".hvsp"));

    // ---- "数据下载": the recording with the process, then "分析(&A)" and the report.
    const QString reportDir = Prog.path() + "/report";
    ASSERT_TRUE(QDir().mkpath(reportDir));
    QString downloaded;
    bool analysisDone = false, printDone = false;
    OnModal<TfHVDataDownload>([&](TfHVDataDownload &w) {
        ASSERT_TRUE(w.DeviceOk());
        QTreeWidgetItem *rec = Find(w.lvRecList, "1");
        QTreeWidgetItem *proc = Find(w.lvProjectList, kProcess);
        ASSERT_TRUE(rec && proc);
        w.lvRecList->setCurrentItem(rec);
        w.lvProjectList->setCurrentItem(proc);
        w.eCurveName->setText("board 7");
        Click(w.bDownload);
        EXPECT_EQ(Told(), QStringList{hv_datadownload_res::hint_datadownloadcomplete.Str()});
        Sink.Clear();
        // The pending file path is captured before bAnalysis so the analysis window's data path
        // can be compared with it.
        downloaded = PendingDataFile;
        Screenshot(w, "datadownload");
        Click(w.bAnalysis);
    });
    OnModal<TfHVDataAnalysis>([&](TfHVDataAnalysis &a) {
        EXPECT_EQ(a.Data.DataFilePath, downloaded);
        EXPECT_TRUE(a.Data.ProjectLoaded);
        EXPECT_EQ(a.Data.ProjectDef.ProjectName, kProcess);
        EXPECT_TRUE(StatGridFilled(*a.sgStatData));
        Screenshot(a, "analysis_download");
        OnModal<TfHVPrint>([&](TfHVPrint &p) {
            // PumpUntil processes events until the export action becomes enabled, because
            // executing it earlier would have nothing to export.
            ASSERT_TRUE(PumpUntil([&] { return p.acExportPDF->isEnabled(); }));
            // The file answers are used in order: the PDF path for the first export, the PNG path
            // for the second.
            Sink.fileAnswers = {reportDir + "/report.pdf", reportDir + "/report.png"};
            p.acExportPDF->Execute();
            p.acExportPic->Execute();
            EXPECT_TRUE(Told().isEmpty()) << Told().join(" | ").toStdString();
            Sink.Clear();
            Screenshot(p, "print");
            printDone = true;
            p.acClose->Execute();
        });
        a.acPrint->Execute();
        analysisDone = true;
        a.acClose->Execute();
    });
    ClickLauncher(kDataDownload);
    ASSERT_TRUE(analysisDone && printDone);
    // The curve data file and the process copy lie in the data folder.
    const QString base = DataPath + kProcess + " 20260314 093000";
    EXPECT_EQ(downloaded, base + ".hvsd");
    EXPECT_TRUE(QFile::exists(base + ".hvsd"));
    TProjectDef copy;
    EXPECT_TRUE(LoadProjectFile(base + ".hvsp", copy));
    EXPECT_EQ(copy.ProjectName, kProcess);
    EXPECT_FALSE(OpenPendingDataFile);
    // The report's files: a PDF that qpdf accepts and a picture that loads.
    const QString pdf = reportDir + "/report.pdf";
    ASSERT_TRUE(QFile::exists(pdf));
    QFile::remove(Artifacts() + "walk_report.pdf");
    QFile::copy(pdf, Artifacts() + "walk_report.pdf");
    // The qpdf check runs only when qpdf is found on the path; otherwise this step is skipped.
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    if (!qpdf.isEmpty()) {
        QProcess check;
        check.start(qpdf, {"--check", pdf});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    }
    // Both exported files must have been opened, in export order.
    EXPECT_EQ(Opened, (QStringList{pdf, reportDir + "/report.png"}));
    QImage png;
    EXPECT_TRUE(png.load(reportDir + "/report.png"));
    EXPECT_GT(png.width(), png.height());   // landscape

    // ---- "实时监测": a short run at 0.1 s, stopped and saved.
    const QStringList before = DataFiles("hvsd");
    int samples = 0;
    OnModal<TfHVRealtimeMon>([&](TfHVRealtimeMon &w) {
        ASSERT_TRUE(PumpUntil([&] { return w.acDevOper->isEnabled(); }));
        w.fseSampleFreq->setValue(0.1);
        w.cmbProjectSel->setCurrentText(kProcess);
        Click(w.bDevOper);
        // Clicking bDevOper again stops the run once eight samples exist; the count is read only
        // after the run is inactive, so it matches what the saved file must hold.
        ASSERT_TRUE(PumpUntil([&] { return w.Run().SampleCount() >= 8; }));
        Click(w.bDevOper);
        ASSERT_TRUE(PumpUntil([&] { return !w.RunActive(); }));
        samples = w.Run().SampleCount();
        Click(w.bSaveData);
        EXPECT_EQ(Told(), QStringList{hv_realtimemon_res::hint_datasavesucceed.Str()});
        Sink.Clear();
        Screenshot(w, "realtimemon");
        Click(w.bClose);
    });
    ClickLauncher(kRealtimeMon);
    QStringList added = DataFiles("hvsd");
    for (const QString &f : before)
        added.removeAll(f);
    ASSERT_EQ(added.size(), 1);
    const QString saved = DataPath + added.first();
    TDevData run;
    ASSERT_TRUE(LoadCurveDataFile(saved, run));
    EXPECT_EQ(run.SampleCount, samples);
    EXPECT_FLOAT_EQ(run.SamplePeriod, 0.1f);
    // The run is saved together with a companion process file.
    EXPECT_TRUE(QFile::exists(CompanionProjectFile(saved)));

    // ---- "数据分析": "载入" picks the saved run in the data-file browser.
    bool reopened = false;
    OnModal<TfHVDataAnalysis>([&](TfHVDataAnalysis &a) {
        // A freshly opened analysis window starts with no data loaded.
        EXPECT_FALSE(a.Data.DataLoaded);
        OnModal<TfHVDataSel>([&](TfHVDataSel &d) {
            // The browser lists its files asynchronously, so the test waits for both data files:
            // the download and the monitoring run.
            ASSERT_TRUE(PumpUntil([&] { return d.lvDataList->topLevelItemCount() == 2; }));
            // View rows map through ShownRows into Files, so the row whose file equals the saved
            // run is the one selected.
            for (int row = 0; row < d.ShownRows.size(); ++row)
                if (d.Files[d.ShownRows[row]].FileName == saved)
                    d.lvDataList->setCurrentItem(d.lvDataList->topLevelItem(row));
            Screenshot(d, "datasel");
            d.acLoad->Execute();
        });
        a.acLoadData->Execute();
        EXPECT_EQ(a.Data.DataFilePath, saved);
        EXPECT_TRUE(a.Data.ProjectLoaded);
        EXPECT_EQ(a.scTempCurve->Curves().Count(), 6);
        Screenshot(a, "analysis_monitor");
        reopened = true;
        a.acClose->Execute();
    });
    ClickLauncher(kDataAnalysis);
    EXPECT_TRUE(reopened);
    // No message may remain from any of the steps above.
    EXPECT_TRUE(Told().isEmpty()) << Told().join(" | ").toStdString();
}
