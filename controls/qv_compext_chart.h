/*
 * Declares the chart widget that draws curves, guide lines and a title into an off-screen image.
 * Simple properties go through Store, which assigns and calls Redraw only when the new value
 * differs; compound ones (coordinate style, guide lines, memo, title font) are copied in with
 * Assign instead. Handlers are plain std::function members that receive the chart as Sender;
 * several pass values by reference so a handler can change a text or refuse a change. The visible
 * range, the zoom flag, the buffer and its resolution and the last coordinate rectangle are the
 * state that drawing and the pixel conversions share.
 */
#pragma once
// The curve chart control: properties, events, coordinate conversions and
// the redraw through an off-screen image.
#include "controls/qv_compext_curves.h"
#include "controls/qv_compext_geometry.h"
#include "controls/qv_compext_guides.h"

#include <QImage>
#include <QWidget>

#include <functional>

// ebsNone through ebsBevelOut choose how the frame around the chart is drawn; FBorderStyle starts
// at ebsSingle.
enum TQVSCBorderStyle { ebsNone, ebsSingle, ebsBevelIn, ebsBevelOut };
enum TQVStaticCurveOperationMode { ecomView, ecomZoom, ecomPan, ecomCurveOper, ecomGuideLineOper };
enum TQVSCTitleShow { etsHide, etsShowOnTop, etsShowOnBottom };

class TQVStaticCurve;

// Events; an exception thrown by a handler is swallowed by the chart.
using TQVSCNotifyEvent = std::function<void(TQVStaticCurve *Sender)>;
using TQVSCCurvePointSeekEvent = std::function<void(TQVStaticCurve *Sender, int MouseX, int MouseY,
                                                    int CurvePointIdx, QString &CurvePointLabel)>;
using TQVSCCurveValueSeekEvent =
    std::function<void(TQVStaticCurve *Sender, int MouseX, int MouseY, int CurveIdx, int CurvePointIdx,
                       float CurveValue, QString &CurveValueLabel)>;
using TQVSCPaintEvent = std::function<void(TQVStaticCurve *Sender, qv::ICanvas &ACanvas, bool PaintSelf)>;
using TQVSCCurveCoordClickEvent = std::function<void(TQVStaticCurve *Sender, int MouseX, int MouseY,
                                                     int CurvePointIdx, float CurveValue)>;
using TQVSCCurveDataChangeByMouseEvent =
    std::function<void(TQVStaticCurve *Sender, int MouseX, int MouseY, int CurveIdx, int CurvePointIdx,
                       double OldCurveData, double &NewCurveData, bool &AllowDataChange)>;
using TQVSCRequestHorGridMarkEvent = std::function<void(TQVStaticCurve *Sender, float Value, QString &MarkStr)>;
using TQVSCRequestVerGridMarkEvent = std::function<void(TQVStaticCurve *Sender, int Value, QString &MarkStr)>;
using TQVSCRequestHorGuideLineMarkEvent =
    std::function<void(TQVStaticCurve *Sender, int Idx, float Value, QString &MarkStr)>;
using TQVSCRequestVerGuideLineMarkEvent =
    std::function<void(TQVStaticCurve *Sender, int Idx, int Value, QString &MarkStr)>;
using TQVSCHorGuideLineMoving =
    std::function<void(TQVStaticCurve *Sender, int Idx, double OldValue, double NewValue, bool &Accept)>;
using TQVSCHorGuideLineMoved = std::function<void(TQVStaticCurve *Sender, int Idx, double NewValue)>;
using TQVSCVerGuideLineMoving =
    std::function<void(TQVStaticCurve *Sender, int Idx, int OldValue, int NewValue, bool &Accept)>;
using TQVSCVerGuideLineMoved = std::function<void(TQVStaticCurve *Sender, int Idx, int NewValue)>;

// Properties, events and operations are all public members; the drawing internals and their state
// stay private, reachable only by TQVChartPainter.
class TQVStaticCurve : public QWidget {
public:
    explicit TQVStaticCurve(QWidget *parent = nullptr);
    ~TQVStaticCurve() override;

