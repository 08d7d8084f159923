// The chart's mouse interaction by mode: presses pick what a drag moves,
// releases end zooms and guide-line drags and report clicks. The moves are
// in qv_compext_mousemove.cpp.
#include "controls/ui/qv_compext_chart.h"
#include "controls/qv_compext_interact.h"
#include "controls/qv_compext_painter.h"

#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>

// Both conversions run even when the first fails, and the result is true only when both succeeded,
// so callers must not use index or value after a false.
bool TQVStaticCurve::ToPointValue(int x, int y, int &index, double &value) const
{
    bool okX = ::PixelXToPointIndex(FVisible, x, FLastCoordRect, index);
    bool okY = ::PixelYToValue(FVisible, y, FLastCoordRect, value);
    return okX && okY;
}

bool TQVStaticCurve::InDrawRange(int index) const
{
    // The drawn curve range is shifted down by one before it is intersected with the visible
    // range: with XFrom 0, XTo 99, FDrawCurveFrom 10 and FDrawCurveTo 50, indexes 9 to 49 pass.
    int lo = std::max(FVisible.XFrom, FDrawCurveFrom - 1);
    int hi = std::min(FVisible.XTo, FDrawCurveTo - 1);
    return index >= lo && index <= hi;
}

void TQVStaticCurve::MouseRedraw()
{
    QElapsedTimer clock;
    clock.start();
    // FMouseDraws lets Move tell ShowOverlay whether the chart itself was redrawn; FLastDrawTime
    // holds this render's milliseconds.
    RenderBuffer();
    ++FMouseDraws;
    FLastDrawTime = static_cast<int>(clock.elapsed());
}

void TQVStaticCurve::DeselectCurves()
{
    // Redraw only runs when a curve was selected, so a press with nothing selected costs no
    // drawing.
    bool any = FCurves.SelectedIndex() >= 0;
    FCurves.SetSelectedIndex(-1);
    if (any)
        Redraw();   // the highlight goes
}

// ---- press ----

void TQVStaticCurve::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // FEventPos points at this local only while Press runs and is reset before pos goes out of
    // scope.
    FEventPos = &pos;
    QVGuarded([&] { Press(event->button(), pos.x(), pos.y()); });
    FEventPos = nullptr;
    QWidget::mousePressEvent(event);
}

void TQVStaticCurve::Press(Qt::MouseButton button, int x, int y)
{
    // Every press clears the drag state and records the left button, even when disabled or outside
    // the area; Release needs LeftDown to recognise a click.
    FMouse.DragState = edsNone;
    FMouse.LeftDown = button == Qt::LeftButton;
    if (!isEnabled())
        return;
    const int before = FCurves.SelectedIndex();
    // A press outside the coordinate area changes neither the selection nor the drag.
    if (!IsInCoordArea(FLastCoordRect, x, y))
        return;
    int i = 0;
    double v = 0;
    switch (FCurveOperationMode) {
    case ecomView:
        DeselectCurves();
        break;
    case ecomZoom:
        DeselectCurves();
        if (button == Qt::LeftButton && ToPointValue(x, y, i, v)) {
            // Start and end begin at the same point; moves update only the end.
            FMouse.ZoomStartIndex = FMouse.ZoomEndIndex = i;
            FMouse.ZoomStartValue = FMouse.ZoomEndValue = v;
            FMouse.ZoomStartX = x;
            FMouse.ZoomStartY = y;
            FMouse.DragState = edsZoom;
        }
        break;
    case ecomPan:
        DeselectCurves();
        // Panning only starts on a zoomed view.
        if (button == Qt::LeftButton && FZoomed && ToPointValue(x, y, i, v)) {
            FMouse.PanStartIndex = FMouse.PanIndex = i;
            FMouse.PanStartValue = FMouse.PanValue = v;
            FMouse.DragState = edsPan;
        }
        break;
    case ecomCurveOper:
        // This mode skips DeselectCurves, and the selection from before the press is passed on to
        // tell a first press from a second.
        PressCurveOper(button, x, y, before);
        break;
    case ecomGuideLineOper:
        DeselectCurves();
        PressGuideLine(button, x, y);
        break;
    }
}

void TQVStaticCurve::PressCurveOper(Qt::MouseButton button, int x, int y, int before)
{
    int picked = -1, i = 0;
    double v = 0;
    if (button == Qt::LeftButton && FCurvePoints > 0 && FCurves.Count() > 0 && ToPointValue(x, y, i, v)) {
        // A left press selects the curve near the point, a right press clears the selection, and
        // the chart is redrawn either way; a first press on curve 2 (before -1) only selects it,
        // and the next press on it starts the point drag.
        picked = PickCurveNear(FCurves, i, v, FVisible);
        if (picked >= 0)
            FCurves.SetSelectedIndex(picked);
    } else if (button == Qt::RightButton) {
        FCurves.SetSelectedIndex(-1);
    }
    Redraw();
    // A second press on the selected curve drags its points.
    if (picked >= 0 && picked == before)
        FMouse.DragState = edsCurvePoint;
}

