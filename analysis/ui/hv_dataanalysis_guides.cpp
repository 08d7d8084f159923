// Curve modes, the user's guide lines, the laminator time lines that are
// dragged and written back into the process, and the chart's and the
// statistics grid's events.
#include "analysis/ui/hv_dataanalysis.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>

#include "analysis/ui/hv_analysisdialogs.h"
#include "analysis/ui/hv_dataanalysis_actions_res.h"
#include "analysis/ui/hv_dataanalysis_ui.h"
#include "analysis/ui/hv_guideline.h"
#include "controls/ui/qv_compext_chart.h"
#include "frame/hv_projectfile.h"
#include "platform/qv_canvas.h"
#include "platform/qv_numtext.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_radiogroup.h"
#include "platform/ui/qv_stringgrid.h"

using namespace hv_dataanalysis_actions_res;

namespace {

// Pixel tolerance passed to FindCurveAt when deciding whether a guide-line click landed on a
// curve.
constexpr int kCurveFindPixels = 3;

// Remembers where the mouse was released on the chart, before the chart
// handles the release (its click event reads it).
class TChartMouseTracker : public QObject {
public:
    // Parented to the chart, so the chart deletes it. The referenced point must live as long as
    // the chart.
    TChartMouseTracker(QObject *chart, QPoint &pos) : QObject(chart), FPos(pos) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Both press and release are recorded. Returning false lets the chart handle the event
        // normally.
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress)
            FPos = static_cast<QMouseEvent *>(event)->position().toPoint();
        return false;
    }

private:
    QPoint &FPos;
};

// Formats the time followed by milliseconds zero-padded to three digits, so 5 ms appears as
// ".005".
QString ClockText(qv::TDateTime t)
{
    const qv::TDateTimeFields f = qv::DecodeDateTime(t);
    return qv::FormatTime(t) + QLatin1Char('.') + QStringLiteral("%1").arg(f.msec, 3, 10, QLatin1Char('0'));
}

} // namespace

// Each mode action gets its hint as tooltip and status tip, and selects itself when executed. The
// update lambdas set when a mode is available: zoom needs a project as well as data, pan needs a
// zoomed chart, laminator lines need LaminatorTimeLinesActive, and clearing needs guide-line mode
// to be checked.
void TfHVDataAnalysis::BindCurveModes()
{
    const auto loaded = [this] { return Data.DataLoaded; };
    const auto withProject = [this] { return Data.DataLoaded && Data.ProjectLoaded; };
    const std::pair<qv::TQVAction *, const qv::TResString *> hints[] = {
        {acViewCurve, &hint_viewcurve}, {acZoomCurve, &hint_zoomcurve},   {acPanCurve, &hint_pancurve},
        {acGuideLine, &hint_guideline}, {acLMGuideLine, &hint_lmguideline}};
    for (const auto &[action, hint] : hints) {
        action->setStatusTip(hint->Str());
        action->setToolTip(hint->Str());
        // The action is captured by value, so each lambda selects its own mode rather than the
        // loop's last action.
        action->onExecute = [this, a = action] { SelectCurveMode(a); };
    }
    acViewCurve->onUpdate = loaded;
    acZoomCurve->onUpdate = withProject;
    acPanCurve->onUpdate = [this] { return Data.DataLoaded && scTempCurve->Zoomed(); };
    acGuideLine->onUpdate = loaded;
    acLMGuideLine->onUpdate = [this] { return LaminatorTimeLinesActive(); };
    acClearGuideLine->setToolTip(hint_clearguideline);
    acClearGuideLine->setStatusTip(hint_clearguideline);
    acClearGuideLine->onExecute = [this] { acClearGuideLineExecute(); };
    acClearGuideLine->onUpdate = [this] { return Data.DataLoaded && acGuideLine->isChecked(); };
}

