#pragma once
// A radio group: a captioned group box of exclusive radio buttons, one per
// item, the item's index being its button's id.
#include <QString>
#include <QStringList>

#include <functional>

class QGroupBox;
class QWidget;

namespace qv {

QGroupBox *RadioGroup(QWidget *parent, const QString &caption, const QStringList &items);
// Replaces the buttons by the items' (none checked).
void SetRadioItems(QGroupBox *group, const QStringList &items);
// The checked item (-1 none); setting -1 or an index out of range clears it.
int RadioIndex(const QGroupBox *group);
void SetRadioIndex(QGroupBox *group, int index);
// Runs f after the user picked an item (with the mouse or the keys); what f
// throws stays in the handler.
void OnRadioClick(QGroupBox *group, std::function<void()> f);

} // namespace qv