    // Properties.
    TQVSCBorderStyle BorderStyle() const { return FBorderStyle; }
    // Each Store-based setter ignores a value equal to the current one, so setting a property to
    // what it already holds costs no redraw.
    void SetBorderStyle(TQVSCBorderStyle v) { Store(FBorderStyle, v); }
    float BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(float v) { Store(FBorderWidth, v); }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor v) { Store(FBorderColor, v); }
    TQVSCCoordStyle &CoordStyle() { return FCoordStyle; }
    const TQVSCCoordStyle &CoordStyle() const { return FCoordStyle; }
    // Assign copies the given object's contents into the member, so the chart keeps its own
    // instance and later changes to v do not reach it.
    void SetCoordStyle(const TQVSCCoordStyle &v) { FCoordStyle.Assign(v); }
    double CoordYMin() const { return FCoordYMin; }
    void SetCoordYMin(double v);
    double CoordYMax() const { return FCoordYMax; }
    void SetCoordYMax(double v);
    int CurvePoints() const { return FCurvePoints; }
    void SetCurvePoints(int n);
    TQVSCGuideLines &GuideLines() { return FGuideLines; }
    const TQVSCGuideLines &GuideLines() const { return FGuideLines; }
    void SetGuideLines(const TQVSCGuideLines &v) { FGuideLines.Assign(v); }
    TQVStaticCurveOperationMode CurveOperationMode() const { return FCurveOperationMode; }
    void SetCurveOperationMode(TQVStaticCurveOperationMode m);
    int DrawCurveFrom() const { return FDrawCurveFrom; }
    void SetDrawCurveFrom(int a);
    int DrawCurveTo() const { return FDrawCurveTo; }
    void SetDrawCurveTo(int a);
    int DrawCurveRes() const { return FDrawCurveRes; }
    void SetDrawCurveRes(int v) { Store(FDrawCurveRes, v); }
    TQVStaticCurveMemo &Memo() { return FMemo; }
    const TQVStaticCurveMemo &Memo() const { return FMemo; }
    void SetMemo(const TQVStaticCurveMemo &v) { FMemo.Assign(v); }
    bool FocusCurveWhenSelected() const { return FFocusCurveWhenSelected; }
    void SetFocusCurveWhenSelected(bool v) { Store(FFocusCurveWhenSelected, v); }
    bool AutoAdjustCoordField() const { return FAutoAdjustCoordField; }
    void SetAutoAdjustCoordField(bool v) { Store(FAutoAdjustCoordField, v); }
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &v) { Store(FTitle, v); }
    int TitleSpace() const { return FTitleSpace; }   // millimetres
    void SetTitleSpace(int v);
    TQVFont &TitleFont() { return FTitleFont; }
    const TQVFont &TitleFont() const { return FTitleFont; }
    void SetTitleFont(const TQVFont &v) { FTitleFont.Assign(v); }
    TQVSCTitleShow ShowTitleOn() const { return FShowTitleOn; }
    void SetShowTitleOn(TQVSCTitleShow v) { Store(FShowTitleOn, v); }
    TQVFont &MouseCursorValueFont() { return FMouseCursorValueFont; }

    // Stored for the mouse interaction.
    bool MouseCursorValueHint = false;
    bool MouseTrace = false;
    bool ShowTraceValue = false;
    bool ShowCrossLine = false;
    TColor CrossLineColor = 0;

    // Events.
    TQVSCCurvePointSeekEvent OnCurvePointSeek;
    TQVSCCurveValueSeekEvent OnCurveValueSeek;
    TQVSCPaintEvent OnBeforePaintCoord;
    TQVSCPaintEvent OnAfterPaintCoord;
    TQVSCNotifyEvent OnCurveSelectChange;
    TQVSCCurveCoordClickEvent OnCurveCoordClick;
    // NewCurveData and AllowDataChange are references, so a handler can replace the value the
    // mouse wrote or refuse the change entirely.
    TQVSCCurveDataChangeByMouseEvent OnCurveDataChangeByMouse;
    TQVSCRequestHorGridMarkEvent OnRequestHorGridMark;
    // Uses the horizontal grid mark's signature: a float value comes in and the handler fills
    // MarkStr.
    TQVSCRequestHorGridMarkEvent OnRequestMouseValueMark;
    TQVSCRequestVerGridMarkEvent OnRequestVerGridMark;
    TQVSCRequestHorGuideLineMarkEvent OnRequestHorGuideLineMark;
    TQVSCRequestVerGuideLineMarkEvent OnRequestVerGuideLineMark;
    // The Moving events pass Accept by reference so a handler can refuse a drag; the Moved events
    // carry only the new value.
    TQVSCHorGuideLineMoving OnHorGuideLineMoving;
    TQVSCHorGuideLineMoved OnHorGuideLineMoved;
    TQVSCVerGuideLineMoving OnVerGuideLineMoving;
    TQVSCVerGuideLineMoved OnVerGuideLineMoved;
    TQVSCNotifyEvent OnZoom;
    TQVSCNotifyEvent OnRestoreView;

    // State.
    TQVCurves &Curves() { return FCurves; }
    const TQVCurves &Curves() const { return FCurves; }
    const TQVVisibleRange &Visible() const { return FVisible; }
    int VisibleXFrom() const { return FVisible.XFrom; }
    int VisibleXTo() const { return FVisible.XTo; }
    float VisibleYMin() const { return FVisible.YMin; }
    float VisibleYMax() const { return FVisible.YMax; }
    bool Zoomed() const { return FZoomed; }
    const TQVRect &LastCoordRect() const { return FLastCoordRect; }
    bool RedrawEnabled() const { return FRedrawEnabled; }
    int LastDrawTime() const { return FLastDrawTime; }
    const QImage &Buffer() const { return FBuffer; }
    // Curves denser than the plot are drawn as one min/max run per pixel
    // column (the same picture); off only to compare with the plain drawing.
    bool ReduceDenseCurves = true;

    // Operations.
    void Redraw();
    // Only clears FRedrawEnabled; EnableRedraw is the declared way back.
    void DisableRedraw() { FRedrawEnabled = false; }
    void EnableRedraw();
    void RestoreView();
    void AutoAdjustCoord(bool UseDefault, float DefaultMax, float DefaultMin);
    // Valid indices run from 0 to Count() - 1, so with no curves every index fails; for example,
    // with three curves, 0 to 2 pass and 3 fails.
    bool IsValidCurveIndex(int i) const { return i >= 0 && i <= FCurves.Count() - 1; }
    // Each conversion returns a bool beside its out parameter, and every one takes the rectangle
    // to map against as an argument.
    bool PointIndexToPixelX(int index, const TQVRect &r, int &x) const;
    bool ValueToPixelY(const TQVRect &r, float value, int &y) const;
    bool PixelXToPointIndex(int x, const TQVRect &r, int &index) const;
    bool PixelYToValue(int y, const TQVRect &r, double &value) const;
    bool GetCursorPointValue(int &pointIndex, double &value) const;
    bool FindCurveAt(int x, int y, int tolerance, float &value, int &curveIdx) const;
    // X, Y, Width and Height place the chart on a canvas that need not be the widget's own image,
    // at the resolution DpiX and DpiY.
    void DrawChart(qv::ICanvas &ACanvas, int DpiX, int DpiY, int X, int Y, int Width, int Height,
                   int ColorMode, bool DrawBorder, bool DrawBackground);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *e) override;
    // For zoom and pan.
    void SetVisibleRange(const TQVVisibleRange &v, bool zoomed);

