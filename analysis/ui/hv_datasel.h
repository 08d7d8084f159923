#pragma once
// The data-file browser: lists the curve data files of a data folder with
// their descriptive fields, filters and sorts them, previews the selected
// one, deletes files with their companions and hands one chosen file back.
// The folder is read by a refresh only; filtering and sorting work on what
// the last refresh read. Files: hv_datasel.cpp (window, preview),
// hv_datasel_list.cpp (folder, list, filters, deleting).
#include <QDialog>

#include "analysis/hv_datasel_logic.h"
#include "frame/hv_common_project.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class TQVStaticCurve;
namespace qv {
class TQVAction;
class TQVActionList;
} // namespace qv

class TfHVDataSel : public QDialog {
public:
    explicit TfHVDataSel(QWidget *parent = nullptr);

    // ---- the result for the opener ----
    bool Accepted = false;
    QString SelectedFile;

    // ---- state ----
    QString CurrentPath;           // the folder the list shows
    QVector<TItemData> Files;      // every listable file of the last refresh
    QVector<int> ShownRows;        // indexes into Files, in list order
    int SortColumn = dcRecordTime;
    bool SortDescending = true;
    TDevData PreviewData;
    TProjectDef PreviewProject;
    bool PreviewDataLoaded = false;
    bool PreviewProjectLoaded = false;

    void SetDataPath(const QString &Path);
    void ClearPreview();
    void ShowPreview();
    bool PreviewFile(const QString &Path);

    // ---- controls ----
    qv::TQVActionList *alDataSel = nullptr;
    qv::TQVAction *acFilter = nullptr;
    qv::TQVAction *acClear = nullptr;
    qv::TQVAction *acSelectDataPath = nullptr;
    qv::TQVAction *acRestoreDefaultDataPath = nullptr;
    qv::TQVAction *acRefresh = nullptr;
    qv::TQVAction *acLoad = nullptr;
    qv::TQVAction *acRemove = nullptr;
    qv::TQVAction *acClose = nullptr;
    QTreeWidget *lvDataList = nullptr;
    TQVStaticCurve *scTempCurve = nullptr;
    QLabel *lCurrentPath = nullptr;
    QGroupBox *gbFilter = nullptr;
    QComboBox *cmbProjectSel = nullptr;
    QComboBox *cmbLineSel = nullptr;
    QComboBox *cmbOvenSel = nullptr;
    QCheckBox *cbFilterByDate = nullptr;
    QDateEdit *dtpDateFrom = nullptr;
    QDateEdit *dtpDateTo = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateActions();
    void CreateLayout();
    QWidget *CreateFilterGroup();
    void SetupPreviewChart();
    void ResetFilterCombos();
    void acRefreshExecute();
    void acFilterExecute();
    void acClearExecute();
    void acRemoveExecute();
    // Deletes the selected rows' sets; false when one could not be deleted.
    bool RemoveSelectedSets();
    void FillList();
    // The rows' file paths, in list order.
    QStringList SelectedPaths() const;
    void ColumnClicked(int column);
    void SelectionChanged();
};
