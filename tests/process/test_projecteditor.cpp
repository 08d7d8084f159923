// The process editor window: laminator pages, saving, cancel, picture.
#include "editor_window_fixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_projectfile.h"
#include "process/ui/hv_projecteditor_picture.h"
#include "test_util.h"

namespace {

// Clears the column title of every above-temperature record in every phase; the round-trip checks
// pass both sides through it, so those titles are left out of the comparison.
TProjectDef WithoutColTitles(TProjectDef d)
{
    for (TLMPhase &p : d.Laminator.Phases)
        for (TLMAboveTempRec &r : p.AboveTemp.Recs)
            r.ColTitle.clear();
    return d;
}

} // namespace

// In the production edition only the laminator button shows, at x 8, and the laminator group with
// its ten pages is the visible one; grabs of the first page and of pages 1, 2 and 9 are saved as
// artifacts.
TEST_F(EditorWindowTest, OnlyTheLaminatorButtonShowsInThisEdition)
{
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("a.hvsp")));
    EXPECT_TRUE(w.rbReflowOven->isHidden());
    EXPECT_TRUE(w.rbWaveSolder->isHidden());
    EXPECT_FALSE(w.rbLaminator->isHidden());
    EXPECT_EQ(w.rbLaminator->x(), 8);
    EXPECT_TRUE(w.rbLaminator->isChecked());
    EXPECT_EQ(w.CheckedKind(), 2);
    EXPECT_TRUE(w.gbLaminatorProject->isVisible());
    EXPECT_FALSE(w.gbReflowProject->isVisible());
    EXPECT_EQ(w.size(), QSize(966, 669));
    EXPECT_EQ(w.pcLMProject->count(), 10);
    EXPECT_EQ(w.pcLMProject->tabText(0), QString::fromUtf8("1段峰值温度"));
    EXPECT_EQ(w.pcLMProject->tabText(9), QString::fromUtf8("通道定义"));
    EXPECT_TRUE(w.grab().save(Artifact(QStringLiteral("projecteditor_laminator.png"))));
    for (int page : {1, 2, 9}) {
        w.pcLMProject->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(Artifact(QStringLiteral("projecteditor_laminator_page%1.png").arg(page))));
    }
}

// Runs once for each unit setting, 0 and 1 for both temperature and time, so values shown
// converted must save back unchanged.
TEST_F(EditorWindowTest, UneditedLaminatorProcessSavesEqualInEveryUnit)
{
    // The picture lies outside the tech folder; after the save the expected GraphFileName is "Lam
    // N.png" beside "Lam N.hvsp", where N is the unit setting.
    const QString picture = WriteSamplePicture(dir.filePath(QStringLiteral("board.png")), Qt::darkGreen);
    for (int units = 0; units < 2; ++units) {
        SCOPED_TRACE(units);
        g_editorTestUnits.TEMPUNIT = units;
        g_editorTestUnits.TIMEUNIT = units;
        const TProjectDef def = SampleLMProject(picture);
        const QString file = Tech(QStringLiteral("Lam %1.hvsp").arg(units));
        TfHVProjectEditor &w = Open(def, file);
        sink.Clear();
        ASSERT_TRUE(w.acSave->Execute());
        ASSERT_EQ(sink.Texts(), QStringList{QString::fromUtf8("保存工艺成功。")});
        EXPECT_TRUE(w.Saved());
        TProjectDef back;
        ASSERT_TRUE(LoadProjectFile(file, back));
        TProjectDef expected = WithoutColTitles(def);
        expected.GraphFileName = Tech(QStringLiteral("Lam %1.png").arg(units));
        EXPECT_EQ(WithoutColTitles(back), expected);
        EXPECT_EQ(w.LastSavedProject().GraphFileName, expected.GraphFileName);
        // xmllint --noout exits 0 only when the file parses as well-formed XML.
        EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file}), 0);
    }
}

namespace {

// One invalid entry: what names the case, edit makes one bad change, message is the one report
// expected, focus returns the widget that must hold keyboard focus afterwards, and page is the
// laminator page that must then be in front.
struct TBadEntry {
    const char *what;
    std::function<void(TfHVProjectEditor &)> edit;
    const char *message;
    std::function<QWidget *(TfHVProjectEditor &)> focus;
    int page;   // front page of the laminator page control, -1: not checked
};

} // namespace

