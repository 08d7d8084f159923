/*
 * Helpers that create Qt controls at fixed geometry, each optionally named through Place. FillEdit
 * stores the filled text and value as dynamic properties on the edit, under the two names below.
 * EditInput returns the current text together with those, so the caller gets both what is typed
 * and what was filled in.
 */
#include "process/ui/hv_projecteditor_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "controls/ui/qv_compext_labeledit.h"
#include "process/ui/hv_projecteditor_gridcells.h"

namespace pe::ui {

namespace {

template <class W>
W *Place(W *w, const char *name, QRect geometry)
{
    // A null or empty name leaves the object name unset.
    if (name && *name)
        w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

// Property names shared by FillEdit and EditInput; both must use the same ones.
constexpr char kHeldText[] = "heldText";
constexpr char kHeldValue[] = "heldValue";

} // namespace

QGroupBox *Group(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    return Place(new QGroupBox(caption, parent), name, geometry);
}

QRadioButton *Radio(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    return Place(new QRadioButton(caption, parent), name, geometry);
}

QCheckBox *Check(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    return Place(new QCheckBox(caption, parent), name, geometry);
}

QComboBox *Combo(QWidget *parent, const char *name, const QString &items, QRect geometry)
{
    auto *box = Place(new QComboBox(parent), name, geometry);
    // Split keeps empty parts, so an empty items string gives one empty item, and "a,,b" gives
    // three items.
    box->addItems(items.split(QLatin1Char(',')));
    return box;
}

TQVDualLabeledEdit *Edit(QWidget *parent, const char *name, const QString &caption, const QString &unit,
                         QRect geometry)
{
    auto *edit = new TQVDualLabeledEdit(parent);
    Place(edit, name, geometry);
    edit->SubLabelA()->SetCaption(caption);
    edit->SubLabelB()->SetCaption(unit);
    return edit;
}

QPushButton *Button(QWidget *parent, const char *name, qv::TQVAction *action, QRect geometry)
{
    return Place(qv::ActionButton(parent, action), name, geometry);
}

QToolButton *ToolButton(QWidget *parent, const char *name, qv::TQVAction *action, QRect geometry)
{
    auto *b = Place(new QToolButton(parent), name, geometry);
    b->setDefaultAction(action);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

pe::TEditorGrid *NewGrid(QWidget *parent, const char *name, QRect geometry)
{
    auto *grid = Place(new pe::TEditorGrid(parent), name, geometry);
    grid->SetEditable(true);
    return grid;
}

bool IsChecked(const QAbstractButton *b)
{
    // A null button counts as unchecked.
    return b && b->isChecked();
}

void SetCheckedQuiet(QAbstractButton *b, bool checked)
{
    // The blocker restores the earlier blocked state when it goes out of scope.
    const QSignalBlocker block(b);
    b->setChecked(checked);
}

void FillEdit(QLineEdit *edit, const std::optional<THeldValue> &held)
{
    const QSignalBlocker block(edit);
    edit->setText(held ? held->text : QString());
    // For nullopt an invalid variant removes both properties, so EditInput then reports no held
    // value.
    edit->setProperty(kHeldText, held ? QVariant(held->text) : QVariant());
    edit->setProperty(kHeldValue, held ? QVariant(held->value) : QVariant());
}

TFieldInput EditInput(const QLineEdit *edit)
{
    TFieldInput in{edit->text(), std::nullopt};
    const QVariant text = edit->property(kHeldText);
    // The held value exists only when the text property is set; its value is read as a float.
    if (text.isValid())
        in.held = THeldValue{text.toString(), edit->property(kHeldValue).toFloat()};
    return in;
}

} // namespace pe::ui
