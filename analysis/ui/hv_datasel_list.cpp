// The browser's list: the folder, the refresh, filtering, sorting, the
// selection and deleting.
#include "analysis/ui/hv_datasel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>

#include "analysis/hv_datasel_res.h"
#include "frame/hv_common_settings.h"
#include "frame/qvu_common.h"
#include "platform/qv_msgsink.h"
#include "platform/ui/qv_actionlist.h"

using namespace hv_datasel_res;

namespace {

// Each row keeps its file's full path under this role on column 0. Selection, re-selection after
// sorting and deleting all read the path back from here, never from the row's texts.
constexpr int kPathRole = Qt::UserRole;

// Snapshots a combo's item texts and current index into a TFilterCombo, the form that the filter
// logic and the refresh work on.
TFilterCombo ComboState(const QComboBox *box)
{
    TFilterCombo c;
    for (int i = 0; i < box->count(); ++i)
        c.Items << box->itemText(i);
    c.Index = box->currentIndex();
    return c;
}

// Rebuilds the combo from a state. The items are cleared and added before the index is set, so the
// index refers to the new list.
void SetComboState(QComboBox *box, const TFilterCombo &c)
{
    box->clear();
    box->addItems(c.Items);
    box->setCurrentIndex(c.Index);
}

} // namespace

// Puts each of the three filter combos back to what ResetFilterCombo gives, dropping values listed
// by an earlier refresh.
void TfHVDataSel::ResetFilterCombos()
{
    for (QComboBox *c : {cmbProjectSel, cmbLineSel, cmbOvenSel})
        SetComboState(c, ResetFilterCombo());
}

void TfHVDataSel::SetDataPath(const QString &Path)
{
    // An empty path or one that is not an existing folder is ignored, so CurrentPath keeps the
    // last good folder.
    if (Path.isEmpty() || !QFileInfo(Path).isDir())
        return;
    CurrentPath = NormalizeFolderSetting(QDir::cleanPath(Path));
    // The settings are written only when the folder really changed, so setting the same folder
    // again saves nothing.
    if (CurrentPath != SysCfg.LASTHISDATAPATH) {
        SysCfg.LASTHISDATAPATH = CurrentPath;
        SaveSysCfg();
    }
    QString shown;
    // The width is at least 80 pixels, so the path is compacted to a usable width even before the
    // label is laid out. The full path stays available as the tooltip.
    CompactPathToWidth(CurrentPath, lCurrentPath->fontMetrics(), std::max(80, lCurrentPath->width()), shown);
    lCurrentPath->setText(shown);
    lCurrentPath->setToolTip(CurrentPath);
    acRefresh->Execute();
    ClearPreview();
}

// Rereads the folder into Files and rebuilds the project, line and oven combos from the values
// found. RestoreFilterSelection is given each combo's previous index and text, which are read
// before SetComboState clears them. Filtering then runs again.
void TfHVDataSel::acRefreshExecute()
{
    Files.clear();
    QComboBox *const combos[] = {cmbProjectSel, cmbLineSel, cmbOvenSel};
    TFilterCombo states[3];
    int oldIndex[3];
    QString oldText[3];
    for (int i = 0; i < 3; ++i) {
        oldIndex[i] = combos[i]->currentIndex();
        oldText[i] = combos[i]->currentText();
        states[i] = ResetFilterCombo();
    }
    // A folder that no longer exists leaves Files empty, so the list and the combos empty out
    // instead of showing rows from an earlier read.
    if (QFileInfo(CurrentPath).isDir())
        Files = ListDataFiles(CurrentPath);
    for (const TItemData &f : Files) {
        AddFilterValue(states[0], f.DevData.ProjectName);
        AddFilterValue(states[1], f.DevData.Line);
        AddFilterValue(states[2], f.DevData.Oven);
    }
    for (int i = 0; i < 3; ++i) {
        RestoreFilterSelection(states[i], oldIndex[i], oldText[i]);
        SetComboState(combos[i], states[i]);
    }
    // Filtering runs after every refresh, so ShownRows never indexes into the Files of an earlier
    // read.
    acFilter->Execute();
}

// Works only on Files as last read: builds a TDataFilter from the combos and, when ticked, from
// the date range, then turns it into ShownRows.
void TfHVDataSel::acFilterExecute()
{
    TDataFilter f;
    f.Project = ComboState(cmbProjectSel);
    f.Line = ComboState(cmbLineSel);
    f.Oven = ComboState(cmbOvenSel);
    f.ByDate = cbFilterByDate->isChecked();
    if (f.ByDate) {
        const QDate from = dtpDateFrom->date(), to = dtpDateTo->date();
        // A reversed range is refused with an error, and the focus goes to the end date. ShownRows
        // and the list keep their previous content. Equal dates pass.
        if (to < from) {
            ShowErrorMsg(err_invaliddaterange);
            dtpDateTo->setFocus();
            return;
        }
        // Both bounds are encoded at midnight of their day, with no time of day passed.
        f.From = qv::EncodeDateTime(from.year(), from.month(), from.day());
        f.To = qv::EncodeDateTime(to.year(), to.month(), to.day());
    }
    ShownRows = FilterDataFiles(Files, f);
    FillList();
}

