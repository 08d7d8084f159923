// The analysis window's actions: their enabling, the two exports read back
// by other programs, save as, file information, and what the report window
// and the process editor are handed.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include "analysis/ui/hv_fileinf.h"
#include "analysis/ui/hv_setcurvecoord.h"
#include "analysis_window_fixture.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_xmlstore.h"
#include "csv_readback.h"
#include "platform/qv_numtext.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_stringgrid.h"
#include "process/ui/hv_projecteditor.h"
#include "process/ui/hv_projecteditor_open.h"
#include "report/ui/hv_print.h"
#include "test_util.h"

using namespace fixtures;

namespace {

class DataAnalysisActionsTest : public AnalysisWindowFixture {};

QStringList Errors(const qv::TRecordingSink &sink)
{
    QStringList out;
    for (const auto &e : sink.entries)
        if (e.kind == qv::TRecordingSink::Entry::kError)
            out << e.text;
    return out;
}

} // namespace

TEST_F(DataAnalysisActionsTest, ActionsFollowTheLoadedSet)
{
    TfHVDataAnalysis w;
    qv::TQVAction *const dataActions[] = {w.acProject,  w.acPrint,         w.acFileInf,  w.acExportCurveData,
                                          w.acSaveAs,   w.acExportStatData, w.acViewCurve, w.acGuideLine,
                                          w.acZoomCurve, w.acLMGuideLine,   w.acSetCurveCoord};
    w.alMain->UpdateAll();
    for (qv::TQVAction *a : dataActions)
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(w.acLoadData->isEnabled());
    EXPECT_FALSE(w.acSetCurveCoord->Execute());   // nothing to set up without data

    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    for (qv::TQVAction *a : dataActions)
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(w.acProfilePrediction->isEnabled());   // a reflow-oven process only
    EXPECT_FALSE(w.acProfilePrediction->isVisible());
    EXPECT_FALSE(w.acPanCurve->isEnabled());            // only after zooming
    EXPECT_FALSE(w.acClearGuideLine->isEnabled());      // only in guide-line mode

    // The curve modes: one checked, its hint in the status bar.
    ASSERT_TRUE(w.acGuideLine->Execute());
    EXPECT_TRUE(w.acGuideLine->isChecked());
    EXPECT_FALSE(w.acViewCurve->isChecked());
    EXPECT_EQ(w.sbarHintPanel->text(), "参考线模式：使用鼠标左键在曲线区域内单击用于放置和修改参考线。");
    EXPECT_TRUE(w.acClearGuideLine->isEnabled());
    ASSERT_TRUE(w.acLMGuideLine->Execute());
    EXPECT_EQ(w.scTempCurve->CurveOperationMode(), ecomGuideLineOper);
    EXPECT_EQ(w.sbarHintPanel->text(), "修改层压机时间设定：使用鼠标左键拖曳时间线");
    EXPECT_FALSE(w.acGuideLine->isChecked());
    EXPECT_FALSE(w.acClearGuideLine->isEnabled());
    // Zoom clears the cursor values.
    w.sgStatData->SetCells(2, 1, "123.4");
    ASSERT_TRUE(w.acZoomCurve->Execute());
    EXPECT_EQ(w.scTempCurve->CurveOperationMode(), ecomZoom);
    EXPECT_EQ(w.sgStatData->Cells(2, 1), "");
    EXPECT_FALSE(w.acPanCurve->Execute());

    // Loading from a file chosen in the open dialog.
    sink.fileAnswers = {dataFile};
    w.Data = TAnalysisSet();
    ASSERT_TRUE(w.acLoadDataFromFile->Execute());
    EXPECT_EQ(sink.entries.last().text, "打开数据文件");
    EXPECT_TRUE(w.Data.DataLoaded);
    EXPECT_TRUE(Errors(sink).isEmpty());

    // A chosen file that does not read: the window empties and says why.
    const QString broken = dir.filePath("broken.hvsd");
    testutil::WriteFile(broken, "not a curve data file\r\n");
    sink.fileAnswers = {broken};
    ASSERT_TRUE(w.acLoadDataFromFile->Execute());
    EXPECT_FALSE(w.Data.DataLoaded);
    EXPECT_EQ(Errors(sink), QStringList{"数据文件载入失败。"});
    sink.fileAnswers = {dataFile};
    ASSERT_TRUE(w.acLoadDataFromFile->Execute());

    // Without a process: no zoom, no time lines.
    QFile::remove(CompanionProjectFile(dataFile));
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    EXPECT_FALSE(w.acZoomCurve->isEnabled());
    EXPECT_FALSE(w.acLMGuideLine->isEnabled());
    EXPECT_TRUE(w.acExportStatData->isEnabled());
}

