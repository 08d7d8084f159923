#pragma once
// The file-information dialog: the descriptive fields of a curve set (curve
// name, test time, company, production line, oven, operator, remark), with
// recent-name lists for the four names. The opener sets DevData, runs the
// dialog and takes DevData back when Accepted.
#include <QDialog>

#include "frame/hv_common_devdata.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TQVDualLabeledEdit;
namespace qv {
class TQVAction;
class TQVActionList;
} // namespace qv

class TfHVFileInf : public QDialog {
public:
    explicit TfHVFileInf(QWidget *parent = nullptr);

    TDevData DevData;
    bool Accepted = false;

    qv::TQVActionList *alFileInf = nullptr;
    qv::TQVAction *acOk = nullptr;
    qv::TQVAction *acCancel = nullptr;
    qv::TQVAction *acManCompanyNames = nullptr;
    qv::TQVAction *acManLineNames = nullptr;
    qv::TQVAction *acManOvenNames = nullptr;
    qv::TQVAction *acManOperNames = nullptr;
    TQVDualLabeledEdit *leCurveName = nullptr;
    QDateTimeEdit *dtpTestTime = nullptr;
    QComboBox *cmbCompanyNames = nullptr;
    QComboBox *cmbLineNames = nullptr;
    QComboBox *cmbOvenNames = nullptr;
    QComboBox *cmbOperNames = nullptr;
    QPlainTextEdit *mRemark = nullptr;
    QPushButton *bOk = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    QComboBox *NameRow(const char *name, const QString &caption, int top);
    // The "管理" action and button of a name row.
    qv::TQVAction *ManageRow(QComboBox *combo, QStringList &list, const char *button);
    void acOkExecute();
    qv::TDateTime FShownTime = 0;   // the picker's time as filled
};