TEST_F(EditorWindowTest, BadEntriesAreReportedAtTheirField)
{
    // Each case opens a fresh editor, turns to page 5 first so a jump to the faulty field's page
    // shows, makes its bad edit and saves: exactly its message appears, no file is written and
    // focus lands on the field. The colour 16777216 is 0x1000000, one above 0xFFFFFF.
    const std::vector<TBadEntry> cases = {
        {"negative plate temperature", [](TfHVProjectEditor &w) { w.sgLMPhaseSetting->SetCells(2, 2, "-5"); },
         "请输入有效的温度数字。", [](TfHVProjectEditor &w) -> QWidget * { return w.sgLMPhaseSetting; }, -1},
        {"no phase count", [](TfHVProjectEditor &w) { w.SetLMPhaseCount(0); }, "必须选择层压段数。",
         [](TfHVProjectEditor &w) -> QWidget * { return w.rgLMPhaseButtons->button(0); }, -1},
        {"peak above 1370 °C", [](TfHVProjectEditor &w) { w.lmPhase[1].peakUpper->setText("1370.1"); },
         "温度数值超出范围（有效区间 -40.0 ~ 1370.0 °C）。",
         [](TfHVProjectEditor &w) -> QWidget * { return w.lmPhase[1].peakUpper; }, 3},
        {"above-temperature row with a temperature only",
         [](TfHVProjectEditor &w) {
             // A row is inserted at row 4 and given only a temperature in column 1, so the time
             // check fails for that row.
             w.lmPhase[0].sgAboveTemp->InsertRowWithHeld(4);
             w.lmPhase[0].sgAboveTemp->SetCells(1, 4, "150");
         },
         "请输入有效的时间数字。", [](TfHVProjectEditor &w) -> QWidget * { return w.lmPhase[0].sgAboveTemp; }, 1},
        {"start temperature no number",
         [](TfHVProjectEditor &w) { w.leValidDataStartByTemp->setText("abc"); }, "请输入有效的温度数字。",
         [](TfHVProjectEditor &w) -> QWidget * { return w.leValidDataStartByTemp; }, -1},
        {"channel colour not a colour", [](TfHVProjectEditor &w) { w.sgLMChannelDef->SetCells(2, 3, "16777216"); },
         "通道颜色设置有误，请重新设置。", [](TfHVProjectEditor &w) -> QWidget * { return w.sgLMChannelDef; }, 9},
    };
    for (const TBadEntry &c : cases) {
        SCOPED_TRACE(c.what);
        TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("bad.hvsp")));
        w.pcLMProject->setCurrentIndex(5);
        c.edit(w);
        sink.Clear();
        w.acSave->Execute();
        EXPECT_EQ(sink.Texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(w.Saved());
        EXPECT_FALSE(QFile::exists(Tech(QStringLiteral("bad.hvsp"))));
        EXPECT_EQ(QApplication::focusWidget(), c.focus(w));
        if (c.page >= 0) {
            EXPECT_EQ(w.pcLMProject->currentIndex(), c.page);
        }
    }
    // The phase cell and the above-temperature cell get the cursor; the
    // above-temperature cell is red until a key is released in its grid.
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("bad.hvsp")));
    // Blanking columns 2 and 3 of row 3 makes column 2 fail first: the cursor goes to column 2,
    // row 3 and MarkedCol marks column 2; the right-arrow click releases a key in the grid, which
    // clears both the mark and the editor's MarkedGrid.
    w.lmPhase[0].sgAboveTemp->SetCells(2, 3, "");
    w.lmPhase[0].sgAboveTemp->SetCells(3, 3, "");
    w.acSave->Execute();
    EXPECT_EQ(w.lmPhase[0].sgAboveTemp->Col(), 2);
    EXPECT_EQ(w.lmPhase[0].sgAboveTemp->Row(), 3);
    EXPECT_EQ(w.lmPhase[0].sgAboveTemp->MarkedCol, 2);
    EXPECT_TRUE(w.lmPhase[0].sgAboveTemp->grab().save(Artifact(QStringLiteral("projecteditor_markedcell.png"))));
    QTest::keyClick(w.lmPhase[0].sgAboveTemp, Qt::Key_Right);
    EXPECT_EQ(w.lmPhase[0].sgAboveTemp->MarkedCol, -1);
    EXPECT_EQ(w.MarkedGrid, nullptr);
}