TEST_F(DataAnalysisActionsTest, ExportsReadBackWithPythonAndIconv)
{
    TfHVDataAnalysis w;
    w.cbShowRefValue->setChecked(true);
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    const QString curves = dir.filePath("curves.csv");
    const QString stats = dir.filePath("stats.csv");
    sink.fileAnswers = {curves, stats};
    ASSERT_TRUE(w.acExportCurveData->Execute());
    ASSERT_TRUE(w.acExportStatData->Execute());
    EXPECT_EQ(sink.Texts(), (QStringList{"导出数据文件", "数据导出成功。", "导出数据文件", "数据导出成功。"}));

    // A comma locale quotes every number; "." leaves them bare.
    EXPECT_EQ(testutil::ReadFile(curves).contains('"'), QLocale::system().decimalPoint() != QLatin1String("."));
    bool ok = false;
    const QVector<QStringList> curveRows = csvcheck::PythonRows(curves, "ascii", ok);
    if (!ok)
        GTEST_SKIP() << "python3 is not available";
    // Every sample of the recording, channels in file order, the system's decimals.
    const TDevData &d = w.Data.DevData;
    ASSERT_EQ(curveRows.size(), d.SampleCount);
    EXPECT_EQ(curveRows[0].mid(0, 2), (QStringList{"2024-03-01", "08:15:00"}));
    EXPECT_EQ(curveRows[61][1], "08:16:01");
    ASSERT_EQ(curveRows[61].size(), 2 + d.Channels.size());
    for (int c = 0; c < d.Channels.size(); ++c)
        EXPECT_EQ(Dot(curveRows[61][2 + c]), qv::FormatFixed(d.Channels[c].Samples[61], 1)) << c;

    // The statistics as the grid shows them, titles with their line breaks.
    const QVector<QStringList> statRows = csvcheck::PythonRows(stats, "gbk", ok);
    ASSERT_TRUE(ok);
    const QVector<QStringList> grid = w.StatGridTexts();
    ASSERT_EQ(statRows.size(), w.sgStatData->RowCount());
    EXPECT_EQ(statRows, grid);
    EXPECT_EQ(statRows[0][3], "1段峰值温度\r°C");
    EXPECT_EQ(statRows.last()[0], "参考值");
    const QString decoded = csvcheck::IconvFromGbk(stats, ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(decoded.contains("\"1段峰值温度\r°C\""));
}

TEST_F(DataAnalysisActionsTest, ExportFailuresAndCancel)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    sink.fileAnswers = {dir.filePath("missing/curves.csv"), QString()};
    ASSERT_TRUE(w.acExportCurveData->Execute());
    ASSERT_TRUE(w.acExportStatData->Execute());   // cancelled
    EXPECT_EQ(sink.Texts(), (QStringList{"导出数据文件", "数据导出失败。", "导出数据文件"}));
}

TEST_F(DataAnalysisActionsTest, SaveAsWritesBothFilesUnderTheDataName)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    const QByteArray original = testutil::ReadFile(dataFile);
    // A name chosen without the extension gets it: the process file beside
    // it can never be the curve data.
    sink.fileAnswers = {dir.filePath("copy")};
    ASSERT_TRUE(w.acSaveAs->Execute());
    EXPECT_EQ(sink.Texts(), (QStringList{"另存为", "数据文件保存成功。"}));
    TDevData copy;
    ASSERT_TRUE(LoadCurveDataFile(dir.filePath("copy.hvsd"), copy));
    EXPECT_EQ(copy.SampleCount, w.Data.DevData.SampleCount);
    TProjectDef def;
    ASSERT_TRUE(LoadProjectFile(dir.filePath("copy.hvsp"), def));
    EXPECT_EQ(def.Laminator.Phases, w.Data.ProjectDef.Laminator.Phases);
    EXPECT_TRUE(QFile::exists(dir.filePath("copy.png")));
    // The window still shows and refers to what it loaded.
    EXPECT_EQ(w.Data.DataFilePath, dataFile);
    EXPECT_EQ(w.Data.ProjectDef.GraphFileName, project.GraphFileName);
    EXPECT_EQ(testutil::ReadFile(dataFile), original);

    sink.Clear();
    sink.fileAnswers = {dir.filePath("missing/copy.hvsd")};
    ASSERT_TRUE(w.acSaveAs->Execute());
    EXPECT_EQ(Errors(sink), QStringList{"数据文件保存失败。"});

    // A set without process is saved without a process file.
    QFile::remove(CompanionProjectFile(dataFile));
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    sink.Clear();
    sink.fileAnswers = {dir.filePath("bare.hvsd")};
    ASSERT_TRUE(w.acSaveAs->Execute());
    EXPECT_EQ(sink.LastText(), "数据文件保存成功。");
    EXPECT_TRUE(QFile::exists(dir.filePath("bare.hvsd")));
    EXPECT_FALSE(QFile::exists(dir.filePath("bare.hvsp")));
}

