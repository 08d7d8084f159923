/*
 * Lists the processes loaded from the ProjectPath folder, narrowed by a quick filter, and runs the
 * new, edit, rename, duplicate and remove commands on them. Every command is an action in
 * alTechMan whose enable rule reads the current selection, and the buttons and the double-click
 * are bound to these actions. Each list row stores its index into entries_ under Qt::UserRole, so
 * a selected row leads back to its entry. After a command succeeds, Reload reads the folder again,
 * rebuilds ProjectList and refills the list, keeping the selection by name. Closing the dialog by
 * any path goes through done, which calls LoadProjectList.
 */
#include "process/ui/hv_projectman.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "frame/hv_common_edition.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "frame/ui/qvf_inputdlg.h"
#include "frame/qvu_common.h"
#include "process/ui/hv_projecteditor_open.h"
#include "process/ui/hv_projecteditor_ui.h"
#include "process/hv_projectman_res.h"

namespace res = hv_projectman_res;

namespace {

// Width of the filter box and the list. The buttons start at kButtonX, 20 px to the right of the
// list.
constexpr int kListWidth = 272;
constexpr int kNameColumnWidth = 250;
constexpr int kButtonX = 292;
constexpr int kButtonWidth = 120;

} // namespace

TfHVProjectMan::TfHVProjectMan(QWidget *parent) : QDialog(parent)
{
    setFont(QFont(UiFontName()));
    setWindowTitle(res::caption.Str());
    // The actions must exist first, because CreateControls connects the list to alTechMan and
    // binds each button to an action.
    CreateActions();
    CreateControls();
    setFixedSize(420, 392);
    // Entries are loaded after the controls exist, because RefillList reads the filter text and
    // fills lvProjectList.
    entries_ = LoadProjectEntriesOfFolder(ProjectPath);
    RefillList();
}

TfHVProjectMan::~TfHVProjectMan() = default;

void TfHVProjectMan::CreateActions()
{
    alTechMan = new qv::TQVActionList(this);
    // The shared enable rule: exactly one entry is selected.
    auto one = [this] { return SelectedEntry() >= 0; };
    acNewTech = alTechMan->Add(res::acnewtech.Str(), [this] { acNewTechExecute(); });
    // Edit also requires that IsProjectOffered accepts the selected process; rename, duplicate and
    // remove need only a selection.
    acEditTech = alTechMan->Add(res::acedittech.Str(), [this] { acEditTechExecute(); }, [this] {
        const int i = SelectedEntry();
        return i >= 0 && IsProjectOffered(entries_[i].Def);
    });
    acRenameTech = alTechMan->Add(res::acrenametech.Str(), [this] { acRenameTechExecute(); }, one);
    acDupTech = alTechMan->Add(res::acduptech.Str(), [this] { acDupTechExecute(); }, one);
    acRemoveTech = alTechMan->Add(res::acremovetech.Str(), [this] { acRemoveTechExecute(); }, one);
    // Close rejects, which still passes through the done override.
    acClose = alTechMan->Add(res::acclose.Str(), [this] { reject(); });
}

void TfHVProjectMan::CreateControls()
{
    Label1 = new QLabel(res::label1.Str(), this);
    Label1->setGeometry(8, 8, kListWidth, 20);
    eProjectQuickFilter = new QLineEdit(this);
    eProjectQuickFilter->setObjectName(QStringLiteral("eProjectQuickFilter"));
    eProjectQuickFilter->setGeometry(8, 30, kListWidth, 26);
    // Each edit of the filter text rebuilds the list and keeps the selection where the name is
    // still shown.
    connect(eProjectQuickFilter, &QLineEdit::textChanged, this, [this] { RefillList(); });

    lvProjectList = new QTableWidget(0, 1, this);
    lvProjectList->setObjectName(QStringLiteral("lvProjectList"));
    lvProjectList->setGeometry(8, 62, kListWidth, 322);
    lvProjectList->setHorizontalHeaderLabels({res::colheader_projectname.Str()});
    lvProjectList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lvProjectList->setColumnWidth(0, kNameColumnWidth);
    lvProjectList->verticalHeader()->hide();
    lvProjectList->verticalHeader()->setDefaultSectionSize(22);
    lvProjectList->setShowGrid(true);
    lvProjectList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvProjectList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Names cannot be edited in place; rename goes through the name dialog.
    lvProjectList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvProjectList->setWordWrap(false);
    // Selection changes re-run every action's enable rule, so the buttons follow the selection.
    connect(lvProjectList, &QTableWidget::itemSelectionChanged, alTechMan, &qv::TQVActionList::UpdateAll);
    // A double-click runs the edit command through its action, the same path as the button.
    connect(lvProjectList, &QTableWidget::cellDoubleClicked, this, [this] { acEditTech->Execute(); });

    using pe::ui::Button;
    bNewTech = Button(this, "bNewTech", acNewTech, {kButtonX, 62, kButtonWidth, 30});
    bEditTech = Button(this, "bEditTech", acEditTech, {kButtonX, 100, kButtonWidth, 30});
    bRenameTech = Button(this, "bRenameTech", acRenameTech, {kButtonX, 138, kButtonWidth, 30});
    bDupTech = Button(this, "bDupTech", acDupTech, {kButtonX, 176, kButtonWidth, 30});
    bRemoveTech = Button(this, "bRemoveTech", acRemoveTech, {kButtonX, 214, kButtonWidth, 30});
    bClose = Button(this, "bClose", acClose, {kButtonX, 354, kButtonWidth, 30});
}

