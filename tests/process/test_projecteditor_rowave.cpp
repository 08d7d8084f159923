// The editor's reflow-oven and wave-soldering pages, with both kinds on.
#include "editor_window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "controls/ui/qv_compext_labeledit.h"
#include "editor_kind_fixtures.h"
#include "frame/hv_projectfile.h"
#include "test_util.h"

namespace {

// Fixture for the reflow-oven and wave-soldering editor tests, built on the editor window fixture;
// the tests open editors through it and read the recorded messages from its sink.
class RoWaveEditorTest : public EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // Runs after the base SetUp and before any test opens an editor, so every editor built
        // here sees all kinds and items switched on. PagesFollowTheItemQueries turns the items off
        // again for its second editor.
        qv::Edition().EnableAll();
    }

    // Saves; true when the save reported success.
    bool Save(TfHVProjectEditor &w)
    {
        // The sink is cleared first so only this save's messages are compared. Success means
        // exactly one message, the save-success text, so a save that also reports anything else
        // counts as failed.
        sink.Clear();
        w.acSave->Execute();
        return sink.Texts() == QStringList{QString::fromUtf8("保存工艺成功。")};
    }

    // Types into a cell as the user does, through the cell editor.
    static void TypeInto(pe::TEditorGrid *grid, int col, int row, const QString &text)
    {
        // Focus, current cell, open editor, set text and commit follow the path of keyboard
        // editing, so reactions tied to the cell editor run, such as the same-temperature
        // mirroring checked below.
        grid->setFocus();
        grid->SetCurrentCell(col, row);
        grid->OpenEditor();
        auto *editor = qobject_cast<QLineEdit *>(grid->Editor());
        // ASSERT_NE inside a void helper returns only from the helper; the calling test carries on
        // after this failure.
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        grid->CommitEditor();
    }

    // cells[0] lands in column 1, so column 0 is never written. For example, SetRow(grid, 2, {"",
    // "", "30", "90"}) fills columns 1 to 4 of row 2.
    static void SetRow(pe::TEditorGrid *grid, int row, const QStringList &cells)
    {
        for (int c = 0; c < cells.size(); ++c)
            grid->SetCells(c + 1, row, cells[c]);
    }

    // Each tab is made current in turn and the whole window is saved as prefix_pageN.png.
    // processEvents lets the new page lay out and paint before grab().
    void ShootPages(TfHVProjectEditor &w, QTabWidget *pages, const QString &prefix)
    {
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            EXPECT_TRUE(w.grab().save(Artifact(QStringLiteral("%1_page%2.png").arg(prefix).arg(i))));
        }
    }
};

} // namespace

TEST_F(RoWaveEditorTest, PagesLookRight)
{
    TfHVProjectEditor &w = Open(FullROProject(), Tech(QStringLiteral("r.hvsp")));
    ShootPages(w, w.pcReflowProject, QStringLiteral("projecteditor_reflow"));
    // A caption that stands alone over both header rows fits its column.
    const QFontMetrics fm(w.sgHeatingSlope->font());
    EXPECT_EQ(w.sgHeatingSlope->Cells(5, 0), QString::fromUtf8("计算周期(s)"));
    // The width must cover the caption's pixel advance plus 8 pixels of margin, so a caption
    // spanning both header rows is not clipped.
    EXPECT_GE(w.sgHeatingSlope->ColWidths(5), fm.horizontalAdvance(w.sgHeatingSlope->Cells(5, 0)) + 8);
    // The chained assignment sets all three unit settings to 1 before the wave editor opens, so
    // its pages are shot in the units the byte-identity test uses as its second pass.
    g_editorTestUnits.TEMPUNIT = g_editorTestUnits.TIMEUNIT = g_editorTestUnits.LENUNIT = 1;
    TfHVProjectEditor &ws = Open(FullWSProject(), Tech(QStringLiteral("w.hvsp")));
    ShootPages(ws, ws.pcWaveProject, QStringLiteral("projecteditor_wave"));
}

TEST_F(RoWaveEditorTest, EmptyHeatingTemperaturesSaveBothTags)
{
    const QString file = Tech(QStringLiteral("tags.hvsp"));
    TfHVProjectEditor &w = Open(FullROProject(), file);
    w.sgROHeatingTime->SetRows(3);
    // Columns 1 and 2 stay empty and columns 3 and 4 get 30 and 90. The empty temperatures must
    // come back as the two flags, not as numbers.
    SetRow(w.sgROHeatingTime, 2, {QString(), QString(), QStringLiteral("30"), QStringLiteral("90")});
    ASSERT_TRUE(Save(w));
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(file, back));
    // Only row 2 is filled, so exactly one record must come back.
    ASSERT_EQ(back.ReflowOven.HeatingTime.Recs.size(), 1);
    const TROHeatingTimeRec &r = back.ReflowOven.HeatingTime.Recs[0];
    EXPECT_TRUE(r.TempFromStart);
    EXPECT_TRUE(r.TempToMax);
    EXPECT_EQ(r.TimeLowerLimit, 30.0f);
    EXPECT_EQ(r.TimeUpperLimit, 90.0f);
    const QByteArray xml = testutil::ReadFile(file);
    // The search is limited to the HeatingTime section so that a TempFromLow element elsewhere in
    // the file does not count.
    const qsizetype from = xml.indexOf("<HeatingTime>"), to = xml.indexOf("</HeatingTime>");
    ASSERT_GT(to, from);
    EXPECT_FALSE(xml.mid(from, to - from).contains("<TempFromLow>"));   // a tag writes no temperature
}