// Whatever the name typed, a save that would replace a file asks once first,
// naming what it would replace; "No" writes nothing.
TEST_F(DataAnalysisActionsTest, SavesAskBeforeReplacingAFile)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    const QString copy = dir.filePath("copy");
    ASSERT_TRUE(SaveCurveDataFile(copy + ".hvsd", CurveSet({{1, 2}})));
    testutil::WriteFile(copy + ".hvsp", "an older process");
    testutil::WriteFile(copy + ".png", "an older picture");
    const QByteArray data = testutil::ReadFile(copy + ".hvsd");
    const QString question = "以下文件已存在，要替换吗？\r\n" + copy + ".hvsd\r\n" + copy + ".hvsp\r\n" + copy + ".png";
    for (const QString &typed : {copy, copy + ".hvsd"}) {
        sink.Clear();
        sink.fileAnswers = {typed};
        sink.answers = {false};
        ASSERT_TRUE(w.acSaveAs->Execute());
        EXPECT_EQ(sink.Texts(), (QStringList{"另存为", question})) << typed.toStdString();
        EXPECT_EQ(testutil::ReadFile(copy + ".hvsd"), data);
        EXPECT_EQ(testutil::ReadFile(copy + ".hvsp"), "an older process");
        EXPECT_EQ(testutil::ReadFile(copy + ".png"), "an older picture");
    }
    sink.Clear();
    sink.fileAnswers = {copy};
    sink.answers = {true};
    ASSERT_TRUE(w.acSaveAs->Execute());
    EXPECT_EQ(sink.Texts(), (QStringList{"另存为", question, "数据文件保存成功。"}));
    EXPECT_EQ(testutil::ReadFile(copy + ".hvsd"), testutil::ReadFile(dataFile));
    EXPECT_EQ(testutil::ReadFile(copy + ".png"), testutil::ReadFile(picture));
    // A new name asks nothing.
    sink.Clear();
    sink.fileAnswers = {dir.filePath("fresh")};
    ASSERT_TRUE(w.acSaveAs->Execute());
    EXPECT_EQ(sink.Texts(), (QStringList{"另存为", "数据文件保存成功。"}));

    // The exports ask the same about the name they write.
    const QString csv = dir.filePath("values.csv");
    testutil::WriteFile(csv, "keep");
    for (qv::TQVAction *a : {w.acExportCurveData, w.acExportStatData}) {
        sink.Clear();
        sink.fileAnswers = {csv};
        ASSERT_TRUE(a->Execute());
        EXPECT_EQ(sink.Texts(), (QStringList{"导出数据文件", "以下文件已存在，要替换吗？\r\n" + csv}));
        EXPECT_EQ(testutil::ReadFile(csv), "keep");
    }
}

// Saving a set without a process under a name that has a process file (an
// older set's, or one left alone) asks about it too and removes it: the new
// curves would otherwise be judged by it.
TEST_F(DataAnalysisActionsTest, ASetWithoutProcessLeavesNoOlderProcessUnderItsName)
{
    QFile::remove(CompanionProjectFile(dataFile));
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    ASSERT_FALSE(w.Data.ProjectLoaded);
    const QString older = dir.filePath("older"), alone = dir.filePath("alone");
    ASSERT_TRUE(SaveCurveDataFile(older + ".hvsd", CurveSet({{1, 2}})));
    testutil::WriteFile(older + ".hvsp", "an older process");
    testutil::WriteFile(alone + ".hvsp", "a process left alone");
    const struct {
        QString base;
        QStringList present;
    } cases[] = {{older, {older + ".hvsd", older + ".hvsp"}}, {alone, {alone + ".hvsp"}}};
    for (const auto &c : cases) {
        const QString question = "以下文件已存在，要替换吗？\r\n" + c.present.join("\r\n");
        const QByteArray data = testutil::ReadFile(c.base + ".hvsd"), process = testutil::ReadFile(c.base + ".hvsp");
        sink.Clear();
        sink.fileAnswers = {c.base};
        sink.answers = {false};
        ASSERT_TRUE(w.acSaveAs->Execute());
        EXPECT_EQ(sink.Texts(), (QStringList{"另存为", question}));
        EXPECT_EQ(testutil::ReadFile(c.base + ".hvsd"), data);
        EXPECT_EQ(testutil::ReadFile(c.base + ".hvsp"), process);

        sink.Clear();
        sink.fileAnswers = {c.base};
        sink.answers = {true};
        ASSERT_TRUE(w.acSaveAs->Execute());
        EXPECT_EQ(sink.Texts(), (QStringList{"另存为", question, "数据文件保存成功。"}));
        EXPECT_EQ(testutil::ReadFile(c.base + ".hvsd"), testutil::ReadFile(dataFile));
        EXPECT_FALSE(QFileInfo::exists(c.base + ".hvsp")) << c.base.toStdString();
    }
}

