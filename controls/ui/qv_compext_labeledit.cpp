/*
 * Implements an edit with two caption labels that live in the edit's parent rather than in the
 * edit. Each label is placed above, below, left or right of the edit at its own spacing. The edit
 * creates the labels once, deletes them itself, and re-places them on its own move, resize, parent
 * and layout-direction events. A label re-places both labels when its caption or font changes, and
 * the labels copy the edit's visibility and enabled state.
 */
#include "controls/ui/qv_compext_labeledit.h"

#include <QEvent>

TQVBoundLabel::TQVBoundLabel(TQVCustomDualLabeledEdit *owner)
    : QLabel(owner->parentWidget()), FOwner(owner)
{
    // A new label starts with the edit's object name as its caption, which SetName later keeps in
    // step.
    setText(owner->objectName());
}

void TQVBoundLabel::SetCaption(const QString &v)
{
    setText(v);
    // Re-places both labels because the new text changes this label's size hint, and a label on
    // the left or above is positioned by its size.
    if (FOwner)
        FOwner->PositionSubLabelA(), FOwner->PositionSubLabelB();
}

void TQVBoundLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A new font changes the label's size, and so where it must stand.
    if (event->type() == QEvent::FontChange && FOwner)
        FOwner->PositionSubLabelA(), FOwner->PositionSubLabelB();
}

TQVCustomDualLabeledEdit::TQVCustomDualLabeledEdit(QWidget *parent) : QLineEdit(parent)
{
    CreateSubLabels();
    PositionSubLabelA();
    PositionSubLabelB();
}

TQVCustomDualLabeledEdit::~TQVCustomDualLabeledEdit()
{
    // The labels belong to the edit though they stand in its parent.
    delete FSubLabelA.data();
    delete FSubLabelB.data();
}

void TQVCustomDualLabeledEdit::CreateSubLabels()
{
    auto create = [this](QPointer<TQVBoundLabel> &label, const char *name) {
        // An existing label is kept, so a second call creates nothing.
        if (label)
            return;
        label = new TQVBoundLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        // setBuddy makes the label's mnemonic move focus to the edit.
        label->setBuddy(this);
    };
    create(FSubLabelA, "SubLabelA");
    create(FSubLabelB, "SubLabelB");
}

void TQVCustomDualLabeledEdit::SetSubLabelAPosition(TLabelPosition v)
{
    if (v == FSubLabelAPosition)
        return;
    FSubLabelAPosition = v;
    PositionSubLabelA();
}

void TQVCustomDualLabeledEdit::SetSubLabelASpacing(int v)
{
    if (v == FSubLabelASpacing)
        return;
    FSubLabelASpacing = v;
    PositionSubLabelA();
}

void TQVCustomDualLabeledEdit::SetSubLabelBPosition(TLabelPosition v)
{
    if (v == FSubLabelBPosition)
        return;
    FSubLabelBPosition = v;
    PositionSubLabelB();
}

void TQVCustomDualLabeledEdit::SetSubLabelBSpacing(int v)
{
    if (v == FSubLabelBSpacing)
        return;
    FSubLabelBSpacing = v;
    PositionSubLabelB();
}

void TQVCustomDualLabeledEdit::SetName(const QString &name)
{
    const QString old = objectName();
    // Only a caption still equal to the old name follows the rename; a caption set to other text
    // stays.
    for (TQVBoundLabel *label : {FSubLabelA.data(), FSubLabelB.data()})
        if (label && label->text() == old)
            label->SetCaption(name);
    setObjectName(name);
}

void TQVCustomDualLabeledEdit::PositionSubLabelA()
{
    Position(FSubLabelA, FSubLabelAPosition, FSubLabelASpacing);
}

void TQVCustomDualLabeledEdit::PositionSubLabelB()
{
    Position(FSubLabelB, FSubLabelBPosition, FSubLabelBSpacing);
}

bool TQVCustomDualLabeledEdit::ShownToParent() const
{
    // isHidden reflects only the edit's own hide flag, so an edit that is not hidden counts as
    // shown even inside a hidden parent.
    if (!isHidden())
        return true;
    // A child not yet shown while its parent is hidden shows with the parent.
    return !testAttribute(Qt::WA_WState_ExplicitShowHide) && !(parentWidget() && parentWidget()->isVisible());
}

void TQVCustomDualLabeledEdit::Position(TQVBoundLabel *label, TLabelPosition position, int spacing)
{
    if (!label)
        return;
    // Moves the label to the edit's current parent, so both share the coordinate space that
    // geometry() uses.
    if (label->parentWidget() != parentWidget())
        label->setParent(parentWidget());
    // Without a parent the label would become a window of its own.
    label->setVisible(parentWidget() && ShownToParent());
    // Positions come from the edit's geometry in parent coordinates. For left and right the label
    // is centred vertically: an edit at y 40 with height 21 and a label 15 high gives y 40 + (21 -
    // 15) / 2 = 43.
    const QSize s = label->sizeHint().expandedTo(QSize(0, 0));
    const QRect e = geometry();
    QPoint at;
    switch (position) {
    case lpAbove: at = {e.x(), e.y() - spacing - s.height()}; break;
    case lpBelow: at = {e.x(), e.y() + e.height() + spacing}; break;
    case lpLeft: at = {e.x() - spacing - s.width(), e.y() + (e.height() - s.height()) / 2}; break;
    case lpRight: at = {e.x() + e.width() + spacing, e.y() + (e.height() - s.height()) / 2}; break;
    }
    label->setGeometry(QRect(at, s));
}

void TQVCustomDualLabeledEdit::FollowVisibility()
{
    for (TQVBoundLabel *label : {FSubLabelA.data(), FSubLabelB.data()})
        if (label)
            label->setVisible(parentWidget() && ShownToParent());
}

void TQVCustomDualLabeledEdit::FollowEnabled()
{
    for (TQVBoundLabel *label : {FSubLabelA.data(), FSubLabelB.data()})
        if (label)
            label->setEnabled(!testAttribute(Qt::WA_ForceDisabled));
}

bool TQVCustomDualLabeledEdit::event(QEvent *event)
{
    // The base class handles the event first, so the edit's geometry and state are current when
    // the labels are placed.
    bool done = QLineEdit::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        PositionSubLabelA();
        PositionSubLabelB();
        if (event->type() == QEvent::ParentChange)
            FollowEnabled();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        FollowVisibility();
        break;
    case QEvent::EnabledChange:
        FollowEnabled();
        break;
    case QEvent::LayoutDirectionChange:
        for (TQVBoundLabel *label : {FSubLabelA.data(), FSubLabelB.data()})
            if (label) {
                label->setLayoutDirection(layoutDirection());
                label->update();
            }
        PositionSubLabelA();
        PositionSubLabelB();
        break;
    default:
        break;
    }
    return done;
}
