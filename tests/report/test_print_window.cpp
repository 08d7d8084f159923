// The report window: reports offered by machine kind, page navigation, the
// preview, exports through the save dialogs and their failure messages.
#include "print_fixture.h"

#include "controls/ui/qv_compext.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_edition.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_shell.h"
#include "report/ui/hv_print.h"
#include "report/ui/hv_print_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <optional>
#include <QtTest/QTest>

#include "english_texts.h"
#include "mnemonic_keys.h"
#include "report/hv_print_res.h"
#include "test_util.h"

using namespace qv;
using namespace printfixture;

namespace {

class PrintWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every export target lives in this temporary folder, so a test that checks its file list
        // sees only its own exports.
        ASSERT_TRUE(dir.isValid());
        SetCurrentLCID(2052);
        edition = Edition();
        Edition().EnableAll();   // the reflow process
        // The recording sink answers file dialogs and questions from queued replies and records
        // each message. The shell hook records the paths to open instead of opening them.
        SetMessageSink(&sink);
        SetShellOpenHook([this](const QString &path) {
            opened << path;
            return true;
        });
        data = CurveSet();
        chart = Chart(data);
    }
    void TearDown() override
    {
        // The window is destroyed first, while the sink and the hook it may still call are
        // installed.
        window.reset();
        Edition() = edition;
        SetMessageSink(nullptr);
        SetShellOpenHook({});
    }
    // The window as the analysis window opens it, shown.
    TfHVPrint &Open(const TProjectDef &project, TPrintGridSnapshot stat, bool refRow = true)
    {
        // A second Open in the same test replaces, and so destroys, the window opened before.
        window = std::make_unique<TfHVPrint>();
        window->HandOver = HandOver(project, data, std::move(stat), chart.get(), refRow);
        window->HandOver.ZoneStatGrid = ZoneGrid(10, 6);
        window->resize(1200, 800);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // UpdateAll refreshes the actions' visible and enabled states before the test reads them.
        window->alPrint->UpdateAll();
        return *window;
    }
    void Screenshot(const QString &name)
    {
        QApplication::processEvents();
        // The window is saved after pending events are processed, so the image shows the finished
        // layout.
        EXPECT_TRUE(window->grab().save(ArtifactDir() + "/" + name));
    }
    QTemporaryDir dir;
    TEdition edition;
    TRecordingSink sink;
    QStringList opened;
    TDevData data;
    std::unique_ptr<TQVStaticCurve> chart;
    std::unique_ptr<TfHVPrint> window;
};