// In Fahrenheit the upper limit reads 2498.0 °F; 2498 °F is accepted and stored in Celsius: (2498
// − 32) × 5 / 9 = 1370.0.
TEST_F(EditorWindowTest, FahrenheitRangeMessage)
{
    g_editorTestUnits.TEMPUNIT = 1;
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("f.hvsp")));
    w.lmPhase[0].peakUpper->setText(QStringLiteral("2498.1"));
    w.acSave->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("温度数值超出范围（有效区间 -40.0 ~ 2498.0 °F）。"));
    w.lmPhase[0].peakUpper->setText(QStringLiteral("2498"));
    sink.Clear();
    w.acSave->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("保存工艺成功。"));
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(Tech(QStringLiteral("f.hvsp")), back));
    EXPECT_EQ(back.Laminator.Phases[0].PeakTemp.TempUpperLimit, 1370.0f);
}

// 300 channels is refused without change: still 4 channels and 5 grid rows, the header plus one
// per channel; text that is no number gets its own message.
TEST_F(EditorWindowTest, ChannelCountLimits)
{
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("c.hvsp")));
    w.cmbLMChannelCount->setCurrentText(QStringLiteral("300"));
    w.acSetLMChannelCount->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("通道数量超出范围。"));
    EXPECT_EQ(w.ProjectDef().Laminator.Channels.size(), 4);
    EXPECT_EQ(w.sgLMChannelDef->RowCount(), 5);
    w.cmbLMChannelCount->setCurrentText(QStringLiteral("x"));
    w.acSetLMChannelCount->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("请输入有效的通道数量。"));
}

// A new project takes type 2 and the default picture from defaultprojectgraph.png. It starts with
// no phase, so one phase is set and rows 1 to 8 of its column filled before the save. Cancelling
// after saving a new project removes what the save wrote: New.hvsp and New.png both go, leaving
// the tech folder empty.
TEST_F(EditorWindowTest, NewProcessSavedThenCancelledLeavesNoFile)
{
    WriteSamplePicture(dir.filePath(QStringLiteral("defaultprojectgraph.png")), Qt::yellow);
    editor = std::make_unique<TfHVProjectEditor>();
    TfHVProjectEditor &w = *editor;
    w.InitNewProject();
    w.ProjectDef().ProjectName = QStringLiteral("New");
    w.IsNew() = true;
    w.FileName() = Tech(QStringLiteral("New.hvsp"));
    EXPECT_EQ(w.ProjectDef().OvenType, 2);
    EXPECT_EQ(w.ProjectDef().GraphFileName, dir.filePath(QStringLiteral("defaultprojectgraph.png")));
    w.LoadProjectToEditor();
    w.show();
    EXPECT_EQ(w.LMPhaseCount(), 0);
    w.SetLMPhaseCount(1);
    for (int row = 1; row <= 8; ++row)
        w.sgLMPhaseSetting->SetCells(1, row, QStringLiteral("10"));
    ASSERT_TRUE(w.acSave->Execute());
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("保存工艺成功。"));
    EXPECT_TRUE(QFile::exists(Tech(QStringLiteral("New.png"))));
    w.acCancel->Execute();
    EXPECT_FALSE(w.Saved());
    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("tech"))).entryList(QDir::Files).isEmpty());
}

// The existing file and its picture are recorded byte for byte; two saves, the second with a new
// picture, change them, and Cancel must put both back exactly.
TEST_F(EditorWindowTest, ExistingSavedTwiceWithANewPictureThenCancelledIsAsBefore)
{
    const QString file = Tech(QStringLiteral("Lam A.hvsp"));
    TProjectDef def = SampleLMProject(WriteSamplePicture(dir.filePath(QStringLiteral("a.png")), Qt::red));
    ASSERT_TRUE(SaveProjectFile(file, def));
    const QByteArray fileBytes = testutil::ReadFile(file);
    const QByteArray picBytes = testutil::ReadFile(Tech(QStringLiteral("Lam A.png")));
    TfHVProjectEditor &w = Open(def, file);
    w.leModel->setText(QStringLiteral("changed"));
    ASSERT_TRUE(w.acSave->Execute());
    // fileAnswers queues the path the next file dialog answers with.
    sink.fileAnswers << WriteSamplePicture(dir.filePath(QStringLiteral("b.png")), Qt::blue);
    w.acSetProjectGraph->Execute();
    EXPECT_EQ(w.ProjectDef().GraphFileName, dir.filePath(QStringLiteral("b.png")));
    w.acSave->Execute();
    EXPECT_NE(testutil::ReadFile(Tech(QStringLiteral("Lam A.png"))), picBytes);
    w.acCancel->Execute();
    EXPECT_EQ(testutil::ReadFile(file), fileBytes);
    EXPECT_EQ(testutil::ReadFile(Tech(QStringLiteral("Lam A.png"))), picBytes);
}

