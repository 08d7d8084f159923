#pragma once
// The program's one-line input dialog.
#include <QDialog>

#include "frame/qvf_inputdlg_res.h"

class QLabel;
class QLineEdit;
class QPushButton;

enum TInputMode : int { imText = 0, imPassword = 1, imFileName = 2 };

class TfQVFInputDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfQVFInputDlg(QWidget *parent = nullptr);

    // Caption, prompt, mode and the rest as InputDialog takes them.
    void Setup(const QString &caption, const QString &prompt, int mode, const QString &defaultText,
               bool allowEmpty, bool canCancel, int maxLength);
    bool Accepted() const { return accepted_; }
    QString Value() const;

    QLabel *lbInput;
    QLineEdit *leInput;
    QPushButton *bOk;
    QPushButton *bCancel;

public slots:
    void done(int result) override;   // FormCloseQuery: closes only when it may

protected:
    void changeEvent(QEvent *e) override;

private:
    void bOkClick();
    void bCancelClick();
    void Retranslate();

    int mode_ = imText;
    bool allowEmpty_ = true;
    bool canCancel_ = true;
    bool accepted_ = false;
};

// Modal one-line input. Mode 0 plain text (empty allowed when allowEmpty),
// 1 password (never empty), 2 file name (never empty, a valid file name).
// True with the untrimmed text when the user accepted.
bool InputDialog(const QString &caption, const QString &prompt, QString &value, int mode = imText,
                 const QString &defaultText = QString(), bool allowEmpty = true, bool canCancel = true,
                 int maxLength = 0);