TEST_F(PrintWindowTest, LaminatorOffersTheProcessReportAndPageNavigation)
{
    // Fifteen rows at six per page give three pages, and the two guide-line columns make the
    // section-data box visible.
    TfHVPrint &w = Open(LaminatorProject(), StatGrid(15, 6, true, 80, 2));
    EXPECT_TRUE(w.acProjectReport->isVisible());
    EXPECT_FALSE(w.acTempHomoReport->isVisible());
    EXPECT_FALSE(w.acPrint->isVisible());
    ASSERT_EQ(w.Pages().Pages().size(), 3u);
    EXPECT_TRUE(w.pPageCtrl->isVisible());
    EXPECT_EQ(w.lPageSel->text(), "第");
    EXPECT_EQ(w.lPageCount->text(), "/ 3页");
    EXPECT_EQ(w.lePageSel->text(), "1");
    EXPECT_TRUE(w.cbShowSectionData->isVisible());
    EXPECT_TRUE(w.lStatus->text().isEmpty());
    EXPECT_TRUE(w.acExportPDF->isEnabled());
    EXPECT_TRUE(w.acExportPic->isEnabled());
    const int clientWidth = w.sbPages->viewport()->width();
    // The same rule as the page layout applies: pages are centred when 842 plus two 5-pixel gaps
    // fit the viewport, otherwise they sit at 5.
    EXPECT_EQ(w.Pages().Pages().front()->Left(), 2 * 5 + 842 < clientWidth ? (clientWidth - 842) / 2 : 5);
    Screenshot("print_laminator.png");

    QScrollBar *bar = w.sbPages->verticalScrollBar();
    w.lePageSel->setText("3");
    w.alPrint->UpdateAll();
    ASSERT_TRUE(w.acGotoPage->Execute());
    // Going to page 3 scrolls to its top minus the 5-pixel gap: 3 × 5 + 2 × 596 - 5 = 1202,
    // limited by the bar's maximum.
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), 3 * 5 + 2 * 596 - 5));
    w.lePageSel->setText("4");
    // A page past the last one and a text that is not a whole number both leave the action
    // unexecuted.
    EXPECT_FALSE(w.acGotoPage->Execute());
    w.lePageSel->setText("2x");
    EXPECT_FALSE(w.acGotoPage->Execute());

    bar->setValue(100);
    // The wheel as the box receives it (a page hands it on): 16 down, handled.
    QWheelEvent down(QPointF(50, 150), w.sbPages->viewport()->mapToGlobal(QPointF(50, 150)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.sbPages->viewport(), &down);
    EXPECT_EQ(bar->value(), 116);
    EXPECT_TRUE(down.isAccepted());

    // Section data off: the guide-line columns go.
    const size_t labelsBefore = w.Pages().PageNumLabels().size();
    // Unchecking rebuilds the pages; the number of pages stays the same, and no guide-line title
    // remains.
    w.cbShowSectionData->setChecked(false);
    EXPECT_EQ(w.Pages().PageNumLabels().size(), labelsBefore);
    for (const auto &page : w.Pages().Pages())
        for (TPRControl *c : page->Children().front()->Children())
            if (auto *label = dynamic_cast<TPRLabel *>(c)) {
                EXPECT_FALSE(label->Caption.startsWith("+00:"));
            }
}

TEST_F(PrintWindowTest, ReflowOffersBothReportsAndHidesSectionDataForHomogeneity)
{
    TfHVPrint &w = Open(ReflowProject(10), StatGrid(4, 12, true, 70));
    EXPECT_TRUE(w.acTempHomoReport->isVisible());
    EXPECT_EQ(w.Pages().ReportTitle(), "工艺分析报表");
    Screenshot("print_reflow.png");
    // The homogeneity report hides the section-data box, and switching back to the process report
    // shows it again.
    ASSERT_TRUE(w.acTempHomoReport->Execute());
    EXPECT_EQ(w.Pages().ReportTitle(), "温度均匀性分析报表");
    EXPECT_FALSE(w.cbShowSectionData->isVisible());
    EXPECT_EQ(w.lPageCount->text(), "/ 1页");
    Screenshot("print_reflow_homogeneity.png");
    ASSERT_TRUE(w.acProjectReport->Execute());
    EXPECT_TRUE(w.cbShowSectionData->isVisible());
}

TEST_F(PrintWindowTest, ExportsGoThroughTheDialogsAndOpenTheFile)
{
    TfHVPrint &w = Open(LaminatorProject(), StatGrid(8, 4, true));
    const QString pdf = dir.filePath("report.pdf"), png = dir.filePath("report.png");
    // File answers are used in order, and the empty third answer cancels the dialog. A cancelled
    // export still counts as executed.
    sink.fileAnswers = {pdf, png, QString()};
    ASSERT_TRUE(w.acExportPDF->Execute());
    ASSERT_TRUE(w.acExportPic->Execute());
    ASSERT_TRUE(w.acExportPDF->Execute());   // cancelled
    ASSERT_EQ(sink.entries.size(), 3);
    EXPECT_EQ(sink.entries[0].kind, TRecordingSink::Entry::kSave);
    EXPECT_EQ(sink.entries[0].text, "导出为PDF文件");
    EXPECT_EQ(sink.entries[1].text, "导出为PNG文件");
    EXPECT_EQ(opened, (QStringList{pdf, png}));
    EXPECT_TRUE(testutil::ReadFile(pdf).startsWith("%PDF-1.2"));
    // Both pages are stacked in one image, 606 pixels per page.
    EXPECT_EQ(QImage(png).size(), QSize(862, 2 * 606));
    // After exporting, the chart image is back at its screen width of 556.
    EXPECT_EQ(w.Pages().ChartImages().front()->Picture.width(), 556);

    // Exported again under the same names: asked once each; "No" keeps the
    // files and opens nothing.
    const QByteArray pdfBytes = testutil::ReadFile(pdf), pngBytes = testutil::ReadFile(png);
    sink.Clear();
    opened.clear();
    sink.fileAnswers = {pdf, png};
    // Each file already exists, so the sink answers the replace question with No and nothing is
    // written or opened.
    sink.answers = {false, false};
    ASSERT_TRUE(w.acExportPDF->Execute());
    ASSERT_TRUE(w.acExportPic->Execute());
    EXPECT_EQ(sink.Texts(), (QStringList{"导出为PDF文件", "以下文件已存在，要替换吗？\r\n" + pdf, "导出为PNG文件",
                                         "以下文件已存在，要替换吗？\r\n" + png}));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(testutil::ReadFile(pdf), pdfBytes);
    EXPECT_EQ(testutil::ReadFile(png), pngBytes);
    sink.fileAnswers = {pdf};
    sink.answers = {true};
    ASSERT_TRUE(w.acExportPDF->Execute());
    EXPECT_EQ(opened, QStringList{pdf});
}