TEST_F(RoWaveEditorTest, CoolingRangeIsRefusedAtItsCell)
{
    TfHVProjectEditor &w = Open(FullROProject(), Tech(QStringLiteral("cool.hvsp")));
    w.pcReflowProject->setCurrentIndex(0);
    // Columns 1 to 4 of row 3 get 150, 200, 10 and 40. The pair 150/200 in columns 1 and 2 is a
    // range the editor refuses, and it marks column 2.
    SetRow(w.sgCoolingTime, 3, {QStringLiteral("150"), QStringLiteral("200"), QStringLiteral("10"),
                                QStringLiteral("40")});
    EXPECT_FALSE(Save(w));
    EXPECT_EQ(sink.Texts(), QStringList{QString::fromUtf8("温度上限应该大于温度下限。")});
    // A refused save writes no file at all.
    EXPECT_FALSE(QFile::exists(Tech(QStringLiteral("cool.hvsp"))));
    // On refusal, the tab holding the grid comes forward, the grid takes focus, and the offending
    // cell becomes current and marked.
    EXPECT_EQ(w.pcReflowProject->currentWidget(), w.sgCoolingTime->parentWidget());
    EXPECT_EQ(QApplication::focusWidget(), w.sgCoolingTime);
    EXPECT_EQ(w.sgCoolingTime->Col(), 2);
    EXPECT_EQ(w.sgCoolingTime->Row(), 3);
    EXPECT_EQ(w.sgCoolingTime->MarkedCol, 2);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(Artifact(QStringLiteral("projecteditor_reflow_markedcell.png"))));
    QTest::keyClick(w.sgCoolingTime, Qt::Key_Left);   // a key release clears the red cell here
    EXPECT_EQ(w.sgCoolingTime->MarkedCol, -1);

    // In the heating-slope grid it stays until the next save.
    w.sgCoolingTime->SetCells(2, 3, QStringLiteral("100"));
    w.sgHeatingSlope->SetCells(5, 2, QStringLiteral("0"));
    EXPECT_FALSE(Save(w));
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("斜率计算周期应当大于0。"));
    EXPECT_EQ(w.sgHeatingSlope->MarkedCol, 5);
    QTest::keyClick(w.sgHeatingSlope, Qt::Key_Left);
    // Unlike the cooling grid, a key press leaves this mark in place. Only the successful save
    // below resets MarkedCol to -1.
    EXPECT_EQ(w.sgHeatingSlope->MarkedCol, 5);
    w.sgHeatingSlope->SetCells(5, 2, QStringLiteral("2"));
    EXPECT_TRUE(Save(w));
    EXPECT_EQ(w.sgHeatingSlope->MarkedCol, -1);
}

TEST_F(RoWaveEditorTest, WaveThresholdOfZeroBringsTheChannelPageForward)
{
    TfHVProjectEditor &w = Open(FullWSProject(), Tech(QStringLiteral("th.hvsp")));
    // The test starts on page 2 so that the jump to the channel page is visible.
    w.pcWaveProject->setCurrentIndex(2);
    w.leWaveSolderThresHold->setText(QStringLiteral("0"));
    EXPECT_FALSE(Save(w));
    EXPECT_EQ(sink.Texts(), QStringList{QString::fromUtf8("请输入一个有效的锡温值。")});
    EXPECT_EQ(w.pcWaveProject->currentWidget(), w.tsWSChannelDef);
    EXPECT_EQ(QApplication::focusWidget(), w.leWaveSolderThresHold);
    // A failing page edit brings its own page forward.
    w.leWaveSolderThresHold->setText(QStringLiteral("183"));
    // With the threshold fixed, cool-to 250 is refused as a range whose upper limit is not above
    // its lower one. Page 6, which holds that edit, becomes current and the edit takes focus.
    w.wsEdits[pe::wfCoolTo]->setText(QStringLiteral("250"));
    EXPECT_FALSE(Save(w));
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("温度上限应该大于温度下限。"));
    EXPECT_EQ(w.pcWaveProject->currentIndex(), 6);
    EXPECT_EQ(QApplication::focusWidget(), w.wsEdits[pe::wfCoolTo]);
}

