/*
 * Implements the chart widget's drawing side. The constructor sizes an off-screen RGB image to the
 * primary screen and gives it the screen's DPI. Redraw, when enabled, renders the whole chart into
 * that image through a QPainter canvas, times the render, drops the mouse overlay and repaints a
 * copy. Coordinate conversions pass the current visible range and the last coordinate rectangle to
 * free functions. FindCurveAt uses these conversions to hit-test the curves from the last one
 * down.
 */
#include "controls/ui/qv_compext_chart.h"
#include "controls/qv_compext_painter.h"

#include "platform/qv_canvas_qpainter.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <cstdlib>

namespace {

int DpiOrDefault(double dpi)
{
    // Rounds the screen's logical DPI; a result of zero or less falls back to 96.
    int v = static_cast<int>(std::lround(dpi));
    return v > 0 ? v : 96;
}

} // namespace

TQVStaticCurve::TQVStaticCurve(QWidget *parent) : QWidget(parent), TQVChartState(this)
{
    FCurves.OnSelectChange = [this](TQVPersistent *) { QVSafeCall(OnCurveSelectChange, this); };

    QSize screenSize(1024, 768);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // expandedTo keeps each side at least 1, so the buffer starts as a non-null image.
        screenSize = screen->size().expandedTo(QSize(1, 1));
        FBufferDpiX = DpiOrDefault(screen->logicalDotsPerInchX());
        FBufferDpiY = DpiOrDefault(screen->logicalDotsPerInchY());
    }
    FBuffer = QImage(screenSize, QImage::Format_RGB32);
    FBuffer.fill(Qt::white);
    // Converts DPI to dots per metre: 96 / 0.0254 rounds to 3780.
    FBuffer.setDotsPerMeterX(static_cast<int>(std::lround(FBufferDpiX / 0.0254)));
    FBuffer.setDotsPerMeterY(static_cast<int>(std::lround(FBufferDpiY / 0.0254)));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);   // the trace follows the mouse without a button held
    resize(500, 300);
}

TQVStaticCurve::~TQVStaticCurve()
{
    // Hooks point at this object; silence them before the members go.
    FCurves.OnSelectChange = nullptr;
    FRedrawEnabled = false;
}

void TQVStaticCurve::SetCurveOperationMode(TQVStaticCurveOperationMode m)
{
    if (m == FCurveOperationMode)
        return;
    FCurveOperationMode = m;
    unsetCursor();
    // The cursor is reset first so that view and zoom modes end with the default cursor.
    FCurves.SetSelectedIndex(-1);
    if (m == ecomPan)
        setCursor(Qt::SizeAllCursor);
    else if (m == ecomCurveOper || m == ecomGuideLineOper)
        setCursor(Qt::CrossCursor);
    Redraw();
}

void TQVStaticCurve::EnableRedraw()
{
    FRedrawEnabled = true;
    Redraw();
}

void TQVStaticCurve::RestoreView()
{
    // Shows every point from index 0 to FCurvePoints - 1 over the full Y bounds.
    FVisible = {0, FCurvePoints - 1, static_cast<float>(FCoordYMin), static_cast<float>(FCoordYMax)};
    FZoomed = false;
    QVSafeCall(OnRestoreView, this);
    Redraw();
}

void TQVStaticCurve::SetVisibleRange(const TQVVisibleRange &v, bool zoomed)
{
    FVisible = v;
    FZoomed = zoomed;
    Redraw();
}

bool TQVStaticCurve::RenderBuffer()
{
    // The buffer only grows: a widget larger than the image gets a bigger one covering both sizes.
    // The old picture is not copied; the new image starts white and is drawn afresh below.
    if (FBuffer.width() < width() || FBuffer.height() < height()) {
        QImage grown(FBuffer.size().expandedTo(size()), QImage::Format_RGB32);
        grown.fill(Qt::white);
        grown.setDotsPerMeterX(FBuffer.dotsPerMeterX());
        grown.setDotsPerMeterY(FBuffer.dotsPerMeterY());
        FBuffer = std::move(grown);
    }
    if (FBuffer.width() <= 0 || FBuffer.height() <= 0)
        return false;
    // Marks the composed screen image stale, so it must be rebuilt from the new buffer.
    FScreenValid = false;
    QPainter painter(&FBuffer);
    qv::TQPainterCanvas canvas(painter, FBufferDpiX, FBufferDpiY);
    // The drawing's own changes (the axis bounds it adjusts) show in this
    // picture; they ask for no redraw.
    const bool wasEnabled = FRedrawEnabled;
    FRedrawEnabled = false;
    DrawChartImpl(canvas, FBufferDpiX, FBufferDpiY, {0, 0, width(), height()}, 0, true, true, true);
    FRedrawEnabled = wasEnabled;
    return true;
}

