// The chart under a moving mouse: the trace and point editing, the zoom
// box, the pan, the guide-line drag and the value hint. The chart is drawn
// again only when it changed; the marks go to the overlay.
#include "controls/ui/qv_compext_chart.h"
#include "controls/qv_compext_interact.h"
#include "controls/qv_compext_painter.h"

#include "platform/qv_numtext.h"

#include <QMouseEvent>

void TQVStaticCurve::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    FEventPos = &pos;
    // buttons() gives every button held during the move, which the point edit checks for the left
    // one.
    QVGuarded([&] { Move(event->buttons(), pos.x(), pos.y()); });
    FEventPos = nullptr;
    QWidget::mouseMoveEvent(event);
}

void TQVStaticCurve::Move(Qt::MouseButtons buttons, int x, int y)
{
    if (!isEnabled())
        return;
    // The old mark rectangles and the draw count are taken before the overlay is cleared; the mode
    // handlers rebuild the overlay, and ShowOverlay restores the old pixels or, when a handler
    // redrew the chart, composes the whole screen again.
    std::vector<TQVRect> before = FOverlayRects;
    const int drawnBefore = FMouseDraws;
    FOverlay = {};
    // Until a coordinate area exists, only the hint is tried.
    if (!FLastCoordRect.IsEmpty()) {
        switch (FCurveOperationMode) {
        case ecomView:
        case ecomCurveOper:
            MoveTrace(buttons, x, y);
            break;
        case ecomZoom:
            if (FMouse.DragState == edsZoom)
                MoveZoom(x, y);
            break;
        case ecomPan:
            if (FMouse.DragState == edsPan)
                MovePan(x, y);
            break;
        case ecomGuideLineOper:
            if (FMouse.DragState == edsGuideLine)
                MoveGuideLine(x, y);
            break;
        }
    }
    // The hint is worked out in every mode.
    MoveHint(x, y);
    ShowOverlay(std::move(before), FMouseDraws != drawnBefore);
}

void TQVStaticCurve::MoveTrace(Qt::MouseButtons buttons, int x, int y)
{
    int i = 0;
    double v = 0;
    if (!IsInCoordArea(FLastCoordRect, x, y) || !ToPointValue(x, y, i, v) || !InDrawRange(i))
        return;
    TQVCurve *sel = FCurves.Items(FCurves.SelectedIndex());
    // Only a left drag of points on the selected, mouse-editable curve in curve mode edits a
    // value.
    if (FCurveOperationMode == ecomCurveOper && (buttons & Qt::LeftButton) &&
        FMouse.DragState == edsCurvePoint && sel && sel->MouseEditable) {
        double value = v;
        bool allow = true;
        if (OnCurveDataChangeByMouse) {
            try {
                // The handler may change the value or refuse the edit.
                OnCurveDataChangeByMouse(this, x, y, FCurves.SelectedIndex(), i, sel->Values(i), value, allow);
            } catch (...) {
                // If the handler throws, the mouse value is written anyway.
                value = v;
                allow = true;
            }
        }
        if (allow) {
            sel->SetValues(i, value);
            MouseRedraw();
        }
    }
    if (MouseTrace)
        TraceAt(x, y, i);
}

void TQVStaticCurve::TraceAt(int x, int y, int i)
{
    const TQVRect &c = FLastCoordRect;
    int px = 0;
    // TraceX is set even when the index lies outside the area; pxIn only decides whether the point
    // text shows.
    bool pxIn = ::PointIndexToPixelX(FVisible, i, c, px);
    FOverlay.Trace = true;
    FOverlay.TraceX = px;
    for (int k = 0; k < FCurves.Count(); ++k) {
        const TQVCurve *curve = FCurves.Items(k);
        if (!curve->Traceable || !curve->LineStyle().Visible())
            continue;
        double w = curve->Values(i);
        // Each traceable, visible curve gets a two-decimal text that OnCurveValueSeek may rewrite;
        // a mark is added only where the value maps to a pixel.
        QString text = qv::FormatFixedLocal(w, 2);
        QVSafeCall(OnCurveValueSeek, this, x, y, k, i, static_cast<float>(w), text);
        int py = 0;
        if (::ValueToPixelY(FVisible, c, w, py))
            FOverlay.Marks.push_back({k, py, curve->LineStyle().Color(), text});
    }
    QString point;
    QVSafeCall(OnCurvePointSeek, this, x, y, i, point);
    if (pxIn)
        FOverlay.PointText = point;
}

