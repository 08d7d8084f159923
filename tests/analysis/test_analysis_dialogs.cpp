// The dialogs the analysis window opens, driven as a user drives them: the
// guide-line and axis dialogs, the data-file browser, the file information
// and its name-list editor.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "analysis/ui/hv_datasel.h"
#include "analysis/ui/hv_fileinf.h"
#include "analysis/ui/hv_guideline.h"
#include "analysis/ui/hv_namelistman.h"
#include "analysis/ui/hv_setcurvecoord.h"
#include "analysis_window_fixture.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_radiogroup.h"
#include "typing_util.h"

using namespace fixtures;

namespace {

class AnalysisDialogsTest : public AnalysisWindowFixture {
protected:
    // A curve set with its companion process (laminator, or the reflow-oven
    // kind this edition hides; none when kind < 0).
    QString WriteSet(const QString &folder, const QString &name, const QString &line, const QString &oven,
                     qv::TDateTime start, int kind = 2)
    {
        TDevData d = CurveSet({{20, 60, 120, 80}, {21, 65, 118, 79}});
        d.CurveName = name;
        d.ProjectName = kind == 0 ? "回流" : "层压";
        d.Line = line;
        d.Oven = oven;
        d.RecordStart = start;
        const QString file = folder + "/" + name + ".hvsd";
        EXPECT_TRUE(SaveCurveDataFile(file, d));
        if (kind >= 0) {
            TProjectDef def = kind == 0 ? SmallReflowProcess() : LaminatorProject({Phase(0, 1, 1, 1)}, 2);
            EXPECT_TRUE(SaveProjectFile(CompanionProjectFile(file), def));
        }
        return file;
    }
    static QStringList Column(const QTreeWidget *list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }
};

} // namespace

TEST_F(AnalysisDialogsTest, GuideLineDialogTimesDistancesAndTemperatures)
{
    SysCfg.LENUNIT = 1;   // cm
    TfHVGuideLine d;
    d.MinIndex = 0;
    d.MaxIndex = 1799;
    d.PointIndex = 1500;
    d.SamplePeriod = 0.05f;
    d.ConveyorSpeed = 10;
    d.MinTemp = 0;
    d.MaxTemp = 200;
    d.TempValue = 123.456f;
    d.NewGuideLine(true, true);
    d.show();
    EXPECT_EQ(d.windowTitle(), "新建参考线");
    EXPECT_TRUE(d.rbVerGuideLineInLen->isChecked());
    EXPECT_EQ(d.leTimeMin->text(), "1");
    EXPECT_EQ(d.leTimeSec->text(), "15.00");
    EXPECT_EQ(d.leLen->text(), "75.0");
    EXPECT_EQ(d.leLen->SubLabelB()->text(), "厘米");
    EXPECT_EQ(d.leTemp->text(), "123.5");
    EXPECT_FALSE(d.leTimeSec->isEnabled());
    EXPECT_TRUE(d.grab().save(Artifacts() + "/guideline.png"));

    // 75.0 cm typed back is point 1500; 80 cm at 10 mm/s runs past the end.
    d.leLen->setText("80");
    d.acOk->Execute();
    EXPECT_TRUE(d.Accepted);
    EXPECT_EQ(d.PointIndex, 1600);
    EXPECT_EQ(d.LineKind, 1);

    // Time: the minutes must read; a time beyond the curve is clamped.
    d.PointIndex = 300;
    d.NewGuideLine(true, false);
    d.show();
    EXPECT_EQ(d.leTimeMin->text(), "");
    d.leTimeMin->setText("x");
    d.acOk->Execute();
    EXPECT_EQ(sink.LastText(), "请输入正确的分钟数。");
    EXPECT_FALSE(d.Accepted);
    d.leTimeMin->setText("99999999999");
    d.leTimeSec->setText("1e300");
    d.acOk->Execute();
    EXPECT_EQ(d.PointIndex, 1799);
    d.leTimeSec->setText("-1");
    d.leTimeMin->setText("");
    d.show();
    d.acOk->Execute();
    EXPECT_EQ(sink.LastText(), "请输入正确的秒数。");

    // Horizontal: clamped to the chart's range; below zero too.
    d.TempValue = 50;
    d.EditHorGuideLine();
    d.show();
    EXPECT_EQ(d.windowTitle(), "修改水平参考线");
    EXPECT_FALSE(d.rbVerGuideLineInTime->isVisibleTo(&d));
    EXPECT_FALSE(d.leTimeMin->isVisibleTo(&d));
    d.leTemp->setText("250");
    d.acOk->Execute();
    EXPECT_FLOAT_EQ(d.TempValue, 200);
    EXPECT_EQ(d.LineKind, 0);
    d.MinTemp = -40;
    d.show();
    d.leTemp->setText("-55");
    d.acOk->Execute();
    EXPECT_FLOAT_EQ(d.TempValue, -40);
    d.show();
    d.leTemp->setText("");
    d.acOk->Execute();
    EXPECT_FALSE(d.Accepted);   // nothing typed: the dialog stays

    // Without a conveyor the distance entry is offered but not enabled.
    d.EditVerGuideLine(false, true);
    EXPECT_FALSE(d.rbVerGuideLineInLen->isEnabled());
    EXPECT_TRUE(d.rbVerGuideLineInTime->isChecked());
    d.show();
    d.acRemove->Execute();
    EXPECT_TRUE(d.RemoveRequested);
    EXPECT_TRUE(d.Accepted);
}

