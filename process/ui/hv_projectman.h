#pragma once
// TfHVProjectMan: "工艺管理", the processes of the process folder with a
// quick filter; new and edit open the process editor, duplicate, rename and
// delete work on the files. The launcher opens it. Its commands live in
// hv_projectman_logic.
#include <QDialog>

#include <optional>

#include "platform/ui/qv_actionlist.h"
#include "process/hv_projectman_logic.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfHVProjectMan : public QDialog {
public:
    explicit TfHVProjectMan(QWidget *parent = nullptr);
    ~TfHVProjectMan() override;

    const pm::TProjectEntries &Entries() const { return entries_; }
    // The list again from the entries and the filter, keeping the selection
    // (or selecting the entry named `select`, when given).
    void RefillList(const QString &select = QString());
    // The entry of the one selected item, -1 unless exactly one is selected.
    int SelectedEntry() const;

    qv::TQVActionList *alTechMan = nullptr;
    qv::TQVAction *acNewTech = nullptr, *acEditTech = nullptr, *acRenameTech = nullptr, *acDupTech = nullptr,
                  *acRemoveTech = nullptr, *acClose = nullptr;

    QLabel *Label1 = nullptr;
    QLineEdit *eProjectQuickFilter = nullptr;
    QTableWidget *lvProjectList = nullptr;
    QPushButton *bNewTech = nullptr, *bEditTech = nullptr, *bRenameTech = nullptr, *bRemoveTech = nullptr,
                *bDupTech = nullptr, *bClose = nullptr;

public slots:
    // However the window closes, the process list is whole again.
    void done(int result) override;

private:
    void CreateActions();
    void CreateControls();
    std::optional<QString> AskName(const QString &prompt, const QString &defaultText, const QString &oldName,
                                   const QString &picture) const;
    // The folder again after a change: entries, the process list and the list.
    void Reload();
    void acNewTechExecute();
    void acEditTechExecute();
    void acDupTechExecute();
    void acRenameTechExecute();
    void acRemoveTechExecute();

    pm::TProjectEntries entries_;
};
