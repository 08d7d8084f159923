// The analysis window's guide lines by mouse, the laminator time lines
// dragged into the process file, and the chart's and grid's events.
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/ui/hv_guideline.h"
#include "analysis_window_fixture.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "platform/qv_canvas_qpainter.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_stringgrid.h"

using namespace fixtures;

namespace {

class DataAnalysisGuidesTest : public AnalysisWindowFixture {
protected:
    // Clicks the chart in guide-line mode; the dialog it opens goes to f.
    void ClickWith(TfHVDataAnalysis &w, QPoint at, std::function<void(TfHVGuideLine &)> f)
    {
        opened.clear();
        Drive<TfHVGuideLine>([this, f](TfHVGuideLine &d) {
            opened = d.windowTitle();
            f(d);
        });
        Click(w.scTempCurve, at);
    }
    static void NewVertical(TfHVGuideLine &d, const QString &seconds)
    {
        d.rbVerGuideLineInTime->setChecked(true);
        d.leTimeMin->setText(QString());
        d.leTimeSec->setText(seconds);
        d.acOk->Execute();
    }
    static int PointAt(const TfHVDataAnalysis &w, QPoint pixel)
    {
        int index = -1;
        w.scTempCurve->PixelXToPointIndex(pixel.x(), w.scTempCurve->LastCoordRect(), index);
        return index;
    }
    static int UserLines(const TfHVDataAnalysis &w, bool vertical)
    {
        const TQVSCGuideLines &g = w.scTempCurve->GuideLines();
        int n = 0;
        for (int i = 0; i < (vertical ? g.VerGuideLineCount() : g.HorGuideLineCount()); ++i)
            n += (vertical ? g.VerGuideLines(i)->Tag() : g.HorGuideLines(i)->Tag()) == kUserGuideLineTag;
        return n;
    }
    QString opened;
};

} // namespace

TEST_F(DataAnalysisGuidesTest, HorizontalLinesPickedWithinFourPixels)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    ASSERT_TRUE(w.acGuideLine->Execute());
    const QPoint at = ChartPixel(w, 900, 100);
    ClickWith(w, at, [](TfHVGuideLine &d) {
        EXPECT_FALSE(d.bRemove->isVisibleTo(&d));
        EXPECT_FALSE(d.rbVerGuideLineInLen->isEnabled());   // no conveyor on a laminator
        d.rbHorGuideLine->setChecked(true);
        d.leTemp->setText("120");
        d.acOk->Execute();
    });
    EXPECT_EQ(opened, "新建参考线");
    ASSERT_EQ(UserLines(w, false), 1);
    const TQVSCHorGuideLine *line = w.scTempCurve->GuideLines().HorGuideLines(0);
    EXPECT_DOUBLE_EQ(line->Value, 120);
    QApplication::processEvents();

    const QPoint onLine = ChartPixel(w, 900, 120);
    ClickWith(w, onLine + QPoint(0, 4), [](TfHVGuideLine &d) {
        EXPECT_EQ(d.leTemp->text(), "120.0");
        EXPECT_TRUE(d.bRemove->isVisibleTo(&d));
        EXPECT_FALSE(d.rbVerGuideLineInTime->isVisibleTo(&d));
        d.leTemp->setText("130.5");
        d.acOk->Execute();
    });
    EXPECT_EQ(opened, "修改水平参考线");
    EXPECT_DOUBLE_EQ(line->Value, 130.5f);
    QApplication::processEvents();
    ClickWith(w, ChartPixel(w, 900, 130.5) - QPoint(0, 5), [](TfHVGuideLine &d) { d.acCancel->Execute(); });
    EXPECT_EQ(opened, "新建参考线");
    // Removed through the dialog; a click outside guide-line mode opens nothing.
    ClickWith(w, ChartPixel(w, 900, 130.5), [](TfHVGuideLine &d) { d.acRemove->Execute(); });
    EXPECT_EQ(UserLines(w, false), 0);
    ASSERT_TRUE(w.acViewCurve->Execute());
    ClickWith(w, at, [](TfHVGuideLine &) { ADD_FAILURE() << "no dialog in view mode"; });
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DataAnalysisGuidesTest, VerticalLinesAddColumnsUpToEleven)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    ASSERT_TRUE(w.acGuideLine->Execute());
    const int columns = w.sgStatData->ColCount();
    // Far from any other line: each click adds a line at the time typed.
    for (int i = 1; i <= 12; ++i)
        ClickWith(w, ChartPixel(w, 1700, 60), [i](TfHVGuideLine &d) { NewVertical(d, QString::number(100 * i)); });
    EXPECT_EQ(UserLines(w, true), 11);   // no twelfth
    EXPECT_EQ(w.sgStatData->ColCount(), columns + 11);
    EXPECT_EQ(w.sgStatData->Column(columns).Title, "100\"");
    EXPECT_EQ(w.sgStatData->Column(columns + 1).Title, "+100\"");
    EXPECT_EQ(w.scTempCurve->Memo().Lines().value(1), "T2-T1 = 100\"");
    ClickWith(w, ChartPixel(w, 1700, 60), [](TfHVGuideLine &d) {
        d.rbHorGuideLine->setChecked(true);
        d.leTemp->setText("135");
        d.acOk->Execute();
    });
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(Artifacts() + "/dataanalysis_guidelines.png"));

    // Moving the line at 500 s before the one at 200 s sorts it in: no
    // negative interval in a title or the memo.
    QApplication::processEvents();
    ClickWith(w, ChartPixel(w, 500, 60), [](TfHVGuideLine &d) {
        EXPECT_EQ(d.leTimeMin->text(), "8");
        EXPECT_EQ(d.leTimeSec->text(), "20.00");
        NewVertical(d, "150");
    });
    EXPECT_EQ(opened, "修改垂直参考线");
    QStringList titles;
    for (int c = columns; c < w.sgStatData->ColCount(); ++c)
        titles << w.sgStatData->Column(c).Title;
    EXPECT_EQ(titles.mid(0, 4), (QStringList{"100\"", "+50\"", "+50\"", "+100\""}));
    for (const QString &line : w.scTempCurve->Memo().Lines())
        EXPECT_FALSE(line.contains("= -")) << line.toStdString();

    // Clearing removes the user's lines only.
    ASSERT_TRUE(w.acClearGuideLine->Execute());
    EXPECT_EQ(UserLines(w, true), 0);
    EXPECT_EQ(w.scTempCurve->GuideLines().VerGuideLineCount(), 12);
    EXPECT_EQ(w.sgStatData->ColCount(), columns);
}