// Cancel with unsaved edits writes no file and reports nothing.
TEST_F(EditorWindowTest, CancelWithoutSaveWritesNothing)
{
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("n.hvsp")));
    w.leModel->setText(QStringLiteral("changed"));
    w.acCancel->Execute();
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("tech"))).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(sink.entries.isEmpty());
}

// The first save succeeds; the second, with a new model and 2 phases, fails under a zero file-size
// limit that holds only inside the braces. Close then hands back the first save, model "first"
// with 3 phases, and the file on disk also holds the first save.
TEST_F(EditorWindowTest, FailedSecondSaveThenCloseHandsBackTheFirst)
{
    const QString file = Tech(QStringLiteral("p.hvsp"));
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), file);
    w.leModel->setText(QStringLiteral("first"));
    ASSERT_TRUE(w.acSave->Execute());
    w.leModel->setText(QStringLiteral("second"));
    w.SetLMPhaseCount(2);
    {
        testutil::TFileSizeLimit full(0);   // the disk is full
        w.acSave->Execute();
    }
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("保存工艺文件失败。"));
    w.acClose->Execute();
    EXPECT_TRUE(w.Saved());
    EXPECT_EQ(w.LastSavedProject().OvenModel, QStringLiteral("first"));
    EXPECT_EQ(w.LastSavedProject().Laminator.Phases.size(), 3);
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(file, back));
    EXPECT_EQ(back.OvenModel, QStringLiteral("first"));
}

TEST_F(EditorWindowTest, UnchangedPhaseSettingsKeepTheirSeconds)
{
    // Unchanged cells keep their exact seconds: phase 1's start of 150 s shows as "3" yet saves as
    // 150, not 180; the typed 4 saves as 240 s; the above-temperature lower time of 120 s shows
    // "2.0" and saves as 120.
    g_editorTestUnits.TIMEUNIT = 1;   // minutes: 150 s shows as "3"
    const QString file = Tech(QStringLiteral("m.hvsp"));
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), file);
    EXPECT_EQ(w.sgLMPhaseSetting->Cells(1, 1), QStringLiteral("3"));
    EXPECT_EQ(w.sgLMPhaseSetting->Cells(0, 1), QString::fromUtf8("开始时间(分)"));
    EXPECT_EQ(w.lmPhase[0].sgAboveTemp->Cells(2, 0), QString::fromUtf8("时间(分)"));
    EXPECT_EQ(w.lmPhase[0].sgAboveTemp->Cells(2, 2), QStringLiteral("2.0"));
    w.sgLMPhaseSetting->SetCells(2, 1, QStringLiteral("4"));   // phase 2 start: 4 min typed
    ASSERT_TRUE(w.acSave->Execute());
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(file, back));
    EXPECT_EQ(back.Laminator.Phases[0].StartTimeSetting, 150.0f);
    EXPECT_EQ(back.Laminator.Phases[1].StartTimeSetting, 240.0f);
    EXPECT_EQ(back.Laminator.Phases[0].AboveTemp.Recs[0].TimeLowerLimit, 120.0f);
}

TEST_F(EditorWindowTest, APhaseColumnRemovedAndAddedAgainHoldsNothing)
{
    g_editorTestUnits.TIMEUNIT = 1;   // minutes: 330 s shows rounded
    const QString file = Tech(QStringLiteral("m.hvsp"));
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), file);
    // Row 4 holds a time shown rounded in minutes. Dropping the third phase column and adding it
    // back leaves it empty with no held value, so retyping the shown text saves shown × 60, while
    // phase 1, left alone, keeps its exact 330 s.
    const QString shown = w.sgLMPhaseSetting->Cells(3, 4);
    w.SetLMPhaseCount(2);
    w.SetLMPhaseCount(3);
    ASSERT_TRUE(w.sgLMPhaseSetting->Cells(3, 4).isEmpty());
    for (int row = 1; row <= 8; ++row)
        w.sgLMPhaseSetting->SetCells(3, row, QStringLiteral("1"));
    w.sgLMPhaseSetting->SetCells(3, 4, shown);   // typed: minutes as typed
    ASSERT_TRUE(w.acSave->Execute());
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(file, back));
    EXPECT_EQ(back.Laminator.Phases[2].VacuumizingTimeSetting, shown.toFloat() * 60);
    EXPECT_EQ(back.Laminator.Phases[0].VacuumizingTimeSetting, 330.0f);   // unchanged: held
}