void TfHVDataAnalysis::SelectCurveMode(qv::TQVAction *mode)
{
    // Exactly one of the five mode actions is left checked, and the status bar takes its hint.
    for (qv::TQVAction *a : {acViewCurve, acZoomCurve, acPanCurve, acGuideLine, acLMGuideLine})
        a->setChecked(a == mode);
    sbarHintPanel->setText(mode->statusTip());
    if (mode == acViewCurve)
        scTempCurve->SetCurveOperationMode(ecomView);
    else if (mode == acZoomCurve)
        scTempCurve->SetCurveOperationMode(ecomZoom);
    else if (mode == acPanCurve)
        scTempCurve->SetCurveOperationMode(ecomPan);
    else if (mode == acLMGuideLine)
        scTempCurve->SetCurveOperationMode(ecomGuideLineOper);
    // Guide-line mode works through the chart's click in the mode it has.
    if (mode == acZoomCurve || mode == acPanCurve || mode == acGuideLine)
        ClearCurrentValueColumn();
}

void TfHVDataAnalysis::ClearCurrentValueColumn()
{
    // Column 2 holds the current values, so a grid with two columns or fewer has nothing to clear.
    // Row 0 is the title row, which is why clearing starts at row 1.
    if (sgStatData->ColCount() <= 2)
        return;
    for (int r = 1; r < sgStatData->RowCount(); ++r)
        sgStatData->SetCells(2, r, QString());
}

void TfHVDataAnalysis::BindChartEvents()
{
    TQVStaticCurve *c = scTempCurve;
    // The filter records the mouse position from press and release, and the click handler reads
    // that position through ChartMouse.
    c->installEventFilter(new TChartMouseTracker(c, ChartMouse));
    c->OnClick = [this](TQVStaticCurve *) { scTempCurveClick(); };
    c->OnCurvePointSeek = [this](TQVStaticCurve *, int, int, int index, QString &label) {
        // The clock time of the point: the chart starts at the valid range.
        label = Data.DataLoaded ? ClockText(SampleClockTime(Data.ValidFirst + index)) : QString();
    };
    c->OnCurveValueSeek = [this](TQVStaticCurve *, int, int, int curve, int, float value, QString &) {
        if (!Data.DataLoaded)
            return;
        // Every statistics row mapped to the traced curve receives the value, formatted with one
        // decimal.
        for (const TStatRowMapEntry &e : StatRowMap)
            if (e.CurveIndex == curve)
                sgStatData->SetCells(2, e.Row, qv::FormatFixedLocal(value, 1));
    };
    c->OnBeforePaintCoord = [this](TQVStaticCurve *, qv::ICanvas &canvas, bool paintSelf) {
        // The verdict is painted only on the chart's own paint pass and only when a caption is
        // set.
        if (paintSelf && !PWICaption.isEmpty())
            DrawPWICaption(canvas);
    };
    c->OnVerGuideLineMoving = [this](TQVStaticCurve *, int line, int, int point, bool &accept) {
        // The chart asks before moving a vertical line. TimeLineMoving can veto the move through
        // accept.
        TimeLineMoving(line, point, accept);
    };
    c->OnVerGuideLineMoved = [this](TQVStaticCurve *, int line, int point) { TimeLineMoved(line, point); };
    sgStatData->OnClick = [this](qv::TQVStringGrid *) { sgStatDataClick(); };
}

