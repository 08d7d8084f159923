#pragma once
// What the curve chart draws, without the widget: its properties, curves,
// guide lines and visible range, and the drawing of all of it on any canvas.
// The chart widget holds this state and redraws when it changes.
#include "controls/qv_compext_curves.h"
#include "controls/qv_compext_geometry.h"
#include "controls/qv_compext_guides.h"

#include <functional>

enum TQVSCBorderStyle { ebsNone, ebsSingle, ebsBevelIn, ebsBevelOut };
enum TQVSCTitleShow { etsHide, etsShowOnTop, etsShowOnBottom };

class TQVStaticCurve;

// The events the drawing fires; the sender is the chart widget that holds
// the state (none for a state of its own). An exception thrown by a handler
// is swallowed by the chart.
using TQVSCPaintEvent = std::function<void(TQVStaticCurve *Sender, qv::ICanvas &ACanvas, bool PaintSelf)>;
using TQVSCRequestHorGridMarkEvent = std::function<void(TQVStaticCurve *Sender, float Value, QString &MarkStr)>;
using TQVSCRequestVerGridMarkEvent = std::function<void(TQVStaticCurve *Sender, int Value, QString &MarkStr)>;
using TQVSCRequestHorGuideLineMarkEvent =
    std::function<void(TQVStaticCurve *Sender, int Idx, float Value, QString &MarkStr)>;
using TQVSCRequestVerGuideLineMarkEvent =
    std::function<void(TQVStaticCurve *Sender, int Idx, int Value, QString &MarkStr)>;

class TQVChartState {
public:
    // sender: the widget handed to the events.
    explicit TQVChartState(TQVStaticCurve *sender = nullptr);
    virtual ~TQVChartState();
    TQVChartState(const TQVChartState &) = delete;
    TQVChartState &operator=(const TQVChartState &) = delete;

    // Properties.
    TQVSCBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQVSCBorderStyle v) { Store(FBorderStyle, v); }
    float BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(float v) { Store(FBorderWidth, v); }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor v) { Store(FBorderColor, v); }
    TQVSCCoordStyle &CoordStyle() { return FCoordStyle; }
    const TQVSCCoordStyle &CoordStyle() const { return FCoordStyle; }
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
    int DrawCurveFrom() const { return FDrawCurveFrom; }
    void SetDrawCurveFrom(int a);
    int DrawCurveTo() const { return FDrawCurveTo; }
    void SetDrawCurveTo(int a);
    int DrawCurveRes() const { return FDrawCurveRes; }
    void SetDrawCurveRes(int v) { Store(FDrawCurveRes, v); }
    TQVStaticCurveMemo &Memo() { return FMemo; }
    const TQVStaticCurveMemo &Memo() const { return FMemo; }
    void SetMemo(const TQVStaticCurveMemo &v) { FMemo.Assign(v); }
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

    // How the mouse's trace marks look: the value texts beside the area,
    // the cross lines and their colour.
    bool ShowTraceValue = false;
    bool ShowCrossLine = false;
    TColor CrossLineColor = 0;

    // Around the drawing of the coordinate area; PaintSelf is true on the
    // chart's own image, false on a report or other canvas.
    TQVSCPaintEvent OnBeforePaintCoord;
    TQVSCPaintEvent OnAfterPaintCoord;
    // Texts of marks; the default text comes in, empty suppresses the mark.
    TQVSCRequestHorGridMarkEvent OnRequestHorGridMark;
    TQVSCRequestVerGridMarkEvent OnRequestVerGridMark;
    TQVSCRequestHorGuideLineMarkEvent OnRequestHorGuideLineMark;
    TQVSCRequestVerGuideLineMarkEvent OnRequestVerGuideLineMark;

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
    // Curves denser than the plot are drawn as one min/max run per pixel
    // column (the same picture); off only to compare with the plain drawing.
    bool ReduceDenseCurves = true;

    // Operations.
    void AutoAdjustCoord(bool UseDefault, float DefaultMax, float DefaultMin);
    void DrawChart(qv::ICanvas &ACanvas, int DpiX, int DpiY, int X, int Y, int Width, int Height,
                   int ColorMode, bool DrawBorder, bool DrawBackground);

protected:
    // A property that the picture shows changed; the widget redraws.
    virtual void Changed() {}
    template <class T> void Store(T &field, const T &v)
    {
        if (field == v)
            return;
        field = v;
        Changed();
    }
    // With paintSelf the canvas is the widget's own image: LastCoordRect is
    // set and the paint events fire.
    void DrawChartImpl(qv::ICanvas &canvas, int dpiX, int dpiY, const TQVRect &rect, int colorMode,
                       bool drawBorder, bool drawBackground, bool paintSelf);

    TQVSCBorderStyle FBorderStyle = ebsSingle;
    float FBorderWidth = 0.3f;
    TColor FBorderColor = 0;
    TQVSCCoordStyle FCoordStyle;
    double FCoordYMin = 0;
    double FCoordYMax = 100;
    int FCurvePoints = 2;
    TQVCurves FCurves;
    TQVSCGuideLines FGuideLines;
    int FDrawCurveFrom = 1;
    int FDrawCurveTo = 2;
    int FDrawCurveRes = 0;
    TQVStaticCurveMemo FMemo;
    TQVFont FMouseCursorValueFont{QStringLiteral("宋体"), 9, 0, 0};
    TQVFont FTitleFont{QStringLiteral("宋体"), 9, 0, 0};
    bool FAutoAdjustCoordField = false;
    QString FTitle;
    int FTitleSpace = 20;
    TQVSCTitleShow FShowTitleOn = etsShowOnTop;

    TQVVisibleRange FVisible;
    bool FZoomed = false;
    TQVRect FLastCoordRect;

private:
    friend class TQVChartPainter;
    TQVStaticCurve *FSender;
};