// "另存" onto the set's own name while its process file stands but did not
// read: the curves are written, the process file is the user's and stays,
// and the question names only what is written.
TEST_F(DataAnalysisActionsTest, SavingOntoItsOwnNameKeepsAProcessFileThatDidNotRead)
{
    const QString own = CompanionProjectFile(dataFile);
    const QByteArray xml = testutil::ReadFile(own);
    ASSERT_TRUE(xml.contains("<FileVer>"));
    QByteArray newer = xml;
    const qsizetype ver = xml.indexOf("<FileVer>") + 9;
    newer.replace(ver, xml.indexOf("</FileVer>") - ver, "99");
    const QByteArray damaged = xml.left(xml.size() / 2);
    for (const char *kind : {"damaged", "newer", "too large"}) {
        SCOPED_TRACE(kind);
        const std::string k = kind;
        if (k == "too large") {
            testutil::WriteFile(own, xml);
            QFile f(own);
            ASSERT_TRUE(f.resize(kMaxXmlFileSize + 1));   // sparse: no disk used
        } else {
            testutil::WriteFile(own, k == "newer" ? newer : damaged);
        }
        const auto head = [&own] {
            QFile f(own);
            return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
        };
        const qint64 size = QFileInfo(own).size();
        const QByteArray before = head();
        TfHVDataAnalysis w;
        ASSERT_TRUE(w.LoadDataFile(dataFile));
        ASSERT_FALSE(w.Data.ProjectLoaded);
        for (const QString &typed : {dataFile, dataFile.chopped(5)}) {
            sink.Clear();
            sink.fileAnswers = {typed};
            sink.answers = {true};
            ASSERT_TRUE(w.acSaveAs->Execute());
            EXPECT_EQ(sink.Texts(), (QStringList{"另存为", "以下文件已存在，要替换吗？\r\n" + dataFile, "数据文件保存成功。"}));
            ASSERT_TRUE(QFileInfo::exists(own));
            EXPECT_EQ(QFileInfo(own).size(), size);
            EXPECT_EQ(head(), before);
        }
    }
}

// The save dialogs open in the folder of the shown set, later where a file
// of that kind was saved last; a typed name that is no file name (Qt's
// dialog once cut `72" glass` to ` glass`) writes nothing and says why.
TEST_F(DataAnalysisActionsTest, SaveDialogsStartByTheSetAndWriteOnlyTheNameTyped)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QString setFolder = QFileInfo(dataFile).absolutePath();
    const QString quoted = QStringLiteral("72\" glass");
    for (qv::TQVAction *a : {w.acSaveAs, w.acExportCurveData, w.acExportStatData}) {
        sink.Clear();
        sink.fileAnswers = {dir.filePath(quoted)};
        ASSERT_TRUE(a->Execute());
        ASSERT_EQ(sink.entries.size(), 2) << a->text().toStdString();
        EXPECT_EQ(sink.entries[0].kind, qv::TRecordingSink::Entry::kSave);
        EXPECT_EQ(sink.entries[0].start, setFolder);
        EXPECT_EQ(Errors(sink), QStringList{"包含非法字符。\r\n" + quoted});
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // Each kind of file remembers its own folder.
    QDir(dir.path()).mkdir("sets");
    QDir(dir.path()).mkdir("tables");
    sink.Clear();
    sink.fileAnswers = {dir.filePath("sets/copy"), dir.filePath("tables/values.csv")};
    ASSERT_TRUE(w.acSaveAs->Execute());
    ASSERT_TRUE(w.acExportCurveData->Execute());
    EXPECT_TRUE(Errors(sink).isEmpty());
    ASSERT_TRUE(QFileInfo::exists(dir.filePath("sets/copy.hvsd")));
    ASSERT_TRUE(QFileInfo::exists(dir.filePath("tables/values.csv")));
    sink.Clear();
    ASSERT_TRUE(w.acSaveAs->Execute());          // cancelled
    ASSERT_TRUE(w.acExportStatData->Execute());  // cancelled
    ASSERT_EQ(sink.entries.size(), 2);
    EXPECT_EQ(sink.entries[0].start, dir.filePath("sets"));
    EXPECT_EQ(sink.entries[1].start, dir.filePath("tables"));
}

// A folder a file was saved to and that is gone since (deleted, its stick
// pulled) is left for the set's folder again.
TEST_F(DataAnalysisActionsTest, SaveDialogsLeaveAFolderThatIsGone)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    const QString setFolder = QFileInfo(dataFile).absolutePath(), gone = dir.filePath("stick");
    const struct {
        qv::TQVAction *action;
        const char *saved;
    } saves[] = {{w.acSaveAs, "copy.hvsd"}, {w.acExportCurveData, "curves.csv"}, {w.acExportStatData, "stats.csv"}};
    for (const auto &s : saves)
        EXPECT_EQ(testutil::DialogStartOnceTheFolderIsGone(sink, *s.action, gone, s.saved).toStdString(),
                  setFolder.toStdString())
            << s.saved;
}