TEST_F(AnalysisDialogsTest, AxisDialogWorkedExamples)
{
    TfHVSetCurveCoord d;
    d.SamplePeriod = 0.5f;
    d.show();
    EXPECT_FALSE(d.rgXAxisSettingMode->isEnabled());
    EXPECT_FALSE(d.dleXRes->isEnabled());
    d.rbXAxisRangeManual->setChecked(true);
    EXPECT_TRUE(d.dleXMax->isEnabled());
    d.dleXMax->setText("60");
    d.rbXAxisGridManual->setChecked(true);
    d.dleXRes->setText("1.25");
    d.rbYAxisRangeManual->setChecked(true);
    qv::SetRadioIndex(d.rgYAxisUnit, 1);
    d.dleYMin->setText("212");
    d.dleYMax->setText("100");
    d.acOk->Execute();
    EXPECT_EQ(sink.LastText(), "请输入有效的纵坐标最大值。");
    EXPECT_TRUE(d.dleYMax->hasFocus() || !d.isActiveWindow());
    EXPECT_FALSE(d.Accepted);
    d.dleYMin->setText("32");
    d.dleYMax->setText("212");
    d.acOk->Execute();
    ASSERT_TRUE(d.Accepted);
    EXPECT_EQ(d.AxisSettings.XLen, 121);
    EXPECT_EQ(d.AxisSettings.XGridStep, 2);
    EXPECT_FLOAT_EQ(d.AxisSettings.YMin, 0);
    EXPECT_FLOAT_EQ(d.AxisSettings.YMax, 100);

    TfHVSetCurveCoord again;
    again.SamplePeriod = 0.5f;
    again.DistanceAllowed = true;
    again.XAxisByTime = true;
    again.ConveyorSpeed = 20;
    again.AxisSettings = d.AxisSettings;
    again.show();
    EXPECT_TRUE(again.rgXAxisSettingMode->isEnabled());
    EXPECT_EQ(again.dleXMax->text(), "60.0");
    EXPECT_EQ(again.dleXRes->text(), "1.0");
    EXPECT_EQ(again.dleYMax->text(), "100.0");
    EXPECT_EQ(again.dleXMax->SubLabelB()->text(), "秒");
    again.rgXAxisSettingMode->findChildren<QRadioButton *>().value(1)->click();
    EXPECT_EQ(again.dleXMax->SubLabelB()->text(), "毫米");
    again.dleXRes->setText("0.01");
    qv::SetRadioIndex(again.rgXAxisSettingMode, 0);
    again.SamplePeriod = 0.05f;
    again.acOk->Execute();
    EXPECT_EQ(sink.LastText(), "横坐标分辨率太小，请设置一个合适的横坐标分辨率。");
}

