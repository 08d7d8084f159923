/*
 * Builds a radio group as a group box that owns one QButtonGroup and a vertical layout. Each
 * function finds that button group again among the box's children and does nothing, or gives -1,
 * when there is none. Button ids are item indexes, so the checked id is the picked item.
 */
#include "platform/ui/qv_radiogroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/qv_guarded.h"

namespace qv {
namespace {

QButtonGroup *ButtonsOf(const QGroupBox *group) { return group->findChild<QButtonGroup *>(); }

} // namespace

QGroupBox *RadioGroup(QWidget *parent, const QString &caption, const QStringList &items)
{
    auto *group = new QGroupBox(caption, parent);
    new QButtonGroup(group);
    new QVBoxLayout(group);
    SetRadioItems(group, items);
    return group;
}

void SetRadioItems(QGroupBox *group, const QStringList &items)
{
    QButtonGroup *buttons = ButtonsOf(group);
    if (!buttons)
        return;
    // Old buttons are deleted, not just removed, and new ones start unchecked, so new items leave
    // none checked.
    for (QAbstractButton *b : buttons->buttons()) {
        buttons->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], group);
        buttons->addButton(radio, i);
        group->layout()->addWidget(radio);
    }
}

int RadioIndex(const QGroupBox *group)
{
    const QButtonGroup *buttons = ButtonsOf(group);
    return buttons ? buttons->checkedId() : -1;
}

void SetRadioIndex(QGroupBox *group, int index)
{
    QButtonGroup *buttons = ButtonsOf(group);
    if (!buttons)
        return;
    if (QAbstractButton *b = buttons->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted for that
    // one step.
    if (QAbstractButton *checked = buttons->checkedButton()) {
        buttons->setExclusive(false);
        checked->setChecked(false);
        buttons->setExclusive(true);
    }
}

void OnRadioClick(QGroupBox *group, std::function<void()> f)
{
    if (QButtonGroup *buttons = ButtonsOf(group))
        QObject::connect(buttons, &QButtonGroup::idClicked, group, [f](int) { Guarded("radio group", f); });
}

} // namespace qv