// A picture name stored in the process file that names another set's curve
// data file: saving the process (as the set's copy, or by dragging a time
// line) writes no curve data file and drops the picture.
TEST_F(DataAnalysisActionsTest, APictureNameThatIsNoPictureIsDropped)
{
    const QString other = dir.filePath("B 20240601 120000.hvsd");
    ASSERT_TRUE(SaveCurveDataFile(other, CurveSet({{1, 2}, {3, 4}})));
    QByteArray xml = testutil::ReadFile(CompanionProjectFile(dataFile));
    ASSERT_TRUE(xml.contains(QFileInfo(dataFile).completeBaseName().toUtf8() + ".png"));
    xml.replace(QFileInfo(dataFile).completeBaseName().toUtf8() + ".png", "B 20240601 120000.hvsd");
    testutil::WriteFile(CompanionProjectFile(dataFile), xml);
    const QByteArray own = testutil::ReadFile(dataFile), others = testutil::ReadFile(other);

    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    ASSERT_TRUE(w.Data.ProjectLoaded);
    sink.fileAnswers = {dir.filePath("C")};
    ASSERT_TRUE(w.acSaveAs->Execute());
    EXPECT_EQ(sink.LastText(), "数据文件保存成功。");
    EXPECT_EQ(testutil::ReadFile(dir.filePath("C.hvsd")), own);
    TProjectDef saved;
    ASSERT_TRUE(LoadProjectFile(dir.filePath("C.hvsp"), saved));
    EXPECT_TRUE(saved.GraphFileName.isEmpty());

    w.scTempCurve->OnVerGuideLineMoved(w.scTempCurve, 0, 45);
    EXPECT_EQ(testutil::ReadFile(dataFile), own);
    EXPECT_EQ(testutil::ReadFile(other), others);
    ASSERT_TRUE(LoadProjectFile(CompanionProjectFile(dataFile), saved));
    EXPECT_FLOAT_EQ(saved.Laminator.Phases[0].StartTimePoint, 45);
}

TEST_F(DataAnalysisActionsTest, FileInformationRewritesTheDataFile)
{
    SysCfg.SAVENAMECOUNT = 2;
    SysCfg.LASTCOMPANYNAMES = {"B", "A"};
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    const QString company = w.Data.DevData.Company;
    QString shownCompany;
    Drive<TfHVFileInf>([&](TfHVFileInf &d) {
        shownCompany = d.cmbCompanyNames->currentText();
        EXPECT_EQ(d.cmbCompanyNames->count(), 2);
        d.leCurveName->setText("新,名称");
        d.cmbCompanyNames->setEditText("a,");
        EXPECT_TRUE(d.grab().save(Artifacts() + "/fileinf.png"));
        d.acOk->Execute();
    });
    ASSERT_TRUE(w.acFileInf->Execute());
    EXPECT_EQ(shownCompany, company);
    EXPECT_EQ(w.Data.DevData.CurveName, "新名称");
    EXPECT_EQ(w.Data.DevData.Company, "a");
    EXPECT_EQ(SysCfg.LASTCOMPANYNAMES, (QStringList{"a", "B"}));
    EXPECT_TRUE(w.scTempCurve->Title().startsWith("名称：新名称"));
    TDevData reread;
    ASSERT_TRUE(LoadCurveDataFile(dataFile, reread));
    EXPECT_EQ(reread.CurveName, "新名称");
    EXPECT_EQ(reread.Company, "a");
    EXPECT_EQ(reread.RecordStart, w.Data.DevData.RecordStart);
    EXPECT_TRUE(sink.entries.isEmpty());

    // A rewrite that fails says so; the window shows the edited texts.
    Drive<TfHVFileInf>([](TfHVFileInf &d) {
        d.leCurveName->setText("再改");
        d.acOk->Execute();
    });
    {
        testutil::TFileSizeLimit limit(64);
        ASSERT_TRUE(w.acFileInf->Execute());
    }
    EXPECT_EQ(Errors(sink), QStringList{"数据文件保存失败。"});
    EXPECT_EQ(w.Data.DevData.CurveName, "再改");
    ASSERT_TRUE(LoadCurveDataFile(dataFile, reread));
    EXPECT_EQ(reread.CurveName, "新名称");
}