bool TQVStaticCurve::ToClampedPointValue(int &x, int &y, int &index, double &value) const
{
    // Drags go on beyond the area, at its edge.
    ClampToCoordArea(FLastCoordRect, x, y);
    // x and y are clamped in place, so callers use the clamped pixels too.
    return ToPointValue(x, y, index, value);
}

void TQVStaticCurve::MoveZoom(int x, int y)
{
    int i = 0;
    double v = 0;
    if (!ToClampedPointValue(x, y, i, v))
        return;
    FMouse.ZoomEndIndex = i;
    FMouse.ZoomEndValue = v;
    FOverlay.ZoomBox = true;
    // The box is normalised: from a start of (200,150) to a mouse at (120,180) it is
    // {120,150,200,180}.
    FOverlay.ZoomRect = {std::min(FMouse.ZoomStartX, x), std::min(FMouse.ZoomStartY, y),
                         std::max(FMouse.ZoomStartX, x), std::max(FMouse.ZoomStartY, y)};
}

void TQVStaticCurve::MovePan(int x, int y)
{
    // The clamped position goes straight into PanIndex and PanValue.
    if (!ToClampedPointValue(x, y, FMouse.PanIndex, FMouse.PanValue))
        return;
    // The start point stays: after the shift the content under the mouse is
    // the start point again, so the next move yields only the new movement.
    TQVVisibleRange moved = PanView(FVisible, FMouse.PanIndex - FMouse.PanStartIndex,
                                    FMouse.PanValue - FMouse.PanStartValue, FCurvePoints, FCoordYMin, FCoordYMax);
    FMouse.PanDeltaIndex = FVisible.XFrom - moved.XFrom;
    FMouse.PanDeltaValue = static_cast<double>(FVisible.YMin) - moved.YMin;
    // When the new view keeps XFrom and YMin, nothing is redrawn.
    if (FMouse.PanDeltaIndex == 0 && FMouse.PanDeltaValue == 0)
        return;
    FVisible = moved;
    MouseRedraw();
}

void TQVStaticCurve::MoveGuideLine(int x, int y)
{
    int i = 0;
    double v = 0;
    if (!ToClampedPointValue(x, y, i, v))
        return;
    bool accept = true;
    if (FMouse.DragLineKind == 1) {
        TQVSCHorGuideLine *line = FGuideLines.HorGuideLines(FMouse.DragLineIndex);
        if (!line)
            return;
        // The handler may refuse the move; the line is redrawn only when the move is accepted and
        // changes the line.
        QVSafeCall(OnHorGuideLineMoving, this, FMouse.DragLineIndex, line->Value, v, accept);
        if (accept && line->Value != v) {
            line->Value = v;
            MouseRedraw();
        }
    } else if (FMouse.DragLineKind == 2) {
        TQVSCVerGuideLine *line = FGuideLines.VerGuideLines(FMouse.DragLineIndex);
        if (!line)
            return;
        QVSafeCall(OnVerGuideLineMoving, this, FMouse.DragLineIndex, line->PointIndex, i, accept);
        if (accept && line->PointIndex != i) {
            line->PointIndex = i;
            MouseRedraw();
        }
    }
}

void TQVStaticCurve::MoveHint(int x, int y)
{
    int i = 0;
    double v = 0;
    if (!MouseCursorValueHint || !IsInCoordArea(FLastCoordRect, x, y) || !ToPointValue(x, y, i, v))
        return;
    QString text = qv::FormatFixedLocal(v, 2);
    QVSafeCall(OnRequestMouseValueMark, this, static_cast<float>(v), text);
    // As with the other marks, an empty text hides the hint rather than
    // leaving an empty box under the mouse.
    if (text.isEmpty())
        return;
    int px = 0;
    ::PointIndexToPixelX(FVisible, i, FLastCoordRect, px);
    FOverlay.Hint = true;
    FOverlay.HintX = px;
    FOverlay.HintY = y;
    FOverlay.HintText = text;
}
