/*
 * Small Qt helpers the analysis window builds on. They include a guard that runs a callable and
 * reports any exception on stderr instead of letting it escape, a push button that shows and edits
 * a colour, and a widget that paints one image at its top left. Radio groups are kept as a group
 * box with a button group and a vertical layout inside it, and a scope object stops a chart
 * redrawing until the scope ends. The radio helpers find the button group as a child of the box,
 * so every group they work on must come from NewRadioGroup.
 */
#include "analysis/hv_dataanalysis_ui.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "controls/qv_compext_chart.h"

#include <cstdio>
#include <exception>

namespace {

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

QButtonGroup *ButtonsOf(const QGroupBox *group) { return group->findChild<QButtonGroup *>(); }

} // namespace

// Every exception is caught here, so nothing thrown by f reaches the code that called RunGuarded.
// The only trace left is one line on stderr.
void RunGuarded(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "analysis: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "analysis: unknown exception\n");
    }
}

TColorButton::TColorButton(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setMinimumSize(48, 24);
    connect(this, &QPushButton::clicked, this, Guarded([this] { Pick(); }));
}

void TColorButton::SetColor(TColor color)
{
    // Setting the colour the button already has does nothing. OnColorChanged therefore fires only
    // on a real change.
    if (color == FColor)
        return;
    FColor = color;
    update();
    if (OnColorChanged)
        OnColorChanged();
}

void TColorButton::Pick()
{
    // A cancelled dialog returns an invalid colour, which leaves the colour as it was.
    const QColor chosen = QColorDialog::getColor(ToQColor(FColor), this);
    if (chosen.isValid())
        SetColor(RGBToColor(chosen.red(), chosen.green(), chosen.blue()));
}

void TColorButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    // The swatch sits 6 pixels inside the left and top edges and 7 inside the right and bottom. On
    // the 48 x 24 minimum size that is a 35 x 11 area.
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

QGroupBox *NewRadioGroup(QWidget *parent, const QString &caption)
{
    auto *group = new QGroupBox(caption, parent);
    // The button group and the layout are children of the box. ButtonsOf and SetRadioItems find
    // them through the box alone.
    new QButtonGroup(group);
    new QVBoxLayout(group);
    return group;
}

void SetRadioItems(QGroupBox *group, const QStringList &items)
{
    QButtonGroup *buttons = ButtonsOf(group);
    // Old buttons are removed and deleted before the new ones are added. The ids therefore restart
    // at 0 and equal the item indexes.
    for (QAbstractButton *b : buttons->buttons()) {
        buttons->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], group);
        buttons->addButton(b, i);
        group->layout()->addWidget(b);
    }
}

// Returns -1 when no button is checked.
int RadioItemIndex(const QGroupBox *group) { return ButtonsOf(group)->checkedId(); }

void SetRadioItemIndex(QGroupBox *group, int index)
{
    QButtonGroup *buttons = ButtonsOf(group);
    if (QAbstractButton *b = buttons->button(index)) {
        b->setChecked(true);
        return;
    }
    // An index with no button clears the choice. An exclusive group will not uncheck its checked
    // button, so exclusivity is lifted just for the uncheck.
    if (QAbstractButton *checked = buttons->checkedButton()) {
        buttons->setExclusive(false);
        checked->setChecked(false);
        buttons->setExclusive(true);
    }
}

void OnRadioClick(QGroupBox *group, std::function<void()> f)
{
    QObject::connect(ButtonsOf(group), &QButtonGroup::idClicked, group, Guarded(f));
}

// Remembers whether redraw was on. Nested pauses therefore leave redraw off until the outermost
// one ends.
TRedrawPause::TRedrawPause(TQVStaticCurve *chart) : FChart(chart), FWasEnabled(chart->RedrawEnabled())
{
    FChart->DisableRedraw();
}

TRedrawPause::~TRedrawPause()
{
    if (FWasEnabled)
        FChart->EnableRedraw();
}
