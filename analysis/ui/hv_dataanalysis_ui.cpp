/*
 * Implements a button that opens a colour dialog on click and paints its colour as an outlined
 * swatch, and an image box that paints its bitmap over the window colour. It also resets a chart
 * to equal-division grids with Y 0..100. TRedrawPause turns a chart's redrawing off and turns it
 * back on at its end only if it was on when the pause began.
 */
#include "analysis/ui/hv_dataanalysis_ui.h"

#include <QColorDialog>
#include <QPainter>

#include "controls/ui/qv_compext_chart.h"

namespace {

// Builds the Qt colour from the red, green and blue channels of the TColor.
QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

} // namespace

TColorButton::TColorButton(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setMinimumSize(48, 24);
    // The click goes through GuardedSlot, so an exception from Pick is reported instead of
    // reaching Qt.
    connect(this, &QPushButton::clicked, this, GuardedSlot([this] { Pick(); }));
}

void TColorButton::SetColor(TColor color)
{
    // Setting the same colour neither repaints nor fires OnColorChanged.
    if (color == FColor)
        return;
    FColor = color;
    update();
    if (OnColorChanged)
        OnColorChanged();
}

void TColorButton::Pick()
{
    const QColor chosen = QColorDialog::getColor(ToQColor(FColor), this);
    // A cancelled dialog returns an invalid colour, which leaves the colour unchanged.
    if (chosen.isValid())
        SetColor(RGBToColor(chosen.red(), chosen.green(), chosen.blue()));
}

void TColorButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    // The swatch is drawn inside the button face painted above it and outlined in the shadow
    // colour.
    const QRect swatch = rect().adjusted(6, 6, -7, -7);
    p.fillRect(swatch, ToQColor(FColor));
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(swatch);
}

TImageBox::TImageBox(QWidget *parent) : QWidget(parent) {}

void TImageBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!Bitmap.isNull())
        p.drawImage(QPoint(0, 0), Bitmap);
}

void SetEqualDivisionGrids(TQVStaticCurve &c, int divisions)
{
    c.SetCoordYMin(0);
    c.SetCoordYMax(100);
    c.CoordStyle().HorGridStyle().SetGridResMode(egrmEquallyDivide);
    c.CoordStyle().HorGridStyle().SetGridRes(static_cast<float>(divisions));
    c.CoordStyle().VerGridStyle().SetGridResMode(egrmEquallyDivide);
    c.CoordStyle().VerGridStyle().SetGridRes(divisions);
}

TRedrawPause::TRedrawPause(TQVStaticCurve *chart) : FChart(chart), FWasEnabled(chart->RedrawEnabled())
{
    FChart->DisableRedraw();
}

TRedrawPause::~TRedrawPause()
{
    // An inner pause finds redrawing already off and so leaves it off; only the outermost pause
    // enables it again.
    if (FWasEnabled)
        FChart->EnableRedraw();
}
