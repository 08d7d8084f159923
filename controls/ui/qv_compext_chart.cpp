#include "controls/ui/qv_compext_chart.h"
#include "controls/ui/qv_compext_painter.h"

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
    int v = static_cast<int>(std::lround(dpi));
    return v > 0 ? v : 96;
}

} // namespace

TQVStaticCurve::TQVStaticCurve(QWidget *parent) : QWidget(parent), FCurves([this] { return FCurvePoints; })
{
    FCurves.OnSelectChange = [this](TQVPersistent *) { QVSafeCall(OnCurveSelectChange, this); };
    FCoordStyle.OnChange = [this](TQVPersistent *) { Redraw(); };
    FGuideLines.OnChange = [this](TQVPersistent *) { Redraw(); };
    FMemo.OnChange = [this](TQVPersistent *) { Redraw(); };
    FTitleFont.OnChange = [this](TQVPersistent *) { Redraw(); };
    FMouseCursorValueFont.OnChange = [this](TQVPersistent *) { Redraw(); };
    FVisible = {0, FCurvePoints - 1, static_cast<float>(FCoordYMin), static_cast<float>(FCoordYMax)};

    QSize screenSize(1024, 768);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        screenSize = screen->size().expandedTo(QSize(1, 1));
        FBufferDpiX = DpiOrDefault(screen->logicalDotsPerInchX());
        FBufferDpiY = DpiOrDefault(screen->logicalDotsPerInchY());
    }
    FBuffer = QImage(screenSize, QImage::Format_RGB32);
    FBuffer.fill(Qt::white);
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
    FCoordStyle.OnChange = nullptr;
    FGuideLines.OnChange = nullptr;
    FMemo.OnChange = nullptr;
    FTitleFont.OnChange = nullptr;
    FMouseCursorValueFont.OnChange = nullptr;
    FRedrawEnabled = false;
}

void TQVStaticCurve::SetCoordYMin(double v)
{
    if (v == FCoordYMin)
        return;
    FCoordYMin = v;
    FVisible.YMin = static_cast<float>(v);
    FVisible.YMax = static_cast<float>(FCoordYMax);
    Redraw();
}

void TQVStaticCurve::SetCoordYMax(double v)
{
    if (v == FCoordYMax)
        return;
    FCoordYMax = v;
    FVisible.YMin = static_cast<float>(FCoordYMin);
    FVisible.YMax = static_cast<float>(v);
    Redraw();
}

void TQVStaticCurve::SetCurvePoints(int n)
{
    if (n <= 0 || n == FCurvePoints)
        return;
    FCurvePoints = n;
    FDrawCurveFrom = 1;
    FDrawCurveTo = n;
    FVisible.XFrom = 0;
    FVisible.XTo = n - 1;
    for (int i = 0; i < FCurves.Count(); ++i)
        FCurves.Items(i)->SetPointCount(n);
    Redraw();
}

void TQVStaticCurve::SetCurveOperationMode(TQVStaticCurveOperationMode m)
{
    if (m == FCurveOperationMode)
        return;
    FCurveOperationMode = m;
    unsetCursor();
    FCurves.SetSelectedIndex(-1);
    if (m == ecomPan)
        setCursor(Qt::SizeAllCursor);
    else if (m == ecomCurveOper || m == ecomGuideLineOper)
        setCursor(Qt::CrossCursor);
    Redraw();
}

void TQVStaticCurve::SetDrawCurveFrom(int a)
{
    if (a == FDrawCurveFrom || a <= 0 || a > FCurvePoints)
        return;
    FDrawCurveFrom = a;
    for (int i = 0; i < FCurves.Count(); ++i)
        if (FCurves.Items(i)->DrawFromFollowsChart())
            FCurves.Items(i)->SetDrawFrom(a);
    Redraw();
}

void TQVStaticCurve::SetDrawCurveTo(int a)
{
    if (a == FDrawCurveTo || a <= 0 || a > FCurvePoints)
        return;
    FDrawCurveTo = a;
    for (int i = 0; i < FCurves.Count(); ++i)
        if (FCurves.Items(i)->DrawToFollowsChart())
            FCurves.Items(i)->SetDrawTo(a);
    Redraw();
}