TEST_F(EditorWindowTest, MarkersDragAndRecolour)
{
    TfHVProjectEditor &w = Open(SampleLMProject(WriteSamplePicture(dir.filePath(QStringLiteral("p.png")), Qt::white)),
                                Tech(QStringLiteral("d.hvsp")));
    TEditorPicture *pic = w.iGraph;
    ASSERT_TRUE(pic->PictureLoaded());
    const TRect r = pic->PictureRect();
    ASSERT_GT(r.Width(), 0);
    // Channels 1 and 2 overlap: the press picks channel 1.
    w.ProjectDef().Laminator.Channels[1].POSX = w.ProjectDef().Laminator.Channels[0].POSX + 0.02f;
    w.DrawPicture();
    const QPoint c0(r.Left + qRound(r.Width() * w.ProjectDef().Laminator.Channels[0].POSX),
                    r.Top + qRound(r.Height() * 0.5));
    QTest::mousePress(pic, Qt::LeftButton, {}, c0 + QPoint(4, 0));
    EXPECT_EQ(pic->DragIndex(), 0);
    QTest::mouseMove(pic, QPoint(r.Right + 40, r.Top - 30));
    // The same move is also sent by hand with the left button marked as held; the drop point,
    // beyond the right edge and above the top, ends as POSX 1 and POSY 0.
    QMouseEvent move(QEvent::MouseMove, QPointF(r.Right + 40, r.Top - 30), QPointF(), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pic, &move);
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(r.Right + 40, r.Top - 30));
    EXPECT_FALSE(pic->Dragging());
    EXPECT_EQ(w.ProjectDef().Laminator.Channels[0].POSX, 1.0f);
    EXPECT_EQ(w.ProjectDef().Laminator.Channels[0].POSY, 0.0f);
    // A right press starts no drag.
    QTest::mousePress(pic, Qt::RightButton, {}, c0 + QPoint(4, 0));
    EXPECT_FALSE(pic->Dragging());

    // A colour change recolours the marker at once.
    const QPoint marker(r.Right, r.Top);
    const QRgb before = pic->Canvas().pixel(marker + QPoint(-5, 5));
    sink.colorAnswers << 0xFF0000u;   // blue in 0x00BBGGRR
    pic->setFocus();
    // The double-click on the colour cell opens the colour chooser, answered from colorAnswers;
    // the cell, the channel and the drawn marker all take the new colour before any save.
    QTest::mouseDClick(w.sgLMChannelDef->viewport(), Qt::LeftButton, {},
                       w.sgLMChannelDef->CellRect(2, 1).center());
    EXPECT_EQ(w.sgLMChannelDef->Cells(2, 1), QString::number(0xFF0000));
    EXPECT_EQ(w.ProjectDef().Laminator.Channels[0].Color, 0xFF0000);
    const QRgb after = pic->Canvas().pixel(marker + QPoint(-5, 5));
    EXPECT_NE(before, after);
    EXPECT_EQ(QColor(after), QColor(Qt::blue));

    // The saved file keeps the dragged position and the new colour.
    ASSERT_TRUE(w.acSave->Execute());
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(Tech(QStringLiteral("d.hvsp")), back));
    EXPECT_EQ(back.Laminator.Channels[0].POSX, 1.0f);
    EXPECT_EQ(back.Laminator.Channels[0].Color, 0xFF0000);
    EXPECT_TRUE(w.gbProjectGraph->grab().save(Artifact(QStringLiteral("projecteditor_picture.png"))));
}

TEST_F(EditorWindowTest, AMarkerOfARemovedChannelLeavesNothingBehind)
{
    TProjectDef def = SampleLMProject(WriteSamplePicture(dir.filePath(QStringLiteral("p.png")), Qt::white));
    // Channel 4 at POSX 1 draws its marker half into the right margin; after cutting the channels
    // to 3, that pixel must match the plain margin again.
    def.Laminator.Channels[3].POSX = 1;   // on the right edge, half in the margin
    TfHVProjectEditor &w = Open(def, Tech(QStringLiteral("d.hvsp")));
    const TRect r = w.iGraph->PictureRect();
    // inMargin lies inside that marker; margin is a reference pixel of plain margin near the top.
    const QPoint inMargin(r.Right + 5, (r.Top + r.Bottom) / 2 - 5);
    const QRgb margin = w.iGraph->Canvas().pixel(r.Right + 5, r.Top + 2);
    ASSERT_NE(w.iGraph->Canvas().pixel(inMargin), margin);
    w.cmbLMChannelCount->setCurrentText(QStringLiteral("3"));
    ASSERT_TRUE(w.acSetLMChannelCount->Execute());
    EXPECT_EQ(w.iGraph->Canvas().pixel(inMargin), margin);
}