// The exports open in the folder of the shown set, later where a PDF or a
// PNG was saved last; a typed name that is no file name writes nothing.
TEST_F(PrintWindowTest, ExportDialogsStartByTheSetAndWriteOnlyTheNameTyped)
{
    const QString setFolder = dir.filePath("data");
    QDir().mkpath(setFolder);
    TfHVPrint &w = Open(LaminatorProject(), StatGrid(8, 4, true));
    w.HandOver.DataFilePath = setFolder + "/set 20240301 081500.hvsd";
    // The double quote makes the typed name invalid. The export reports it and writes nothing,
    // neither the PDF nor the PNG.
    const QString quoted = "72\" glass";
    for (TQVAction *a : {w.acExportPDF, w.acExportPic}) {
        sink.Clear();
        sink.fileAnswers = {dir.filePath(quoted)};
        ASSERT_TRUE(a->Execute());
        ASSERT_EQ(sink.entries.size(), 2);
        // With no earlier export, the dialog opens in the folder of the set's file.
        EXPECT_EQ(sink.entries[0].start, setFolder);
        EXPECT_EQ(sink.entries[1].kind, TRecordingSink::Entry::kError);
        EXPECT_EQ(sink.entries[1].text, "包含非法字符。\r\n" + quoted);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(opened.isEmpty());

    QDir().mkpath(dir.filePath("pdf"));
    QDir().mkpath(dir.filePath("png"));
    sink.Clear();
    sink.fileAnswers = {dir.filePath("pdf/report.pdf"), dir.filePath("png/report.png")};
    ASSERT_TRUE(w.acExportPDF->Execute());
    ASSERT_TRUE(w.acExportPic->Execute());
    EXPECT_EQ(opened.size(), 2);
    sink.Clear();
    ASSERT_TRUE(w.acExportPic->Execute());   // cancelled
    ASSERT_TRUE(w.acExportPDF->Execute());   // cancelled
    ASSERT_EQ(sink.entries.size(), 2);
    // Each kind remembers its own folder: the picture export starts in png and the PDF export
    // starts in pdf.
    EXPECT_EQ(sink.entries[0].start, dir.filePath("png"));
    EXPECT_EQ(sink.entries[1].start, dir.filePath("pdf"));
}

// A folder an export went to and that is gone since (deleted, its stick
// pulled) is left for the set's folder again; a window without a set offers
// no folder, not the program's working one.
TEST_F(PrintWindowTest, ExportDialogsLeaveAFolderThatIsGone)
{
    const QString setFolder = dir.filePath("data"), gone = dir.filePath("stick");
    TfHVPrint &w = Open(LaminatorProject(), StatGrid(8, 4, true));
    const struct {
        QString setFile;
        QString start;
    } windows[] = {{setFolder + "/set 20240301 081500.hvsd", setFolder}, {QString(), QString()}};
    const struct {
        TQVAction *action;
        const char *saved;
    } exports[] = {{w.acExportPDF, "report.pdf"}, {w.acExportPic, "report.png"}};
    // Each export is tried for a window with a set and for one without; without a set the dialog
    // gets an empty start folder.
    for (const auto &window : windows)
        for (const auto &e : exports) {
            w.HandOver.DataFilePath = window.setFile;
            EXPECT_EQ(testutil::DialogStartOnceTheFolderIsGone(sink, *e.action, gone, e.saved).toStdString(),
                      window.start.toStdString())
                << e.saved << " for the set \"" << window.setFile.toStdString() << "\"";
        }
}

TEST_F(PrintWindowTest, FailedExportsAreReported)
{
    TfHVPrint &w = Open(LaminatorProject(), StatGrid(8, 4, true));
    // Printing the last page throws, so the PDF export fails. The PNG target's folder does not
    // exist, so the picture export fails too.
    w.Pages().Pages().back()->OnPrintPage = [](TPRPage *, TPRCanvas &) { throw std::runtime_error("printer jam"); };
    sink.fileAnswers = {dir.filePath("report.pdf"), dir.filePath("missing/report.png")};
    ASSERT_TRUE(w.acExportPDF->Execute());
    ASSERT_TRUE(w.acExportPic->Execute());
    EXPECT_EQ(sink.Texts(), (QStringList{"导出为PDF文件", "导出PDF文件失败，请重试。", "导出为PNG文件",
                                         "导出图片失败，请重试。"}));
    EXPECT_EQ(sink.entries[1].kind, TRecordingSink::Entry::kError);
    EXPECT_TRUE(opened.isEmpty());
    // A failed export leaves no file behind and opens nothing.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(w.Pages().ChartImages().front()->Picture.width(), 556);
}

TEST_F(PrintWindowTest, FailedBuildShowsItsStatusAndOffersNoExport)
{
    // An item 900 wide does not fit, so the build fails, the status shows why, and no export can
    // run.
    TfHVPrint &w = Open(LaminatorProject(), StatGrid(4, 1, false, 900), false);
    EXPECT_EQ(w.lStatus->text(), "生成报表页面失败");
    EXPECT_FALSE(w.pPageCtrl->isVisible());
    Screenshot("print_failed.png");
    EXPECT_FALSE(w.acExportPDF->isEnabled());
    EXPECT_FALSE(w.acExportPic->isEnabled());
    EXPECT_FALSE(w.acExportPDF->Execute());

    // An empty grid builds no pages but is no failure: the page control stays visible with zero
    // pages, while export and go-to stay disabled.
    TfHVPrint &empty = Open(LaminatorProject(), StatGrid(0, 3, false), false);
    EXPECT_TRUE(empty.pPageCtrl->isVisible());
    EXPECT_EQ(empty.lPageCount->text(), "/ 0页");
    EXPECT_FALSE(empty.acExportPDF->isEnabled());
    EXPECT_FALSE(empty.acGotoPage->isEnabled());
}

} // namespace

TEST_F(PrintWindowTest, EnglishTextsFit)
{
    // The English texts apply while this object lives, and the window is opened under them.
    testutil::TEnglishTexts english;
    TfHVPrint &w = Open(ReflowProject(10), StatGrid(4, 12, true, 70));
    EXPECT_EQ(w.windowTitle(), "Report Preview");
    testutil::ExpectTextsFit(w);
    Screenshot("print_en.png");
}

TEST_F(PrintWindowTest, EveryCaptionAnswersToAltAndItsLetter)
{
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        // The English texts are set only in the English pass and are dropped at the end of it, so
        // the Chinese pass runs with the default texts.
        std::optional<testutil::TEnglishTexts> texts;
        if (english)
            texts.emplace();
        TfHVPrint &w = Open(LaminatorProject(), StatGrid(8, 4, true));
        testutil::ExpectMnemonicsAnswer(w, {hv_print_res::acexportpdf, hv_print_res::acexportpic,
                                            hv_print_res::acclose});
    }
}