TEST_F(DataAnalysisGuidesTest, DraggedTimeLineRewritesItsOwnTimePoint)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    // A user line at 30 s sorts in before every time line.
    ASSERT_TRUE(w.acGuideLine->Execute());
    ClickWith(w, ChartPixel(w, 1700, 60), [](TfHVGuideLine &d) { NewVertical(d, "30"); });
    ASSERT_EQ(w.scTempCurve->GuideLines().VerGuideLines(0)->PointIndex, 30);
    int laminat = -1;   // phase 1's laminating time: from the vacuumizing point on
    for (int c = 0; c < w.sgStatData->ColCount() && laminat < 0; ++c)
        if (w.sgStatData->Column(c).Title.startsWith("1段层压时间"))
            laminat = c;
    ASSERT_GT(laminat, 0);
    const QString before = w.sgStatData->Cells(laminat, 1);

    ASSERT_TRUE(w.acLMGuideLine->Execute());
    QApplication::processEvents();
    // The start line of phase 1 (60 s, second in the list) dragged to about
    // 45 s (1 s a point; the pixel may stand for a point beside it).
    const QPoint drop = ChartPixel(w, 45, 50);
    const int target = PointAt(w, drop);
    ASSERT_NEAR(target, 45, 2);
    Drag(w.scTempCurve, ChartPixel(w, 60, 50), drop);
    const TQVSCVerGuideLine *start = w.scTempCurve->GuideLines().VerGuideLines(1);
    EXPECT_EQ(start->PointIndex, target);
    TProjectDef saved;
    const QString file = CompanionProjectFile(dataFile);
    ASSERT_TRUE(LoadProjectFile(file, saved));
    const TLMPhase &p = saved.Laminator.Phases[0];
    EXPECT_FLOAT_EQ(p.StartTimePoint, target);
    EXPECT_FLOAT_EQ(p.StartTimeSetting, target);
    EXPECT_FLOAT_EQ(p.VacuumizingTimePoint, 180);
    EXPECT_FLOAT_EQ(p.VacuumizingTimeSetting, 180 - target);
    EXPECT_EQ(saved.Laminator.Phases[1], w.Data.ProjectDef.Laminator.Phases[1]);
    QProcess xmllint;
    xmllint.start("xmllint", {"--noout", file});
    if (xmllint.waitForFinished(30000)) {
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    }
    EXPECT_TRUE(sink.entries.isEmpty());

    // The vacuumizing line (180 s) is bounded by the time lines at 45 and
    // 600 s, not by a user line sitting between them.
    w.acGuideLine->Execute();
    ClickWith(w, ChartPixel(w, 1700, 60), [](TfHVGuideLine &d) { NewVertical(d, "100"); });
    w.acLMGuideLine->Execute();
    QApplication::processEvents();
    bool accept = true;
    const auto moving = [&](int line, int point) {
        accept = true;
        w.scTempCurve->OnVerGuideLineMoving(w.scTempCurve, line, 0, point, accept);
        return accept;
    };
    ASSERT_EQ(w.scTempCurve->GuideLines().VerGuideLines(3)->PointIndex, 180);
    EXPECT_TRUE(moving(3, target + 1));
    EXPECT_FALSE(moving(3, target));   // onto its neighbour
    EXPECT_TRUE(moving(3, 599));
    EXPECT_FALSE(moving(3, 600));
    EXPECT_TRUE(moving(1, 0));      // the first down to point 0
    EXPECT_FALSE(moving(2, 120));   // a user line never moves
    const int last = w.scTempCurve->GuideLines().VerGuideLineCount() - 1;
    EXPECT_TRUE(moving(last, w.scTempCurve->DrawCurveTo() - 1));
    EXPECT_FALSE(moving(last, w.scTempCurve->DrawCurveTo()));

    // A failed save says so; the statistics follow the window's process.
    w.Data.ProjectFilePath = dir.filePath("missing/process.hvsp");
    const QPoint later = ChartPixel(w, 300, 50);
    Drag(w.scTempCurve, ChartPixel(w, 180, 50), later);
    EXPECT_EQ(sink.LastText(), "工艺文件保存失败。");
    EXPECT_FLOAT_EQ(w.Data.ProjectDef.Laminator.Phases[0].VacuumizingTimePoint, PointAt(w, later));
    EXPECT_NE(w.sgStatData->Cells(laminat, 1), before);
}