void TQVStaticCurve::PressGuideLine(Qt::MouseButton button, int x, int y)
{
    FMouse.DragLineKind = 0;
    FMouse.DragLineIndex = -1;
    int i = 0;
    double v = 0;
    if (button != Qt::LeftButton || !ToPointValue(x, y, i, v))
        return;
    // Vertical lines are tried first (kind 2), then horizontal ones (kind 1); the picked line is
    // marked Selected, and its kind and index stay for the move and the release.
    int k = PickVerGuideLine(FGuideLines, FVisible, FLastCoordRect, x, i, v);
    int kind = 2;
    if (k < 0) {
        k = PickHorGuideLine(FGuideLines, FVisible, FLastCoordRect, y, i);
        kind = 1;
    }
    if (k < 0)
        return;
    // The cast gives both branches one pointer type.
    TQVSCGuideLine *line = kind == 2 ? static_cast<TQVSCGuideLine *>(FGuideLines.VerGuideLines(k))
                                     : FGuideLines.HorGuideLines(k);
    line->Selected = true;
    FMouse.DragLineKind = kind;
    FMouse.DragLineIndex = k;
    FMouse.DragState = edsGuideLine;
}

// ---- release ----

void TQVStaticCurve::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    FEventPos = &pos;
    // The click is judged before Release clears LeftDown, and only when the release is inside the
    // widget.
    const bool click = event->button() == Qt::LeftButton && FMouse.LeftDown && rect().contains(pos);
    QVGuarded([&] { Release(event->button(), pos.x(), pos.y()); });
    QWidget::mouseReleaseEvent(event);
    // OnClick fires after the base handler and only while enabled.
    if (click && isEnabled())
        QVSafeCall(OnClick, this);
    FEventPos = nullptr;
}

void TQVStaticCurve::Release(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::LeftButton)
        FMouse.LeftDown = false;
    if (isEnabled()) {
        // In zoom mode every release goes to ReleaseZoom, whatever the drag state, so a right
        // release restores the view.
        if (FCurveOperationMode == ecomZoom)
            ReleaseZoom(button);
        else if (FCurveOperationMode == ecomGuideLineOper && FMouse.DragState == edsGuideLine)
            ReleaseGuideLine();
        int i = 0;
        double v = 0;
        // OnCurveCoordClick fires for a release of any button inside the area.
        if (OnCurveCoordClick && IsInCoordArea(FLastCoordRect, x, y) && ToPointValue(x, y, i, v))
            QVSafeCall(OnCurveCoordClick, this, x, y, i, static_cast<float>(v));
    }
    // The drag ends and any zoom box leaves the overlay, also when disabled.
    FMouse.DragState = edsNone;
    if (FOverlay.ZoomBox) {
        FOverlay.ZoomBox = false;
        ShowOverlay(FOverlayRects, false);
    }
}

void TQVStaticCurve::ReleaseZoom(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        // A right release undoes the zoom.
        RestoreView();
        return;
    }
    TQVVisibleRange view;
    if (button != Qt::LeftButton || FMouse.DragState != edsZoom ||
        !ZoomView(FMouse.ZoomStartIndex, FMouse.ZoomStartValue, FMouse.ZoomEndIndex, FMouse.ZoomEndValue, view))
        return;
    // The view changes only when a zoom drag ends with the left button and ZoomView accepts the
    // span.
    FVisible = view;
    FZoomed = true;
    QVSafeCall(OnZoom, this);
    Redraw();
}

void TQVStaticCurve::ReleaseGuideLine()
{
    const int k = FMouse.DragLineIndex;
    if (FMouse.DragLineKind == 1) {
        if (TQVSCHorGuideLine *line = FGuideLines.HorGuideLines(k)) {
            line->Selected = false;
            // A horizontal line reports its Value and a vertical line its PointIndex, both once,
            // at the end of the drag.
            QVSafeCall(OnHorGuideLineMoved, this, k, line->Value);
        }
    } else if (FMouse.DragLineKind == 2) {
        if (TQVSCVerGuideLine *line = FGuideLines.VerGuideLines(k)) {
            line->Selected = false;
            QVSafeCall(OnVerGuideLineMoved, this, k, line->PointIndex);
        }
    }
    FMouse.DragLineKind = 0;
    FMouse.DragLineIndex = -1;
}

// ---- other mouse events ----

void TQVStaticCurve::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
    // OnDblClick fires after the press handling, for the left button while enabled.
    const QPoint pos = event->position().toPoint();
    FEventPos = &pos;
    if (event->button() == Qt::LeftButton && isEnabled())
        QVSafeCall(OnDblClick, this);
    FEventPos = nullptr;
}

void TQVStaticCurve::leaveEvent(QEvent *event)
{
    // The trace and the hint follow the mouse; they go when it leaves.
    if (!FOverlay.Empty() && FMouse.DragState == edsNone) {
        // During a drag the marks stay when the mouse leaves.
        FOverlay = {};
        ShowOverlay(FOverlayRects, false);
    }
    QWidget::leaveEvent(event);
}
