#pragma once
// Small widget helpers of the editor's windows: building controls at fixed
// places, binding buttons to actions, and edits and cells that hold the
// value they were filled from.
#include <QRect>
#include <QString>

#include <optional>

#include "platform/ui/qv_actionlist.h"
#include "process/hv_projecteditor_validators.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TQVDualLabeledEdit;
namespace pe {
class TEditorGrid;
}

namespace pe::ui {

QGroupBox *Group(QWidget *parent, const char *name, const QString &caption, QRect geometry);
QRadioButton *Radio(QWidget *parent, const char *name, const QString &caption, QRect geometry);
QCheckBox *Check(QWidget *parent, const char *name, const QString &caption, QRect geometry);
// A combo box holding the comma-separated items, as a drop-down list.
QComboBox *Combo(QWidget *parent, const char *name, const QString &items, QRect geometry);
// An edit with its caption on the left and its unit (may be empty) on the right.
TQVDualLabeledEdit *Edit(QWidget *parent, const char *name, const QString &caption, const QString &unit,
                         QRect geometry);
// A push button that runs the action and follows its caption and enabled state.
QPushButton *Button(QWidget *parent, const char *name, qv::TQVAction *action, QRect geometry);
// A tool-bar button that takes no focus, so its grid keeps the focus.
QToolButton *ToolButton(QWidget *parent, const char *name, qv::TQVAction *action, QRect geometry);
pe::TEditorGrid *NewGrid(QWidget *parent, const char *name, QRect geometry);

bool IsChecked(const QAbstractButton *b);
// Sets a check state without running its change handlers.
void SetCheckedQuiet(QAbstractButton *b, bool checked);

// Edits that hold what they were filled from.
void FillEdit(QLineEdit *edit, const std::optional<THeldValue> &held);
TFieldInput EditInput(const QLineEdit *edit);

} // namespace pe::ui