TEST_F(DataAnalysisActionsTest, AxisDialogRebuildsTheChart)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    w.sgChannelList->SetCells(0, 0, "0");
    w.sgChannelList->OnCellEdited(w.sgChannelList, 0, 0);
    bool distance = true;
    Drive<TfHVSetCurveCoord>([&](TfHVSetCurveCoord &d) {
        distance = d.rgXAxisSettingMode->isEnabled();   // a laminator has no conveyor
        d.rbXAxisRangeManual->setChecked(true);
        d.dleXMax->setText("600");
        d.rbYAxisRangeManual->setChecked(true);
        d.dleYMin->setText("0");
        d.dleYMax->setText("200");
        EXPECT_TRUE(d.grab().save(Artifacts() + "/setcurvecoord.png"));
        d.acOk->Execute();
    });
    ASSERT_TRUE(w.acSetCurveCoord->Execute());
    EXPECT_FALSE(distance);
    EXPECT_EQ(w.Data.AxisSettings.XLen, 601);
    EXPECT_EQ(w.scTempCurve->CurvePoints(), 601);
    EXPECT_DOUBLE_EQ(w.scTempCurve->CoordYMax(), 200);
    // The channel list's choice stays, and the statistics follow it.
    EXPECT_FALSE(w.scTempCurve->Curves().Items(0)->LineStyle().Visible());
    EXPECT_EQ(w.sgStatData->RowCount(), 8);

    // Opened again, the dialog shows what it stored; cancel changes nothing.
    QString shown;
    Drive<TfHVSetCurveCoord>([&](TfHVSetCurveCoord &d) {
        shown = d.dleXMax->text();
        d.acCancel->Execute();
    });
    ASSERT_TRUE(w.acSetCurveCoord->Execute());
    EXPECT_EQ(shown, "600.0");
    EXPECT_EQ(w.Data.AxisSettings.XLen, 601);
}

namespace {

// A 20 s set at 1 s (points 0..20) on three channels, 5 °C apart, and two
// phases: phase 1 spans points 2..16 (laminating 4..12), phase 2 points
// 16..20 (laminating 17..19).
TDevData TwentySecondSet()
{
    const QVector<float> base = {20,  40,  60,  80,  100, 110, 120, 130, 130, 130, 120,
                                 110, 100, 90,  100, 110, 120, 110, 100, 90,  80};
    QVector<QVector<float>> channels;
    for (float offset : {0.0f, -5.0f, 5.0f}) {
        channels << base;
        for (float &v : channels.last())
            v += offset;
    }
    return CurveSet(channels);
}

TProjectDef TwoPhaseProcess()
{
    TLMPhase p1 = Phase(2, 2, 8, 4);
    p1.AboveTemp.Recs = {{QString(), 100, 10, 15}};
    TLMPhase p2 = Phase(0, 1, 2, 1);
    p2.AboveTemp.Recs = {{QString(), 100, 2, 4}};
    for (TLMPhase *p : {&p1, &p2}) {
        p->LaminatTime.TempRangeFrom = 100;
        p->LaminatTime.TempRangeTo = 130;
    }
    return LaminatorProject({p1, p2}, 3);
}

// Everything a user takes away from the statistics: the grid, its red cells,
// the report's copy and the CSV export.
struct TVerdicts {
    QVector<QStringList> grid;
    QVector<TStatCellMark> flagged;
    QVector<QString> reportCells;
    QVector<QVector<int32_t>> reportMarks;
    QByteArray csv;
    bool operator==(const TVerdicts &) const = default;
};

TVerdicts VerdictsOf(TfHVDataAnalysis &w, qv::TRecordingSink &sink, const QString &csvFile)
{
    TVerdicts v{w.StatGridTexts(), w.FlaggedCells, w.PrintHandOver().StatGrid.Cells, w.PrintHandOver().CellMarks,
                {}};
    sink.fileAnswers = {csvFile};
    EXPECT_TRUE(w.acExportStatData->Execute());
    v.csv = testutil::ReadFile(csvFile);
    return v;
}

} // namespace