// Typed text stays as typed; OK clamps it into the chart as the dialogs say.
TEST_F(AnalysisDialogsTest, GuideLineAndAxisEditsTakeWhatIsTyped)
{
    SysCfg.LENUNIT = 1;   // cm
    TfHVGuideLine g;
    g.MinIndex = 0;
    g.MaxIndex = 1799;
    g.SamplePeriod = 0.05f;
    g.ConveyorSpeed = 10;
    g.MinTemp = -40;
    g.MaxTemp = 200;
    struct Row {
        QRadioButton *option;
        TQVDualLabeledEdit *edit;
        const char *typed;
        int index;      // the line's point, or
        float temp;     // its temperature
    };
    const Row rows[] = {
        {g.rbVerGuideLineInTime, g.leTimeSec, "75", 1500, 0},
        {g.rbVerGuideLineInTime, g.leTimeSec, "1000", 1799, 0},   // past the curve's end
        {g.rbVerGuideLineInLen, g.leLen, "80", 1600, 0},
        {g.rbHorGuideLine, g.leTemp, "250", 0, 200},
        {g.rbHorGuideLine, g.leTemp, "-55.5", 0, -40},
    };
    for (const Row &r : rows) {
        g.PointIndex = 0;
        g.NewGuideLine(true, false);
        g.show();
        EXPECT_EQ(typing::EditsNotKeeping(&g, QStringLiteral("3")), QStringList());
        r.option->setChecked(true);
        g.leTimeMin->clear();
        EXPECT_EQ(typing::TypeAndLeave(r.edit, QString::fromLatin1(r.typed)), r.typed);
        g.acOk->Execute();
        ASSERT_TRUE(g.Accepted) << r.typed;
        if (r.edit == g.leTemp)
            EXPECT_FLOAT_EQ(g.TempValue, r.temp) << r.typed;
        else
            EXPECT_EQ(g.PointIndex, r.index) << r.typed;
    }

    TfHVSetCurveCoord a;
    a.SamplePeriod = 0.5f;
    a.show();
    a.rbXAxisGridManual->setChecked(true);
    a.rbXAxisRangeManual->setChecked(true);
    a.rbYAxisRangeManual->setChecked(true);
    qv::SetRadioIndex(a.rgYAxisUnit, 1);
    EXPECT_EQ(typing::EditsNotKeeping(&a, QStringLiteral("3")), QStringList());
    for (auto [edit, typed] : {std::pair{a.dleXRes, "1.25"}, {a.dleXMax, "60"}, {a.dleYMin, "32"}, {a.dleYMax, "212"}})
        EXPECT_EQ(typing::TypeAndLeave(edit, QString::fromLatin1(typed)), typed);
    a.acOk->Execute();
    ASSERT_TRUE(a.Accepted);
    EXPECT_EQ(a.AxisSettings.XGridStep, 2);   // 2.5 points, halves to even
    EXPECT_EQ(a.AxisSettings.XLen, 121);
    EXPECT_FLOAT_EQ(a.AxisSettings.YMin, 0);
    EXPECT_FLOAT_EQ(a.AxisSettings.YMax, 100);
}

