#pragma once
// The curve chart control: properties, events, coordinate conversions, the
// redraw through an off-screen image and the mouse interaction.
#include "controls/qv_compext_chartstate.h"
#include "controls/qv_compext_overlay.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <vector>

enum TQVStaticCurveOperationMode { ecomView, ecomZoom, ecomPan, ecomCurveOper, ecomGuideLineOper };

// Events; an exception thrown by a handler is swallowed by the chart. Mouse
// positions are pixels of the control; point indices are 0-based positions
// on the X axis shared by all curves; values are in the chart's Y unit.
using TQVSCNotifyEvent = std::function<void(TQVStaticCurve *Sender)>;
using TQVSCCurvePointSeekEvent = std::function<void(TQVStaticCurve *Sender, int MouseX, int MouseY,
                                                    int CurvePointIdx, QString &CurvePointLabel)>;
using TQVSCCurveValueSeekEvent =
    std::function<void(TQVStaticCurve *Sender, int MouseX, int MouseY, int CurveIdx, int CurvePointIdx,
                       float CurveValue, QString &CurveValueLabel)>;
using TQVSCCurveCoordClickEvent = std::function<void(TQVStaticCurve *Sender, int MouseX, int MouseY,
                                                     int CurvePointIdx, float CurveValue)>;
using TQVSCCurveDataChangeByMouseEvent =
    std::function<void(TQVStaticCurve *Sender, int MouseX, int MouseY, int CurveIdx, int CurvePointIdx,
                       double OldCurveData, double &NewCurveData, bool &AllowDataChange)>;
using TQVSCHorGuideLineMoving =
    std::function<void(TQVStaticCurve *Sender, int Idx, double OldValue, double NewValue, bool &Accept)>;
using TQVSCHorGuideLineMoved = std::function<void(TQVStaticCurve *Sender, int Idx, double NewValue)>;
using TQVSCVerGuideLineMoving =
    std::function<void(TQVStaticCurve *Sender, int Idx, int OldValue, int NewValue, bool &Accept)>;
using TQVSCVerGuideLineMoved = std::function<void(TQVStaticCurve *Sender, int Idx, int NewValue)>;

// The drawing's properties, curves, guide lines, visible range, the events
// the drawing fires and DrawChart come from TQVChartState; every change of
// them redraws the control.
class TQVStaticCurve : public QWidget, public TQVChartState {
public:
    explicit TQVStaticCurve(QWidget *parent = nullptr);
    ~TQVStaticCurve() override;

    // Properties besides the drawing's.
    // What the left button does: ecomView traces; ecomZoom drags a box to
    // zoom into (the right button shows everything again); ecomPan drags a
    // zoomed view within the data; ecomCurveOper picks a curve, and a second
    // press on the picked curve drags its points; ecomGuideLineOper drags
    // unlocked guide lines. A change deselects every curve.
    TQVStaticCurveOperationMode CurveOperationMode() const { return FCurveOperationMode; }
    void SetCurveOperationMode(TQVStaticCurveOperationMode m);
    bool FocusCurveWhenSelected() const { return FFocusCurveWhenSelected; }
    void SetFocusCurveWhenSelected(bool v) { Store(FFocusCurveWhenSelected, v); }

    // The mouse's marks, drawn over the kept chart image and gone at the
    // next Redraw: the trace (arrows at the point and at each curve's value,
    // cross lines, value texts; how they look: ShowTraceValue, ShowCrossLine
    // and CrossLineColor) and the hint box with the value under the mouse.
    bool MouseCursorValueHint = false;
    bool MouseTrace = false;

    // Events. The mouse ones fire only while the chart is enabled.
    // Trace (MouseTrace, view and curve-operation modes), on every mouse move
    // inside the drawn range: OnCurveValueSeek once per traceable visible
    // curve with its value at the point under the mouse, then
    // OnCurvePointSeek for the point itself; the labels they return are
    // shown (the value ones only with ShowTraceValue; empty hides a label).
    TQVSCCurvePointSeekEvent OnCurvePointSeek;
    TQVSCCurveValueSeekEvent OnCurveValueSeek;
    // The curve list's selection changed (a press deselects in most modes).
    TQVSCNotifyEvent OnCurveSelectChange;
    // Any button released inside the coordinate area, with the point under it.
    TQVSCCurveCoordClickEvent OnCurveCoordClick;
    // Curve-operation mode, dragging a point of the selected curve: may
    // change the new value or refuse the change.
    TQVSCCurveDataChangeByMouseEvent OnCurveDataChangeByMouse;
    // Text of the value hint; the default text comes in, empty hides the hint.
    TQVSCRequestHorGridMarkEvent OnRequestMouseValueMark;
    // Guide-line mode, dragging an unlocked line: Moving on every step (set
    // Accept false to keep the line where it is), Moved once at the release.
    TQVSCHorGuideLineMoving OnHorGuideLineMoving;
    TQVSCHorGuideLineMoved OnHorGuideLineMoved;
    TQVSCVerGuideLineMoving OnVerGuideLineMoving;
    TQVSCVerGuideLineMoved OnVerGuideLineMoved;
    // A zoom took effect / the whole data shows again.
    TQVSCNotifyEvent OnZoom;
    TQVSCNotifyEvent OnRestoreView;
    // Left button pressed and released on the chart, after the chart's own
    // handling of the release; double click.
    TQVSCNotifyEvent OnClick;
    TQVSCNotifyEvent OnDblClick;

