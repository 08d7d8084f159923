/*
 * Runs the name-list manager. The opener sets Names, and each show that the program requests loads
 * them into the list. The user can remove the one selected name or clear them all. Save copies the
 * list back into Names in display order and sets Accepted, while Cancel leaves Names untouched.
 */
#include "analysis/ui/hv_namelistman.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "analysis/ui/hv_namelistman_res.h"
#include "frame/hv_common_units.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_guarded.h"
#include "process/ui/hv_projecteditor_ui.h"

using namespace hv_namelistman_res;
namespace ui = pe::ui;

TfHVNameListMan::TfHVNameListMan(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setFont(QFont(UiFontName()));
    setFixedSize(324, 256);
    alNameList = new qv::TQVActionList(this);
    // Remove is enabled only when exactly one name is selected. The selection-changed connection
    // below keeps that state current.
    acRemove = alNameList->Add(
        acremove, [this] { delete lbNameList->selectedItems().value(0); },
        [this] { return lbNameList && lbNameList->selectedItems().size() == 1; });
    // Empties only the list widget; Names changes only on Save.
    acClear = alNameList->Add(acclear, [this] { lbNameList->clear(); });
    acSave = alNameList->Add(acsave, [this] {
        Names.clear();
        for (int i = 0; i < lbNameList->count(); ++i)
            Names << lbNameList->item(i)->text();
        Accepted = true;
        accept();
    });
    acCancel = alNameList->Add(accancel, [this] { reject(); });

    lbNameList = new QListWidget(this);
    lbNameList->setObjectName(QStringLiteral("lbNameList"));
    lbNameList->setGeometry(12, 12, 206, 232);
    bRemove = ui::Button(this, "bRemove", acRemove, {228, 12, 84, 26});
    bClear = ui::Button(this, "bClear", acClear, {228, 44, 84, 26});
    Image1 = new QLabel(this);
    Image1->setGeometry(246, 96, 48, 48);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    bSave = ui::Button(this, "bSave", acSave, {228, 186, 84, 26});
    bCancel = ui::Button(this, "bCancel", acCancel, {228, 218, 84, 26});
    connect(lbNameList, &QListWidget::itemSelectionChanged, this, [this] { alNameList->UpdateAll(); });
}

void TfHVNameListMan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        qv::Guarded("name lists", [this] { FormShow(); });
}

void TfHVNameListMan::FormShow()
{
    // Refilled on every show that the program requests, so edits made in a cancelled run never
    // carry over to the next one.
    lbNameList->clear();
    lbNameList->addItems(Names);
    alNameList->UpdateAll();
}