TEST_F(AnalysisDialogsTest, BrowserListsFiltersSortsPreviewsAndDeletes)
{
    const QString folder = dir.filePath("data");
    QDir().mkpath(folder);
    const qv::TDateTime day = qv::EncodeDateTime(2024, 3, 1);
    WriteSet(folder, "a", "L1", "Oven", day + 0.5);
    WriteSet(folder, "b", "", "oven", day + 1.5);
    WriteSet(folder, "c", "L2", "Other", day + 2.5, -1);   // no process: listed
    WriteSet(folder, "r", "L1", "Oven", day + 3.5, 0);     // reflow: hidden here
    SysCfg.LASTHISDATAPATH = folder + "/";

    TfHVDataSel d;
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.CurrentPath, folder + "/");
    // Newest first; one oven item for two spellings.
    EXPECT_EQ(Column(d.lvDataList, 0), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(d.cmbOvenSel->count(), 4);
    EXPECT_EQ(d.cmbLineSel->count(), 4);
    EXPECT_EQ(Column(d.lvDataList, 2).value(2), "24-03-01 12:00:00");
    EXPECT_EQ(Column(d.lvDataList, 5).value(0), "4");

    // The preview draws one curve per channel of the selected file.
    d.lvDataList->setCurrentItem(d.lvDataList->topLevelItem(1));
    EXPECT_TRUE(d.PreviewDataLoaded);
    EXPECT_EQ(d.scTempCurve->Curves().Count(), 2);
    EXPECT_EQ(d.scTempCurve->CurvePoints(), 4);
    EXPECT_TRUE(d.acLoad->isEnabled());
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(Artifacts() + "/datasel.png"));

    // Filters: "(空)" lines; the date range reversed is refused.
    d.cmbLineSel->setCurrentIndex(1);
    d.acFilter->Execute();
    EXPECT_EQ(Column(d.lvDataList, 0), QStringList{"b"});
    d.cbFilterByDate->setChecked(true);
    d.dtpDateFrom->setDate(QDate(2024, 3, 3));
    d.dtpDateTo->setDate(QDate(2024, 3, 2));
    d.acFilter->Execute();
    EXPECT_EQ(sink.LastText(), "筛选的结束日期应当大于起始日期。");
    EXPECT_EQ(Column(d.lvDataList, 0), QStringList{"b"});
    d.acClear->Execute();
    EXPECT_EQ(d.lvDataList->topLevelItemCount(), 3);

    // Sorting: the curve name starts ascending, a second click descends.
    d.lvDataList->header()->sectionClicked(0);
    EXPECT_EQ(Column(d.lvDataList, 0), (QStringList{"a", "b", "c"}));
    d.lvDataList->header()->sectionClicked(0);
    EXPECT_EQ(Column(d.lvDataList, 0), (QStringList{"c", "b", "a"}));

    // Deleting asks first, then takes the files and their rows; filtering
    // again does not bring them back (the folder is not read again).
    d.lvDataList->clearSelection();
    d.lvDataList->topLevelItem(0)->setSelected(true);
    d.lvDataList->topLevelItem(2)->setSelected(true);
    sink.answers = {false, true};
    ASSERT_TRUE(d.acRemove->Execute());
    EXPECT_EQ(d.lvDataList->topLevelItemCount(), 3);
    ASSERT_TRUE(d.acRemove->Execute());
    EXPECT_EQ(Column(d.lvDataList, 0), QStringList{"b"});
    EXPECT_FALSE(QFile::exists(folder + "/a.hvsd"));
    EXPECT_FALSE(QFile::exists(folder + "/a.hvsp"));
    EXPECT_FALSE(QFile::exists(folder + "/c.hvsd"));
    d.acFilter->Execute();
    EXPECT_EQ(Column(d.lvDataList, 0), QStringList{"b"});
    // A file that arrives later shows after a refresh only.
    WriteSet(folder, "d", "L3", "Oven", day + 4.5);
    d.acFilter->Execute();
    EXPECT_EQ(d.lvDataList->topLevelItemCount(), 1);
    d.acRefresh->Execute();
    EXPECT_EQ(Column(d.lvDataList, 0), (QStringList{"d", "b"}));
    // A file that cannot be deleted (gone already) says so, and the list
    // shows the folder as it is now; the process file is not touched.
    QFile::remove(folder + "/d.hvsd");
    d.lvDataList->clearSelection();
    d.lvDataList->topLevelItem(0)->setSelected(true);
    EXPECT_FALSE(d.acLoad->isEnabled());
    sink.answers = {true};
    sink.Clear();
    ASSERT_TRUE(d.acRemove->Execute());
    EXPECT_EQ(sink.Texts(), (QStringList{"确定要删除选定的数据文件吗？", "删除文件失败。"}));
    EXPECT_EQ(Column(d.lvDataList, 0), (QStringList{"b"}));
    EXPECT_TRUE(QFile::exists(folder + "/d.hvsp"));
    d.lvDataList->clearSelection();

    // Loading hands the file back.
    d.lvDataList->topLevelItem(0)->setSelected(true);
    ASSERT_TRUE(d.acLoad->Execute());
    EXPECT_TRUE(d.Accepted);
    EXPECT_EQ(d.SelectedFile, folder + "/b.hvsd");
}

// A set the user saved as ".x" is a set like any other: listed, loaded,
// deleted with its process file.
TEST_F(AnalysisDialogsTest, BrowserListsASetWhoseNameStartsWithADot)
{
    const QString folder = dir.filePath("data");
    QDir().mkpath(folder);
    const QString file = WriteSet(folder, ".x", "L1", "Oven", qv::EncodeDateTime(2024, 3, 1));
    WriteSet(folder, "a", "L1", "Oven", qv::EncodeDateTime(2024, 3, 2));
    SysCfg.LASTHISDATAPATH = folder + "/";
    TfHVDataSel d;
    d.show();
    QApplication::processEvents();
    ASSERT_EQ(Column(d.lvDataList, 0), (QStringList{"a", ".x"}));
    d.lvDataList->setCurrentItem(d.lvDataList->topLevelItem(1));
    EXPECT_TRUE(d.PreviewProjectLoaded);
    sink.answers = {true};
    ASSERT_TRUE(d.acRemove->Execute());
    EXPECT_EQ(Column(d.lvDataList, 0), QStringList{"a"});
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(CompanionProjectFile(file)));
}

