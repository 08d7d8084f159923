#pragma once
// The name-list editor: removes entries from one recent-name list. The
// opener fills Names, runs the window and reads Names back when Accepted.
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
namespace qv {
class TQVAction;
class TQVActionList;
} // namespace qv

class TfHVNameListMan : public QDialog {
public:
    explicit TfHVNameListMan(QWidget *parent = nullptr);

    QStringList Names;
    bool Accepted = false;

    qv::TQVActionList *alNameList = nullptr;
    qv::TQVAction *acRemove = nullptr;
    qv::TQVAction *acClear = nullptr;
    qv::TQVAction *acSave = nullptr;
    qv::TQVAction *acCancel = nullptr;
    QListWidget *lbNameList = nullptr;
    QPushButton *bRemove = nullptr;
    QPushButton *bClear = nullptr;
    QPushButton *bSave = nullptr;
    QPushButton *bCancel = nullptr;
    QLabel *Image1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
};