void TfHVDataAnalysis::scTempCurveClick()
{
    // Works only in guide-line mode, with data loaded and a positive sample period.
    if (!Data.DataLoaded || !(Data.DevData.SamplePeriod > 0) || !acGuideLine->isChecked())
        return;
    int index = 0;
    double value = 0;
    if (!scTempCurve->GetCursorPointValue(index, value))
        return;
    const TQVRect &r = scTempCurve->LastCoordRect();
    TQVSCGuideLines &lines = scTempCurve->GuideLines();
    // A horizontal user line near the click's y is preferred. A vertical line is searched by x
    // only when no horizontal line was hit, and -1 means nothing was hit.
    const int hor = PickUserHorGuideLine(lines, ChartMouse.y(), [&](double v, int &y) {
        return scTempCurve->ValueToPixelY(r, static_cast<float>(v), y);
    });
    const int ver = hor >= 0 ? -1 : PickUserVerGuideLine(lines, ChartMouse.x(), [&](int i, int &x) {
        return scTempCurve->PointIndexToPixelX(i, r, x);
    });

    TfHVGuideLine dialog(this);
    const float speed = ConveyorSpeedMm(Data);
    // Distances need a conveyor that moves: a laminator has none.
    const bool conveyor = Data.ProjectLoaded && speed > 0;
    const bool byDistance = qv::RadioIndex(rgXAxisMarkMode) == 1;
    // The dialog's limits span every chart point and the current Y axis range.
    dialog.MinIndex = 0;
    dialog.MaxIndex = scTempCurve->CurvePoints() - 1;
    dialog.MinTemp = static_cast<float>(scTempCurve->CoordYMin());
    dialog.MaxTemp = static_cast<float>(scTempCurve->CoordYMax());
    dialog.SamplePeriod = Data.DevData.SamplePeriod;
    dialog.ConveyorSpeed = speed;
    dialog.PointIndex = index;
    float curveValue = 0;
    int curve = -1;
    const bool onCurve = scTempCurve->FindCurveAt(ChartMouse.x(), ChartMouse.y(), kCurveFindPixels, curveValue, curve);
    // The temperature preset is the curve's value when the click lies within kCurveFindPixels of a
    // curve, otherwise the cursor value. Editing a horizontal line overrides it with that line's
    // value.
    dialog.TempValue = onCurve ? curveValue : static_cast<float>(value);
    if (hor >= 0) {
        dialog.TempValue = static_cast<float>(lines.HorGuideLines(hor)->Value);
        dialog.EditHorGuideLine();
    } else if (ver >= 0) {
        dialog.PointIndex = lines.VerGuideLines(ver)->PointIndex;
        dialog.EditVerGuideLine(conveyor, byDistance);
    } else {
        dialog.NewGuideLine(conveyor, byDistance);
    }
    AnalysisDialogRunner()(dialog);
    // The guide lines change only if the dialog was accepted. The picked indexes tell
    // ApplyGuideLine whether to edit, delete or add.
    if (dialog.Accepted)
        ApplyGuideLine(dialog, hor, ver);
}

// Edits or deletes the line the click picked, or adds a new one when none was picked. Adding a
// horizontal line returns after the redraw, leaving the statistics untouched. Every other change,
// including editing a horizontal line, also rebuilds the statistics.
void TfHVDataAnalysis::ApplyGuideLine(const TfHVGuideLine &Dialog, int HorLine, int VerLine)
{
    TQVSCGuideLines &lines = scTempCurve->GuideLines();
    if (HorLine >= 0) {
        if (Dialog.RemoveRequested)
            lines.DeleteHorGuideLine(HorLine);
        else
            lines.HorGuideLines(HorLine)->Value = Dialog.TempValue;
    } else if (VerLine >= 0) {
        if (Dialog.RemoveRequested)
            lines.DeleteVerGuideLine(VerLine);
        else
            lines.VerGuideLines(VerLine)->PointIndex = Dialog.PointIndex;
        // In point order again, as adding leaves them: each column's
        // interval counts from the line before.
        lines.SortVerGuideLines();
    } else if (Dialog.LineKind == 0) {
        lines.AddHorGuideLine(Dialog.TempValue)->SetTag(kUserGuideLineTag);
        scTempCurve->Redraw();
        return;
    } else {
        // Once kMaxUserVerGuideLines user vertical lines exist, a new one is dropped silently.
        if (UserVerGuideLineCount(lines) >= kMaxUserVerGuideLines)
            return;
        lines.AddVerGuideLine(Dialog.PointIndex)->SetTag(kUserGuideLineTag);
        lines.SortVerGuideLines();
    }
    scTempCurve->Redraw();
    ClearStatGrids();
    RefreshStatistics();
}