TEST_F(RoWaveEditorTest, WithoutDoubleWaveTheSubWaveRecordSurvivesASave)
{
    const QString file = Tech(QStringLiteral("sub.hvsp"));
    const TProjectDef def = FullWSProject();
    TfHVProjectEditor &w = Open(def, file);
    // Clicking turns double wave off. The sub-peak controls are disabled while the main-wave edits
    // stay usable.
    w.cbWSDoubleWave->click();
    EXPECT_FALSE(w.wsShows[pe::wsSubPeak]->isEnabled());
    EXPECT_FALSE(w.wsEdits[pe::wfSubTempLower]->isEnabled());
    EXPECT_TRUE(w.wsEdits[pe::wfMainTempLower]->isEnabled());
    ASSERT_TRUE(Save(w));
    EXPECT_FALSE(w.LastSavedProject().WaveSolder.DoubleWave);
    // The in-memory saved project still carries the sub-wave values unchanged, although the file
    // leaves them out. Turning double wave back on therefore writes the original values again.
    EXPECT_EQ(w.LastSavedProject().WaveSolder.SubWave, def.WaveSolder.SubWave);
    EXPECT_FALSE(testutil::ReadFile(file).contains("<SubWave>"));   // the file keeps it only with double wave
    w.cbWSDoubleWave->click();
    EXPECT_TRUE(w.wsEdits[pe::wfSubTempLower]->isEnabled());
    ASSERT_TRUE(Save(w));
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(file, back));
    EXPECT_EQ(back.WaveSolder.SubWave, def.WaveSolder.SubWave);
}

TEST_F(RoWaveEditorTest, SavedProcessesStayByteIdenticalInFahrenheitAndMinutes)
{
    for (const TProjectDef &def : {FullROProject(), FullWSProject()}) {
        SCOPED_TRACE(def.ProjectName.toStdString());
        // Units return to their defaults at the start of each pass, so whatever the previous
        // project's second half set does not leak into this first save.
        g_editorTestUnits = {};
        const QString file = Tech(def.ProjectName + QStringLiteral(".hvsp"));
        ASSERT_TRUE(Save(Open(def, file)));
        const TProjectDef saved = editor->LastSavedProject();
        // xmllint --noout exits with 0 only for well-formed XML. It must be on the PATH, since
        // QProcess::execute returns a negative value when the program cannot start.
        EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file}), 0);
        TProjectDef back;
        ASSERT_TRUE(LoadProjectFile(file, back));
        EXPECT_EQ(back, saved);
        TProjectDef expected = def;
        // The saved project must equal the input except CurveValidTime.ColTitle, which comes back
        // empty.
        expected.ReflowOven.CurveValidTime.ColTitle.clear();
        EXPECT_EQ(saved, expected);
        const QByteArray bytes = testutil::ReadFile(file);

        g_editorTestUnits.TEMPUNIT = g_editorTestUnits.TIMEUNIT = 1;
        g_editorTestUnits.LENUNIT = 1;
        TfHVProjectEditor &w = Open(back, file);
        if (def.OvenType == 0) {
            EXPECT_EQ(w.sgROHeatingTime->Cells(3, 0), QString::fromUtf8("时间(分)"));
            // 125 s divided by 60 is 2.083 min, shown rounded to one decimal as 2.1.
            EXPECT_EQ(w.sgROHeatingTime->Cells(3, 3), QStringLiteral("2.1"));   // 125 s
        }
        ASSERT_TRUE(Save(w));
        // The file must match byte for byte. An untouched cell must not be converted back from its
        // rounded text: 2.1 min would save as 126 s instead of 125 s.
        EXPECT_EQ(testutil::ReadFile(file), bytes);
    }
}

TEST_F(RoWaveEditorTest, SameTemperatureMirrorsWhatTheUserTypes)
{
    TProjectDef def = FullROProject();
    def.ReflowOven.TempZoneDualTempSame = true;
    TfHVProjectEditor &w = Open(def, Tech(QStringLiteral("same.hvsp")));
    // Loaded temperatures stay as they are.
    EXPECT_EQ(w.sgTempZones->Cells(2, 1), QStringLiteral("150.04"));
    EXPECT_EQ(w.sgTempZones->Cells(3, 1), QStringLiteral("160.50"));
    // Typing into column 2 copies the value to column 3 of the same row, and typing into column 3
    // copies it to column 2. Grid row r is saved as zone r-1, so row 1 becomes zones[0].
    TypeInto(w.sgTempZones, 2, 1, QStringLiteral("245"));
    EXPECT_EQ(w.sgTempZones->Cells(3, 1), QStringLiteral("245"));
    TypeInto(w.sgTempZones, 3, 2, QStringLiteral("230"));
    EXPECT_EQ(w.sgTempZones->Cells(2, 2), QStringLiteral("230"));
    ASSERT_TRUE(Save(w));
    const auto &zones = w.LastSavedProject().ReflowOven.TempZones;
    EXPECT_EQ(zones[0].Temp1, 245.0f);
    EXPECT_EQ(zones[0].Temp2, 245.0f);
    EXPECT_EQ(zones[1].Temp2, 230.0f);
    // Without "上下温区一致" nothing is copied.
    w.cbROSameTemp->click();
    TypeInto(w.sgTempZones, 2, 1, QStringLiteral("200"));
    EXPECT_EQ(w.sgTempZones->Cells(3, 1), QStringLiteral("245"));
}