TEST_F(DataAnalysisActionsTest, AxisAndUnitsChangeThePictureNeverAStatistic)
{
    const QString file = dir.filePath("二段 20240301 081500.hvsd");
    ASSERT_TRUE(SaveCurveDataFile(file, TwentySecondSet()));
    TProjectDef process = TwoPhaseProcess();
    ASSERT_TRUE(SaveProjectFile(CompanionProjectFile(file), process));
    TfHVDataAnalysis w;
    w.cbShowRefValue->setChecked(true);
    ASSERT_TRUE(w.LoadDataFile(file));
    Show(w);
    auto column = [&w](int c) {
        QStringList texts;
        for (int row = 1; row < w.sgStatData->RowCount(); ++row)
            texts << Dot(w.sgStatData->Cells(c, row));
        return texts;
    };
    // Worked by hand over the whole set.
    ASSERT_EQ(w.sgStatData->ColCount(), 11);
    EXPECT_EQ(column(3), (QStringList{"130.0", "125.0", "135.0", ""}));
    EXPECT_EQ(column(5), (QStringList{"12.0", "9.0", "12.0", "10.0-15.0s"}));
    EXPECT_EQ(column(6), (QStringList{"9.0", "7.0", "6.0", ""}));
    EXPECT_EQ(column(7), (QStringList{"120.0", "115.0", "125.0", ""}));
    EXPECT_EQ(column(8), (QStringList{"", "V", "A 10.0", ""}));
    EXPECT_EQ(column(9), (QStringList{"3.0", "2.0", "3.0", "2.0-4.0s"}));
    EXPECT_EQ(column(10), (QStringList{"2.0", "1.0", "2.0", ""}));
    EXPECT_EQ(w.FlaggedCells, (QVector<TStatCellMark>{{5, 2, true}}));
    const TVerdicts whole = VerdictsOf(w, sink, dir.filePath("whole.csv"));

    // The X axis set by hand to 10 s: the chart shows points 0..10 only.
    Drive<TfHVSetCurveCoord>([](TfHVSetCurveCoord &d) {
        d.rbXAxisRangeManual->setChecked(true);
        d.dleXMax->setText("10");
        d.acOk->Execute();
    });
    ASSERT_TRUE(w.acSetCurveCoord->Execute());
    EXPECT_EQ(w.scTempCurve->CurvePoints(), 11);
    EXPECT_EQ(VerdictsOf(w, sink, dir.filePath("axis.csv")), whole);
    EXPECT_TRUE(w.grab().save(Artifacts() + "/dataanalysis_axis10s.png"));

    // Zoomed in and refreshed there, then in °F: the verdicts stay; °F
    // changes only the temperatures shown.
    ASSERT_TRUE(w.acZoomCurve->Execute());
    Drag(w.scTempCurve, ChartPixel(w, 2, 120), ChartPixel(w, 6, 50));
    ASSERT_TRUE(w.scTempCurve->Zoomed());
    w.ClearStatGrids();
    w.RefreshStatistics();
    EXPECT_EQ(VerdictsOf(w, sink, dir.filePath("zoom.csv")), whole);
    SysCfg.TEMPUNIT = 1;
    w.RebuildChart();
    EXPECT_EQ(w.FlaggedCells, whole.flagged);
    const QVector<QStringList> fahrenheit = w.StatGridTexts();
    ASSERT_EQ(fahrenheit.size(), whole.grid.size());
    for (int row = 1; row < whole.grid.size(); ++row)
        for (int c : {5, 6, 9, 10})
            EXPECT_EQ(fahrenheit[row].value(c), whole.grid[row][c]) << row << " " << c;
    EXPECT_EQ(Dot(fahrenheit[3].value(3)), "275.0");
    EXPECT_EQ(Dot(fahrenheit[3].value(8)), "A 18.0");
}

TEST_F(DataAnalysisActionsTest, ReportIsHandedTheChartGridsAndCellMarks)
{
    TfHVDataAnalysis w;
    w.cbShowRefValue->setChecked(true);
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    w.sgChannelList->SetCells(0, 0, "0");   // row 1 then shows curve 1
    w.sgChannelList->OnCellEdited(w.sgChannelList, 0, 0);
    ASSERT_FALSE(w.FlaggedCells.isEmpty());

    const THVPrintHandOver h = w.PrintHandOver();
    EXPECT_TRUE(h.ShowRefValue);
    EXPECT_TRUE(bool(h.DrawChart));
    ASSERT_EQ(h.StatGrid.ColCount, w.sgStatData->ColCount());
    ASSERT_EQ(h.StatGrid.RowCount, w.sgStatData->RowCount());
    EXPECT_EQ(h.StatGrid.Cell(0, 1), w.sgStatData->Cells(0, 1));
    EXPECT_EQ(h.StatGrid.TitleCaption(3), "1段峰值温度\r°C");
    EXPECT_EQ(h.StatGrid.ColWidth(3), w.sgStatData->ColWidths(3));
    EXPECT_EQ(h.CellMark(0, 1), static_cast<int32_t>(w.scTempCurve->Curves().Items(1)->LineStyle().Color()));
    EXPECT_EQ(h.CellMark(0, h.StatGrid.RowCount - 1), 0);   // the reference row
    for (const TStatCellMark &m : w.FlaggedCells)
        EXPECT_EQ(h.CellMark(m.Col, m.Row), 255);
    EXPECT_EQ(h.DevData.SampleCount, w.Data.DevData.SampleCount);
    EXPECT_EQ(h.ProjectDef.ProjectName, w.Data.ProjectDef.ProjectName);
    EXPECT_EQ(h.ZoneStatGrid.RowCount, w.sgROStatData2->RowCount());

    // The print action opens the report window with it.
    int rows = 0;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(fHVPrint, nullptr);
        rows = fHVPrint->HandOver.StatGrid.RowCount;
        fHVPrint->resize(1200, 800);
        QApplication::processEvents();
        EXPECT_TRUE(fHVPrint->grab().save(Artifacts() + "/print_from_analysis.png"));
        fHVPrint->acClose->Execute();
    });
    ASSERT_TRUE(w.acPrint->Execute());
    EXPECT_EQ(rows, h.StatGrid.RowCount);
}