void TfHVDataAnalysis::acClearGuideLineExecute()
{
    // Only the lines that ClearUserGuideLines selects are removed, and the statistics are then
    // rebuilt without them.
    ClearUserGuideLines(scTempCurve->GuideLines());
    ClearStatGrids();
    RefreshStatistics();
    scTempCurve->Redraw();
}

bool TfHVDataAnalysis::LaminatorTimeLinesActive() const
{
    // True only with data and a project loaded and the process's OvenType equal to 2.
    return Data.DataLoaded && Data.ProjectLoaded && Data.ProjectDef.OvenType == 2;
}

void TfHVDataAnalysis::TimeLineMoving(int Line, int Point, bool &Accept)
{
    // When inactive, Accept is left as the chart passed it.
    if (!LaminatorTimeLinesActive())
        return;
    int lower = 0, upper = 0;
    // The drop point must lie strictly between the neighbouring bounds. With bounds 100 and 200,
    // points 101 through 199 are accepted. If the bounds cannot be found, the move is rejected.
    Accept = LMTimeLineBounds(LMTimeLines, scTempCurve->GuideLines(), Line, scTempCurve->DrawCurveTo(), lower,
                              upper) &&
             lower < Point && Point < upper;
}

void TfHVDataAnalysis::TimeLineMoved(int Line, int Point)
{
    if (!LaminatorTimeLinesActive())
        return;
    const TLMTimeLineRef *ref = FindLMTimeLine(LMTimeLines, scTempCurve->GuideLines(), Line);
    // The point index is converted to seconds and written into the matching laminator phase. An
    // unknown line, or a value SetLMTimePoint refuses, stops here.
    const float seconds = SampleTime(Point);
    if (!ref || !SetLMTimePoint(Data.ProjectDef.Laminator.Phases, *ref, seconds))
        return;
    // Written at once; the statistics follow the window's process either way.
    if (!SaveProjectFile(Data.ProjectFilePath, Data.ProjectDef))
        ShowErrorMsg(err_saveprojectfilefailed);
    ClearStatGrids();
    RefreshStatistics();
}

void TfHVDataAnalysis::DrawPWICaption(qv::ICanvas &Canvas)
{
    const TQVRect &r = scTempCurve->LastCoordRect();
    qv::TCanvasFont font;
    font.Name = QString::fromLatin1(kPWICaptionFont);
    // Points become pixels through the canvas's vertical dpi, rounded. At 96 dpi, 30 points gives
    // 40 px.
    font.PixelSize = static_cast<int>(std::lround(kPWICaptionPoints * Canvas.DpiY() / 72.0));
    font.Bold = true;
    font.Color = kPWICaptionColor;
    // Save and Restore keep the font change from reaching the rest of the chart's painting.
    Canvas.Save();
    Canvas.SetFont(font);
    const qv::TCanvasTextSize size = Canvas.TextExtent(PWICaption);
    // Centres the text in the last coordinate rectangle using its measured extent.
    Canvas.TextOut(r.Left + (r.Width() - size.Width) / 2, r.Top + (r.Height() - size.Height) / 2, PWICaption, false);
    Canvas.Restore();
}

void TfHVDataAnalysis::sgStatDataClick()
{
    int curve = -1;
    // Title and reference rows show no curve.
    if (!CurveOfStatRow(sgStatData->Row(), curve))
        return;
    TQVCurves &curves = scTempCurve->Curves();
    // Selects only the curve of the clicked row and deselects all others.
    for (int i = 0; i < curves.Count(); ++i)
        curves.Items(i)->SetSelected(i == curve);
    scTempCurve->Redraw();
}