TEST_F(RoWaveEditorTest, HiddenListsAndUnnamedZones)
{
    TProjectDef def = FullROProject();
    // Zone 1's name is cleared in the input; on save an unnamed zone gets its 1-based number, here
    // "2".
    def.ReflowOven.TempZones[1].Name.clear();
    TfHVProjectEditor &w = Open(def, Tech(QStringLiteral("h.hvsp")));
    // Unticking a list's show box disables its grid or edits, and the save then stores no records
    // or a default TROTopTemp. Hiding the top temperature also disables the peak-difference box.
    w.cbROShowHeatingTime->click();
    EXPECT_FALSE(w.sgROHeatingTime->isEnabled());
    w.cbROShowTopTemp->click();
    EXPECT_FALSE(w.leTopTempUpper->isEnabled());
    EXPECT_FALSE(w.cbROShowPeakTempDiff->isEnabled());
    // An emptied cell in column 1 of row 1 saves as 0 for zone 0's length.
    w.sgTempZones->SetCells(1, 1, QString());
    ASSERT_TRUE(Save(w));
    const TReflowOvenProjectDef &ro = w.LastSavedProject().ReflowOven;
    EXPECT_FALSE(ro.HeatingTime.ShowCol);
    EXPECT_TRUE(ro.HeatingTime.Recs.isEmpty());
    EXPECT_EQ(ro.TopTemp, TROTopTemp{});
    EXPECT_EQ(ro.TempZones[1].Name, QStringLiteral("2"));
    EXPECT_EQ(ro.TempZones[0].Len, 0.0f);
}

TEST_F(RoWaveEditorTest, PagesFollowTheItemQueries)
{
    TfHVProjectEditor &w = Open(FullROProject(), Tech(QStringLiteral("q.hvsp")));
    EXPECT_EQ(w.pcReflowProject->count(), 8);
    EXPECT_EQ(w.pcReflowProject->tabText(0), QString::fromUtf8("升温时间"));
    EXPECT_EQ(w.pcWaveProject->count(), 9);
    // The kinds on but their items off: only the channel pages are offered.
    editor.reset();
    qv::Edition().reflowItems = false;
    qv::Edition().waveItems = false;
    TfHVProjectEditor &off = Open(FullROProject(), Tech(QStringLiteral("q.hvsp")));
    EXPECT_EQ(off.pcReflowProject->count(), 1);
    EXPECT_EQ(off.pcReflowProject->widget(0), off.tsROChannelDef);
    ASSERT_TRUE(Save(off));
    // With the items off, the save stores default heating-time and top-temperature sections
    // instead of the loaded ones.
    EXPECT_EQ(off.LastSavedProject().ReflowOven.HeatingTime, TROHeatingTime{});
    EXPECT_EQ(off.LastSavedProject().ReflowOven.TopTemp, TROTopTemp{});
}

TEST_F(RoWaveEditorTest, AZoneGridThatNoLongerFitsItsTypeIsRebuilt)
{
    TfHVProjectEditor &w = Open(FullROProject(), Tech(QStringLiteral("z.hvsp")));
    // An invalid count makes the switch to the single type refuse with a message and keep the 4
    // columns.
    w.leTempZoneAmount->setText(QStringLiteral("x"));
    w.rbROTZTypeSingle->click();   // the count is refused, the columns stay
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("请输入有效的温区数量。"));
    EXPECT_EQ(w.sgTempZones->ColCount(), 4);
    w.leTempZoneAmount->setText(QStringLiteral("2"));
    // With a valid count of 2, the first save rebuilds the grid to 3 columns and returns false
    // without any message. Only the second save succeeds.
    EXPECT_FALSE(Save(w));
    EXPECT_TRUE(sink.Texts().isEmpty());
    EXPECT_EQ(w.sgTempZones->ColCount(), 3);
    ASSERT_TRUE(Save(w));
    EXPECT_EQ(w.LastSavedProject().ReflowOven.TempZoneType, 1);
    EXPECT_EQ(w.LastSavedProject().ReflowOven.TempZones[1].Temp2, 245.0f);
}