TEST_F(DataAnalysisGuidesTest, ChartEventsAndTheVerdictOnScreenOnly)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    Show(w);
    QString label;
    w.scTempCurve->OnCurvePointSeek(w.scTempCurve, 0, 0, 61, label);
    EXPECT_EQ(label, "08:16:01.000");
    // The cursor value goes to the rows of its curve.
    w.sgChannelList->SetCells(0, 0, "0");
    w.sgChannelList->OnCellEdited(w.sgChannelList, 0, 0);
    w.scTempCurve->OnCurveValueSeek(w.scTempCurve, 0, 0, 2, 61, 123.46f, label);
    EXPECT_EQ(Dot(w.sgStatData->Cells(2, 2)), "123.5");
    EXPECT_EQ(w.sgStatData->Cells(2, 1), "");

    // A click on a row selects the row's curve; the title row selects nothing.
    w.sgStatData->SetCurrentCell(1, 1);
    w.sgStatData->OnClick(w.sgStatData);
    EXPECT_TRUE(w.scTempCurve->Curves().Items(1)->Selected());
    EXPECT_FALSE(w.scTempCurve->Curves().Items(0)->Selected());
    // The reference row (row 8: seven curves shown, eight in the chart) selects
    // nothing: the selection stays as it was.
    w.cbShowRefValue->setChecked(true);
    ASSERT_EQ(w.sgStatData->RowCount(), 9);
    w.sgStatData->SetCurrentCell(1, 8);
    w.sgStatData->OnClick(w.sgStatData);
    for (int i = 0; i < w.scTempCurve->Curves().Count(); ++i)
        EXPECT_EQ(w.scTempCurve->Curves().Items(i)->Selected(), i == 1) << i;

    // The PWI verdict: drawn in grey on the screen, never on another canvas.
    const auto grey = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == QColor(0x80, 0x80, 0x80);
        return n;
    };
    const int greyBefore = grey(w.scTempCurve->Buffer());
    w.PWICaption = "NG [PWI = 120%]";
    w.scTempCurve->Redraw();
    EXPECT_GT(grey(w.scTempCurve->Buffer()), greyBefore + 200);
    EXPECT_TRUE(w.scTempCurve->Buffer().save(Artifacts() + "/dataanalysis_pwi.png"));
    QImage report(w.scTempCurve->size(), QImage::Format_RGB32);
    report.fill(Qt::white);
    {
        QPainter p(&report);
        qv::TQPainterCanvas canvas(p, 96, 96);
        w.scTempCurve->DrawChart(canvas, 96, 96, 0, 0, report.width(), report.height(), 0, false, false);
    }
    EXPECT_LT(grey(report), greyBefore + 200);
}