bool TQVStaticCurve::DrawIntoBuffer()
{
    // Nothing draws while redraws are disabled; EnableRedraw calls Redraw to catch up.
    if (!FRedrawEnabled || FBuffer.isNull())
        return false;
    QElapsedTimer clock;
    clock.start();
    bool drawn = RenderBuffer();
    // LastDrawTime holds the milliseconds of the last render attempt.
    FLastDrawTime = static_cast<int>(clock.elapsed());
    return drawn;
}

void TQVStaticCurve::Redraw()
{
    // When nothing was drawn, the old picture and its overlay stay on screen.
    if (!DrawIntoBuffer())
        return;
    // The mouse's marks belong to the picture before this one.
    FOverlay = {};
    FOverlayRects.clear();
    RepaintCopy();
}

bool TQVStaticCurve::event(QEvent *e)
{
    bool done = QWidget::event(e);
    if (e->type() == QEvent::WindowTitleChange)
        Redraw();
    return done;
}

bool TQVStaticCurve::PointIndexToPixelX(int index, const TQVRect &r, int &x) const
{
    return ::PointIndexToPixelX(FVisible, index, r, x);
}

bool TQVStaticCurve::ValueToPixelY(const TQVRect &r, float value, int &y) const
{
    return ::ValueToPixelY(FVisible, r, value, y);
}

bool TQVStaticCurve::PixelXToPointIndex(int x, const TQVRect &r, int &index) const
{
    return ::PixelXToPointIndex(FVisible, x, r, index);
}

bool TQVStaticCurve::PixelYToValue(int y, const TQVRect &r, double &value) const
{
    return ::PixelYToValue(FVisible, y, r, value);
}

bool TQVStaticCurve::GetCursorPointValue(int &pointIndex, double &value) const
{
    // FEventPos is set only during a mouse event. Otherwise the live cursor position is mapped
    // into widget coordinates.
    QPoint p = FEventPos ? *FEventPos : mapFromGlobal(QCursor::pos());
    bool okX = PixelXToPointIndex(p.x(), FLastCoordRect, pointIndex);
    bool okY = PixelYToValue(p.y(), FLastCoordRect, value);
    return okX && okY;
}

bool TQVStaticCurve::FindCurveAt(int x, int y, int tolerance, float &value, int &curveIdx) const
{
    int index = 0;
    double v = 0;
    // Fails when there are no curves, or when either pixel coordinate does not convert through the
    // last coordinate rectangle.
    if (FCurves.Count() == 0 || !PixelXToPointIndex(x, FLastCoordRect, index) ||
        !PixelYToValue(y, FLastCoordRect, v))
        return false;
    // Searches from the last curve down, so where curves overlap the later one in the list wins. A
    // selectable curve is hit when its value at the point maps within tolerance pixels of y. For
    // example, tolerance 3 with y 100 accepts py from 97 to 103.
    for (int i = FCurves.Count() - 1; i >= 0; --i) {
        const TQVCurve *c = FCurves.Items(i);
        int py = 0;
        double cv = c->Values(index);
        if (c->Selectable && ::ValueToPixelY(FVisible, FLastCoordRect, cv, py) &&
            std::abs(py - y) <= tolerance) {
            value = static_cast<float>(cv);
            curveIdx = i;
            return true;
        }
    }
    return false;
}

void SetChartFontName(TQVStaticCurve &chart, const QString &name)
{
    TQVSCCoordStyle &coord = chart.CoordStyle();
    for (TQVFont *f : {&chart.TitleFont(), &chart.MouseCursorValueFont(), &coord.XAxisStyle().AxisMarkFont(),
                       &coord.YAxisStyle().AxisMarkFont(), &coord.HorGridStyle().GridMarkFont(),
                       &coord.VerGridStyle().GridMarkFont(), &chart.GuideLines().HorGuideLineMarkFont(),
                       &chart.GuideLines().VerGuideLineMarkFont(), &chart.Memo().Font()})
        f->SetName(name);
}