void TQVStaticCurve::SetTitleSpace(int v)
{
    if (v < 0)
        return;
    Store(FTitleSpace, v);
}

void TQVStaticCurve::EnableRedraw()
{
    FRedrawEnabled = true;
    Redraw();
}

void TQVStaticCurve::RestoreView()
{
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
    if (FBuffer.width() < width() || FBuffer.height() < height()) {
        QImage grown(FBuffer.size().expandedTo(size()), QImage::Format_RGB32);
        grown.fill(Qt::white);
        grown.setDotsPerMeterX(FBuffer.dotsPerMeterX());
        grown.setDotsPerMeterY(FBuffer.dotsPerMeterY());
        FBuffer = std::move(grown);
    }
    if (FBuffer.width() <= 0 || FBuffer.height() <= 0)
        return false;
    FScreenValid = false;
    QPainter painter(&FBuffer);
    qv::TQPainterCanvas canvas(painter, FBufferDpiX, FBufferDpiY);
    DrawChartImpl(canvas, FBufferDpiX, FBufferDpiY, {0, 0, width(), height()}, 0, true, true, true);
    return true;
}

bool TQVStaticCurve::DrawIntoBuffer()
{
    if (!FRedrawEnabled || FBuffer.isNull())
        return false;
    QElapsedTimer clock;
    clock.start();
    bool drawn = RenderBuffer();
    FLastDrawTime = static_cast<int>(clock.elapsed());
    return drawn;
}

void TQVStaticCurve::Redraw()
{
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

void TQVStaticCurve::AutoAdjustCoord(bool UseDefault, float DefaultMax, float DefaultMin)
{
    bool found = false;
    float hi = 0, lo = 0;
    auto take = [&](double maxV, double minV) {
        float h = static_cast<float>(maxV), l = static_cast<float>(minV);
        if (!std::isfinite(h) || !std::isfinite(l))
            return;
        hi = found ? std::max(hi, h) : h;
        lo = found ? std::min(lo, l) : l;
        found = true;
    };
    if (FCurvePoints > 0)
        for (int i = 0; i < FCurves.Count(); ++i) {
            const TQVCurve *c = FCurves.Items(i);
            if (c->LineStyle().Visible())
                take(c->MaxValue(), c->MinValue());
        }
    for (int i = 0; i < FGuideLines.HorGuideLineCount(); ++i) {
        const TQVSCHorGuideLine *g = FGuideLines.HorGuideLines(i);
        if (g->LineStyle().Visible())
            take(g->Value, g->Value);
    }
    double cmax = 0, cmin = 0;
    if (found && AutoAdjustBounds(hi, lo, cmax, cmin)) {
        SetCoordYMax(cmax);
        SetCoordYMin(cmin);
    } else if (UseDefault) {
        SetCoordYMax(DefaultMax);
        SetCoordYMin(DefaultMin);
    }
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
    QPoint p = FEventPos ? *FEventPos : mapFromGlobal(QCursor::pos());
    bool okX = PixelXToPointIndex(p.x(), FLastCoordRect, pointIndex);
    bool okY = PixelYToValue(p.y(), FLastCoordRect, value);
    return okX && okY;
}

bool TQVStaticCurve::FindCurveAt(int x, int y, int tolerance, float &value, int &curveIdx) const
{
    int index = 0;
    double v = 0;
    if (FCurves.Count() == 0 || !PixelXToPointIndex(x, FLastCoordRect, index) ||
        !PixelYToValue(y, FLastCoordRect, v))
        return false;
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

void TQVStaticCurve::DrawChart(qv::ICanvas &ACanvas, int DpiX, int DpiY, int X, int Y, int Width,
                               int Height, int ColorMode, bool DrawBorder, bool DrawBackground)
{
    DrawChartImpl(ACanvas, DpiX, DpiY, {X, Y, X + Width, Y + Height}, ColorMode, DrawBorder,
                  DrawBackground, false);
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