// Sorts ShownRows in place by SortColumn and SortDescending, then deletes and recreates every row.
void TfHVDataSel::FillList()
{
    SortDataFiles(ShownRows, Files, SortColumn, SortDescending);
    // Painting and signals are off while the rows are replaced, so clearing and adding fire no
    // selection change per row. SelectionChanged then runs once to redo the preview and the
    // actions.
    lvDataList->setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(lvDataList);
        lvDataList->clear();
        QList<QTreeWidgetItem *> items;
        for (int i : ShownRows) {
            auto *item = new QTreeWidgetItem(DataFileRowTexts(Files[i]));
            item->setData(0, kPathRole, Files[i].FileName);
            items << item;
        }
        lvDataList->addTopLevelItems(items);
    }
    lvDataList->setUpdatesEnabled(true);
    SelectionChanged();
}

void TfHVDataSel::acClearExecute()
{
    // Selects the first entry of each combo, unticks the date filter and sets both dates to today.
    // A later tick therefore starts from a valid one-day range.
    for (QComboBox *c : {cmbProjectSel, cmbLineSel, cmbOvenSel})
        c->setCurrentIndex(0);
    cbFilterByDate->setChecked(false);
    dtpDateFrom->setDate(QDate::currentDate());
    dtpDateTo->setDate(QDate::currentDate());
    acFilter->Execute();
}

QStringList TfHVDataSel::SelectedPaths() const
{
    QStringList paths;
    // Returns an empty list before the list widget exists.
    if (!lvDataList)
        return paths;
    for (int i = 0; i < lvDataList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvDataList->topLevelItem(i);
        if (item->isSelected())
            paths << item->data(0, kPathRole).toString();
    }
    return paths;
}

void TfHVDataSel::ColumnClicked(int column)
{
    // ClickSortColumn updates the column and direction. The selection is remembered by path,
    // because FillList recreates every row, and it is selected again afterwards.
    ClickSortColumn(column, SortColumn, SortDescending);
    const QStringList selected = SelectedPaths();
    FillList();
    for (int i = 0; i < lvDataList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvDataList->topLevelItem(i);
        item->setSelected(selected.contains(item->data(0, kPathRole).toString()));
    }
}

void TfHVDataSel::SelectionChanged()
{
    // The preview follows the current row when it is selected, otherwise the first selected row.
    // With nothing selected it stays cleared. The actions are updated last, so their enabled state
    // matches the new selection.
    ClearPreview();
    const QTreeWidgetItem *current = lvDataList->currentItem();
    if (!current || !current->isSelected()) {
        const QList<QTreeWidgetItem *> selected = lvDataList->selectedItems();
        current = selected.isEmpty() ? nullptr : selected.first();
    }
    if (current)
        PreviewFile(current->data(0, kPathRole).toString());
    alDataSel->UpdateAll();
}

void TfHVDataSel::acRemoveExecute()
{
    // Nothing is cleared or deleted unless the user confirms.
    if (!qv::MessageSink().Question(hint_removedatafileconfirm))
        return;
    // The preview is dropped first, since the previewed file may be among those deleted.
    ClearPreview();
    if (!RemoveSelectedSets()) {
        // What is left of the folder shows again, whatever went wrong.
        ShowErrorMsg(hint_removedatafilefailed);
        acRefresh->Execute();
    }
    // After a full success no refresh runs, because RemoveSelectedSets already dropped the deleted
    // rows and their Files entries.
    alDataSel->UpdateAll();
}

bool TfHVDataSel::RemoveSelectedSets()
{
    // Signals of the list are blocked, so deleting rows triggers no preview in the middle of the
    // loop. The selected rows are collected before any are deleted, because deleting while walking
    // the tree would shift its indexes.
    const QSignalBlocker quiet(lvDataList);
    const QList<QTreeWidgetItem *> rows = [this] {
        QList<QTreeWidgetItem *> selected;
        for (int i = 0; i < lvDataList->topLevelItemCount(); ++i)
            if (lvDataList->topLevelItem(i)->isSelected())
                selected << lvDataList->topLevelItem(i);
        return selected;
    }();
    bool removed = true;
    for (QTreeWidgetItem *item : rows) {
        const QString path = item->data(0, kPathRole).toString();
        // A file that cannot be deleted keeps its row and its companion.
        if (!DeleteCurveDataSet(path)) {
            removed = false;
            continue;
        }
        // Deleting the item removes its row from the tree. Its Files entry goes too, so a later
        // filter or sort cannot bring the row back.
        delete item;
        for (qsizetype f = 0; f < Files.size(); ++f)
            if (Files[f].FileName == path) {
                Files.removeAt(f);
                break;
            }
    }
    // The rows left, as indexes into what is left of the files.
    ShownRows.clear();
    // Matched by path because removeAt shifted every later index. For example, deleting Files[1]
    // of three makes the old Files[2] index 1.
    for (int i = 0; i < lvDataList->topLevelItemCount(); ++i) {
        const QString path = lvDataList->topLevelItem(i)->data(0, kPathRole).toString();
        for (int f = 0; f < Files.size(); ++f)
            if (Files[f].FileName == path)
                ShownRows << f;
    }
    return removed;
}