TEST_F(AnalysisDialogsTest, BrowserFolderSettingAndTheAnalysisLoad)
{
    const QString folder = dir.filePath("data");
    QDir().mkpath(folder);
    const QString file = WriteSet(folder, "a", "L1", "Oven", qv::EncodeDateTime(2024, 3, 1));
    DataPath = folder + "/";
    SysCfg.LASTHISDATAPATH = dir.filePath("missing") + "/";
    {
        TfHVDataSel d;
        d.show();
        EXPECT_TRUE(d.CurrentPath.isEmpty());   // a folder that does not exist is ignored
        ASSERT_TRUE(d.acRestoreDefaultDataPath->Execute());
        EXPECT_EQ(SysCfg.LASTHISDATAPATH, folder + "/");
        EXPECT_TRUE(QString(testutil::ReadFile(SysCfgFileName)).contains("LASTHISDATAPATH"));
        // Another spelling of the folder is another path: taken as given.
        sink.fileAnswers = {dir.filePath("DATA")};
        QDir().mkpath(dir.filePath("DATA"));
        ASSERT_TRUE(d.acSelectDataPath->Execute());
        EXPECT_EQ(SysCfg.LASTHISDATAPATH, dir.filePath("DATA") + "/");
        EXPECT_EQ(d.lvDataList->topLevelItemCount(), 0);
    }
    SysCfg.LASTHISDATAPATH = folder + "/";
    TfHVDataAnalysis w;
    Drive<TfHVDataSel>([](TfHVDataSel &d) {
        d.lvDataList->topLevelItem(0)->setSelected(true);
        d.acLoad->Execute();
    });
    ASSERT_TRUE(w.acLoadData->Execute());
    EXPECT_EQ(w.Data.DataFilePath, file);
    EXPECT_TRUE(w.Data.DataLoaded);

    // The file spoilt after it was listed: no curves, and the user is told.
    Drive<TfHVDataSel>([&file](TfHVDataSel &d) {
        d.lvDataList->topLevelItem(0)->setSelected(true);
        testutil::WriteFile(file, "spoilt\r\n");
        d.acLoad->Execute();
    });
    sink.Clear();
    ASSERT_TRUE(w.acLoadData->Execute());
    EXPECT_FALSE(w.Data.DataLoaded);
    EXPECT_EQ(sink.Texts(), QStringList{"数据文件载入失败。"});
    DataPath.clear();
}

TEST_F(AnalysisDialogsTest, NameListsManagedFromTheFileInformation)
{
    SysCfg.LASTOVENNAMES = {"O1", "O2", "O3"};
    TfHVFileInf info;
    info.DevData = CurveSet({{20, 21}});
    info.show();
    EXPECT_FALSE(info.acManCompanyNames->isEnabled());   // an empty list
    EXPECT_TRUE(info.acManOvenNames->isEnabled());
    Drive<TfHVNameListMan>([](TfHVNameListMan &d) {
        EXPECT_EQ(d.lbNameList->count(), 3);
        EXPECT_FALSE(d.acRemove->isEnabled());
        d.lbNameList->item(1)->setSelected(true);
        ASSERT_TRUE(d.acRemove->Execute());
        EXPECT_TRUE(d.grab().save(Artifacts() + "/namelistman.png"));
        d.acSave->Execute();
    });
    info.cmbOvenNames->setEditText("typed");
    ASSERT_TRUE(info.acManOvenNames->Execute());
    EXPECT_EQ(SysCfg.LASTOVENNAMES, (QStringList{"O1", "O3"}));
    EXPECT_EQ(info.cmbOvenNames->count(), 2);
    EXPECT_EQ(info.cmbOvenNames->currentText(), "typed");
    // Cleared and cancelled: the list stays.
    Drive<TfHVNameListMan>([](TfHVNameListMan &d) {
        d.acClear->Execute();
        EXPECT_EQ(d.lbNameList->count(), 0);
        d.acCancel->Execute();
    });
    ASSERT_TRUE(info.acManOvenNames->Execute());
    EXPECT_EQ(SysCfg.LASTOVENNAMES, (QStringList{"O1", "O3"}));
}