TEST_F(EditorWindowTest, ClearingThePictureReturnsToTheDefault)
{
    TfHVProjectEditor &w = Open(SampleLMProject(WriteSamplePicture(dir.filePath(QStringLiteral("p.png")), Qt::white)),
                                Tech(QStringLiteral("d.hvsp")));
    // Clearing a loaded picture empties the name and unloads it; with no name, clearing again
    // returns false. Once defaultprojectgraph.png exists, clearing any other name falls back to
    // it.
    w.acClearProjectGraph->Execute();
    EXPECT_TRUE(w.ProjectDef().GraphFileName.isEmpty());
    EXPECT_FALSE(w.iGraph->PictureLoaded());
    EXPECT_FALSE(w.acClearProjectGraph->Execute());
    WriteSamplePicture(dir.filePath(QStringLiteral("defaultprojectgraph.png")), Qt::yellow);
    w.ProjectDef().GraphFileName = QStringLiteral("x");
    w.acClearProjectGraph->Execute();
    EXPECT_EQ(w.ProjectDef().GraphFileName, dir.filePath(QStringLiteral("defaultprojectgraph.png")));
    // A file that is no picture is refused; the name stays.
    testutil::WriteFile(dir.filePath(QStringLiteral("bad.png")), "not a picture");
    // The file that is no picture is refused with the load-failure message.
    sink.fileAnswers << dir.filePath(QStringLiteral("bad.png"));
    w.acSetProjectGraph->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("载入图片文件失败。"));
    EXPECT_EQ(w.ProjectDef().GraphFileName, dir.filePath(QStringLiteral("defaultprojectgraph.png")));
}

// "选择图片" opens at the current picture, or in the desktop folder, or in
// the home folder when there is no desktop folder, proposing the picture's
// name: never a folder that is not there, with "Desktop" as the name.
TEST_F(EditorWindowTest, ThePictureChooserStartsInAFolderThatExists)
{
    // HOME and XDG_CONFIG_HOME point at folders inside the test directory, so the desktop lookup
    // depends only on whether home/Desktop exists; both are set back at the end.
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    const QString shown = WriteSamplePicture(dir.filePath(QStringLiteral("board.png")), Qt::white);
    const QString gone = dir.filePath(QStringLiteral("gone/panel.png"));
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("p.hvsp")));
    const QString desktop = home + QStringLiteral("/Desktop");
    // Each case gives whether the Desktop folder exists, the current picture name and the start
    // path the chooser must get: an existing picture is proposed as is, a missing one's file name
    // is proposed in the desktop or home folder.
    const struct {
        bool desktop;
        QString picture, start;
    } cases[] = {{false, QString(), home},
                 {false, gone, home + QStringLiteral("/panel.png")},
                 {false, shown, shown},
                 {true, QString(), desktop},
                 {true, gone, desktop + QStringLiteral("/panel.png")}};
    for (const auto &c : cases) {
        // Desktop is created once and kept, so the last two cases run with it present; each
        // chooser call is cancelled and records its start path in the sink.
        if (c.desktop)
            QDir().mkpath(desktop);
        w.ProjectDef().GraphFileName = c.picture;
        sink.Clear();
        w.acSetProjectGraph->Execute();   // cancelled
        ASSERT_EQ(sink.entries.size(), 1);
        EXPECT_EQ(sink.entries[0].start, c.start) << c.picture.toStdString();
    }
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

// The editor left open in cell (1, 2) holds 155, not yet in the grid; the save must commit it
// first, close the editor and write 155 as phase 1's plate temperature.
TEST_F(EditorWindowTest, AnOpenCellEditIsCommittedBeforeTheSave)
{
    const QString file = Tech(QStringLiteral("e.hvsp"));
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), file);
    w.sgLMPhaseSetting->setFocus();
    w.sgLMPhaseSetting->SetCurrentCell(1, 2);
    w.sgLMPhaseSetting->OpenEditor();
    auto *editor = qobject_cast<QLineEdit *>(w.sgLMPhaseSetting->Editor());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("155"));
    ASSERT_TRUE(w.acSave->Execute());
    EXPECT_FALSE(w.sgLMPhaseSetting->EditorOpen());
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(file, back));
    EXPECT_EQ(back.Laminator.Phases[0].PlateTempSetting, 155.0f);
}