void TfHVProjectMan::done(int result)
{
    // Rebuilds the global process list before the dialog finishes, whether it was accepted or
    // rejected.
    LoadProjectList();
    QDialog::done(result);
}

// ---- the list ----

int TfHVProjectMan::SelectedEntry() const
{
    if (!lvProjectList)
        return -1;   // the actions ask before the list exists
    const QList<QTableWidgetItem *> items = lvProjectList->selectedItems();
    if (items.size() != 1)
        return -1;
    // The row stores its entry index. An index outside entries_ counts as no selection.
    const int index = items.first()->data(Qt::UserRole).toInt();
    return index >= 0 && index < entries_.size() ? index : -1;
}

void TfHVProjectMan::RefillList(const QString &select)
{
    // The selection is read before clearContents removes the items that hold it.
    const int selected = SelectedEntry();
    // An explicit select name wins, then the name currently selected; otherwise nothing is
    // selected again.
    const QString remembered =
        !select.isEmpty() ? select : selected >= 0 ? entries_[selected].Def.ProjectName : QString();
    lvProjectList->setUpdatesEnabled(false);
    {
        // Stops itemSelectionChanged from firing while rows are replaced. UpdateAll below brings
        // the actions up to date once the rebuild is done.
        const QSignalBlocker block(lvProjectList);
        lvProjectList->clearContents();
        // The indices of the entries that pass the filter, in the order they are listed.
        const QVector<int> shown = pm::FilterProjects(entries_, eProjectQuickFilter->text());
        lvProjectList->setRowCount(static_cast<int>(shown.size()));
        int reselect = -1;
        for (int row = 0; row < shown.size(); ++row) {
            const QString &name = entries_[shown[row]].Def.ProjectName;
            auto *item = new QTableWidgetItem(name);
            item->setData(Qt::UserRole, shown[row]);
            lvProjectList->setItem(row, 0, item);
            // Only the first matching row is selected, so a duplicate name further down stays
            // unselected. If no row matches, nothing is selected.
            if (reselect < 0 && !remembered.isEmpty() && SameText(name, remembered))
                reselect = row;
        }
        if (reselect >= 0)
            lvProjectList->selectRow(reselect);
    }
    lvProjectList->setUpdatesEnabled(true);
    alTechMan->UpdateAll();
}

void TfHVProjectMan::Reload()
{
    // The rows name entries by position: the selected name is taken before
    // the entries change, or a new entry listed above would take its place.
    const int selected = SelectedEntry();
    const QString remembered = selected >= 0 ? entries_[selected].Def.ProjectName : QString();
    entries_ = LoadProjectEntriesOfFolder(ProjectPath);
    // ProjectList mirrors the definitions of the freshly loaded entries, in the same order.
    ProjectList.clear();
    for (const TProjectFileEntry &e : entries_)
        ProjectList.append(e.Def);
    RefillList(remembered);
}

// ---- commands ----

std::optional<QString> TfHVProjectMan::AskName(const QString &prompt, const QString &defaultText,
                                               const QString &oldName, const QString &picture) const
{
    // Adapts the input dialog to the prompt signature that AskProjectName calls; it edits value in
    // place.
    const pm::TNamePrompt input = [](const QString &text, const QString &def, QString &value) {
        return InputDialog(QApplication::applicationDisplayName(), text, value, imFileName, def, false, true, 0);
    };
    // The existing entries and the folder are passed so the name can be checked against them. An
    // empty optional means the user gave no usable name.
    return pm::AskProjectName(input, prompt, defaultText, entries_, ProjectPath, oldName, picture);
}

void TfHVProjectMan::acNewTechExecute()
{
    const std::optional<QString> name = AskName(res::hint_newtechname, res::hint_newtechtitle, QString(), QString());
    if (name && pe::EditNewProject(this, *name))
        Reload();
}

void TfHVProjectMan::acEditTechExecute()
{
    // Relies on the action's enable rule: the command runs only with exactly one entry selected,
    // so the index is never -1 here.
    const TProjectFileEntry &entry = entries_[SelectedEntry()];
    if (pe::EditExistingProject(this, entry.Def, entry.FileName))
        Reload();
}

void TfHVProjectMan::acDupTechExecute()
{
    const int index = SelectedEntry();
    // Duplicate suggests no name and has no old name; the picture of the source process is passed
    // along.
    const std::optional<QString> name =
        AskName(res::hint_newtechname, res::hint_newtechtitle, QString(), entries_[index].Def.GraphFileName);
    if (name && pm::DuplicateProject(entries_, index, *name, ProjectPath))
        Reload();
}

void TfHVProjectMan::acRenameTechExecute()
{
    const int index = SelectedEntry();
    const TProjectDef &def = entries_[index].Def;
    // Rename prefills the current name and passes it as the old name, so keeping it unchanged can
    // be told apart from a clash with another entry.
    const std::optional<QString> name = AskName(res::hint_technewname, def.ProjectName, def.ProjectName,
                                                def.GraphFileName);
    if (name && pm::RenameProject(entries_, index, *name, ProjectPath))
        Reload();
}

void TfHVProjectMan::acRemoveTechExecute()
{
    // The list is reloaded only when the removal reports success.
    if (pm::RemoveProject(entries_, SelectedEntry()))
        Reload();
}