TEST_F(DataAnalysisActionsTest, ProcessEditorHandsTheSavedProcessBack)
{
    // Limits the editor accepts.
    for (TLMPhase &p : project.Laminator.Phases) {
        p.PeakTemp.TempLowerLimit = 100;
        p.PeakTemp.TempUpperLimit = 200;
    }
    ASSERT_TRUE(SaveProjectFile(CompanionProjectFile(dataFile), project));
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    QString caption;
    pe::EditorRunner() = [&](TfHVProjectEditor &e) {
        caption = e.windowTitle();
        e.show();
        e.leModel->setText("来自分析");
        e.acSave->Execute();
        e.acClose->Execute();
    };
    ASSERT_TRUE(w.acProject->Execute());
    pe::EditorRunner() = [](TfHVProjectEditor &e) { e.exec(); };
    EXPECT_EQ(caption, "修改工艺[组件层压]");
    EXPECT_EQ(w.Data.ProjectDef.OvenModel, "来自分析");
    // Time points recomputed from the saved durations; chart and grid rebuilt.
    EXPECT_FLOAT_EQ(w.Data.ProjectDef.Laminator.Phases[0].VacuumizingTimePoint, 180);
    EXPECT_EQ(w.scTempCurve->GuideLines().VerGuideLineCount(), 12);
    EXPECT_EQ(w.LMTimeLines.size(), 12);
    EXPECT_EQ(w.sgStatData->RowCount(), 9);
    TProjectDef saved;
    ASSERT_TRUE(LoadProjectFile(CompanionProjectFile(dataFile), saved));
    EXPECT_EQ(saved.OvenModel, "来自分析");
}

TEST_F(DataAnalysisActionsTest, AProcessOfAHiddenKindIsNotEdited)
{
    TProjectDef reflow = SmallReflowProcess();
    ASSERT_TRUE(SaveProjectFile(CompanionProjectFile(dataFile), reflow));
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    ASSERT_TRUE(w.Data.ProjectLoaded);
    w.alMain->UpdateAll();
    EXPECT_FALSE(w.acProject->isEnabled());
    qv::Edition().EnableAll();
    w.alMain->UpdateAll();
    EXPECT_TRUE(w.acProject->isEnabled());
}

TEST_F(DataAnalysisActionsTest, ProcessWrittenForASetWithoutOne)
{
    QFile::remove(CompanionProjectFile(dataFile));
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    ASSERT_FALSE(w.Data.ProjectLoaded);
    int kind = -1;
    for (TLMPhase &p : project.Laminator.Phases) {
        p.PeakTemp.TempLowerLimit = 100;
        p.PeakTemp.TempUpperLimit = 200;
    }
    QString caption;
    pe::EditorRunner() = [&](TfHVProjectEditor &e) {
        kind = e.ProjectDef().OvenType;
        caption = e.windowTitle();
        // What the user fills in; the editor has no field for the name.
        const QString name = e.ProjectDef().ProjectName;
        e.ProjectDef() = project;
        e.ProjectDef().ProjectName = name;
        e.LoadProjectToEditor();
        e.show();
        e.acSave->Execute();
        e.acClose->Execute();
    };
    ASSERT_TRUE(w.acProject->Execute());
    pe::EditorRunner() = [](TfHVProjectEditor &e) { e.exec(); };
    EXPECT_EQ(kind, 2);   // the first kind this edition enables
    // Named after the set, as the download would have named it.
    EXPECT_EQ(caption, "修改工艺[组件层压]");
    EXPECT_EQ(w.Data.ProjectDef.ProjectName, "组件层压");
    // The set has its process now: time lines, names and statistics follow it.
    ASSERT_TRUE(QFile::exists(CompanionProjectFile(dataFile))) << sink.Texts().join(' ').toStdString();
    EXPECT_TRUE(w.Data.ProjectLoaded);
    EXPECT_EQ(w.Data.ProjectFilePath, CompanionProjectFile(dataFile));
    EXPECT_EQ(w.LMTimeLines.size(), w.scTempCurve->GuideLines().VerGuideLineCount());
    EXPECT_TRUE(w.acLMGuideLine->isEnabled());
    EXPECT_EQ(w.sgChannelList->Cells(2, 0), "组件1");
    EXPECT_GT(w.sgStatData->ColCount(), 3);
}