    // State.
    bool RedrawEnabled() const { return FRedrawEnabled; }
    int LastDrawTime() const { return FLastDrawTime; }
    const QImage &Buffer() const { return FBuffer; }
    // What the mouse shows over Buffer, and the drag under way.
    const TQVChartOverlay &Overlay() const { return FOverlay; }
    TQVSCDragState DragState() const { return FMouse.DragState; }

    // Operations.
    void Redraw();
    void DisableRedraw() { FRedrawEnabled = false; }
    void EnableRedraw();
    void RestoreView();
    bool IsValidCurveIndex(int i) const { return i >= 0 && i <= FCurves.Count() - 1; }
    bool PointIndexToPixelX(int index, const TQVRect &r, int &x) const;
    bool ValueToPixelY(const TQVRect &r, float value, int &y) const;
    bool PixelXToPointIndex(int x, const TQVRect &r, int &index) const;
    bool PixelYToValue(int y, const TQVRect &r, double &value) const;
    // The mouse position: the event's while a mouse event is handled, else the screen cursor's.
    bool GetCursorPointValue(int &pointIndex, double &value) const;
    bool FindCurveAt(int x, int y, int tolerance, float &value, int &curveIdx) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // For zoom and pan.
    void SetVisibleRange(const TQVVisibleRange &v, bool zoomed);

private:
    void Changed() override { Redraw(); }
    bool RenderBuffer();
    // Redraw steps 1-5 into Buffer only; false when nothing was drawn.
    bool DrawIntoBuffer();
    // Shows the kept image without drawing the chart again; all of the
    // control, or only the given part.
    void RepaintCopy(const QRegion &part = QRegion());
    // The screen image: Buffer with the overlay drawn over it.
    void ComposeScreen();
    // Updates the screen image for the changed overlay and shows it: where
    // the old marks were and the new ones are, or everything when the chart
    // was drawn again.
    void ShowOverlay(std::vector<TQVRect> before, bool chartRedrawn);
    std::vector<TQVRect> DrawOverlayOnScreen();
    // The chart changed under the mouse: drawn afresh whatever RedrawEnabled says.
    void MouseRedraw();

    // Mouse handling by mode (qv_compext_mouse.cpp).
    void Press(Qt::MouseButton button, int x, int y);
    void PressCurveOper(Qt::MouseButton button, int x, int y, int selectedBefore);
    void PressGuideLine(Qt::MouseButton button, int x, int y);
    void Move(Qt::MouseButtons buttons, int x, int y);
    void MoveTrace(Qt::MouseButtons buttons, int x, int y);
    void TraceAt(int x, int y, int index);
    void MoveZoom(int x, int y);
    void MovePan(int x, int y);
    void MoveGuideLine(int x, int y);
    void MoveHint(int x, int y);
    void Release(Qt::MouseButton button, int x, int y);
    void ReleaseZoom(Qt::MouseButton button);
    void ReleaseGuideLine();
    void DeselectCurves();
    // Point index and value at a pixel through LastCoordRect.
    bool ToPointValue(int x, int y, int &index, double &value) const;
    bool ToClampedPointValue(int &x, int &y, int &index, double &value) const;
    bool InDrawRange(int index) const;

    TQVStaticCurveOperationMode FCurveOperationMode = ecomView;
    bool FFocusCurveWhenSelected = true;

    QImage FBuffer;
    int FBufferDpiX = 96;
    int FBufferDpiY = 96;
    bool FCopyOnly = false;   // the paint of Redraw itself
    TQVChartOverlay FOverlay;
    std::vector<TQVRect> FOverlayRects;   // what the shown overlay covers
    QImage FScreen;                       // Buffer plus overlay, what shows
    bool FScreenValid = false;
    TQVSCMouseState FMouse;
    const QPoint *FEventPos = nullptr;   // set while a mouse event is handled
    int FMouseDraws = 0;                 // drawings caused by the mouse
    bool FRedrawEnabled = true;
    int FLastDrawTime = 0;
};

// Gives every text of the chart (title, cursor value, axis marks, grid
// marks, guide-line marks, memo) one font name, sizes and styles kept; the
// windows pass the UI font of the language.
void SetChartFontName(TQVStaticCurve &chart, const QString &name);