private:
    // Gets access to the private drawing state and helpers below.
    friend class TQVChartPainter;
    // T must support == and assignment; Redraw runs only after the field already holds the new
    // value.
    template <class T> void Store(T &field, const T &v)
    {
        if (field == v)
            return;
        field = v;
        Redraw();
    }
    void DrawChartImpl(qv::ICanvas &canvas, int dpiX, int dpiY, const TQVRect &rect, int colorMode,
                       bool drawBorder, bool drawBackground, bool paintSelf);
    bool RenderBuffer();
    // Redraw steps 1-5 into Buffer only; false when nothing was drawn.
    bool DrawIntoBuffer();

    TQVSCBorderStyle FBorderStyle = ebsSingle;
    float FBorderWidth = 0.3f;
    TColor FBorderColor = 0;
    TQVSCCoordStyle FCoordStyle;
    double FCoordYMin = 0;
    double FCoordYMax = 100;
    // FDrawCurveTo starts equal to FCurvePoints, so the default draw range spans both default
    // points.
    int FCurvePoints = 2;
    TQVCurves FCurves;
    TQVSCGuideLines FGuideLines;
    TQVStaticCurveOperationMode FCurveOperationMode = ecomView;
    int FDrawCurveFrom = 1;
    int FDrawCurveTo = 2;
    int FDrawCurveRes = 0;
    TQVStaticCurveMemo FMemo;
    TQVFont FMouseCursorValueFont{QStringLiteral("宋体"), 9, 0, 0};
    TQVFont FTitleFont{QStringLiteral("宋体"), 9, 0, 0};
    bool FFocusCurveWhenSelected = true;
    bool FAutoAdjustCoordField = false;
    QString FTitle;
    int FTitleSpace = 20;
    TQVSCTitleShow FShowTitleOn = etsShowOnTop;

    // The point range XFrom to XTo and value range YMin to YMax that the plot currently shows.
    TQVVisibleRange FVisible;
    bool FZoomed = false;
    // The widget's off-screen image, exposed read-only through Buffer(); FBufferDpiX and
    // FBufferDpiY hold its resolution, 96 by default.
    QImage FBuffer;
    int FBufferDpiX = 96;
    int FBufferDpiY = 96;
    bool FCopyOnly = false;   // the paint of Redraw itself
    TQVRect FLastCoordRect;
    // Cleared by DisableRedraw and read through RedrawEnabled().
    bool FRedrawEnabled = true;
    int FLastDrawTime = 0;
};
