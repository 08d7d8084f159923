/*
 * Shows a modal dialog that asks for one line of text, a password or a file name. Setup must run
 * before exec, because it sets the mode, the rule on empty input and whether the dialog may be
 * left without a value. OK checks the text and sets accepted_. That flag alone lets done close a
 * dialog that cannot be cancelled, and alone makes Value return the text. InputDialog builds the
 * dialog, centres it on the primary screen and runs it.
 */
#include "frame/ui/qvf_inputdlg.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "frame/hv_common_units.h"
#include "frame/qvu_common.h"
#include "platform/qv_msgsink.h"

using namespace qvf_inputdlg_res;

TfQVFInputDlg::TfQVFInputDlg(QWidget *parent) : QDialog(parent)
{
    setFont(QFont(UiFontName()));
    setFixedSize(287, 109);
    lbInput = new QLabel(this);
    leInput = new QLineEdit(this);
    lbInput->setBuddy(leInput);
    bOk = new QPushButton(this);
    bCancel = new QPushButton(this);
    bOk->setDefault(true);
    bOk->setAutoDefault(true);
    bCancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbInput);
    layout->addWidget(leInput);
    layout->addLayout(buttons);

    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { bCancelClick(); });
    Retranslate();
}

void TfQVFInputDlg::Setup(const QString &caption, const QString &prompt, int mode,
                          const QString &defaultText, bool allowEmpty, bool canCancel, int maxLength)
{
    setWindowTitle(caption);
    lbInput->setText(prompt);
    mode_ = mode;
    // Only plain text may be empty: a password or a file name with allowEmpty true still gets
    // allowEmpty_ false, so OK refuses an empty field.
    allowEmpty_ = mode == imText && allowEmpty;
    canCancel_ = canCancel;
    leInput->setEchoMode(mode == imPassword ? QLineEdit::Password : QLineEdit::Normal);
    // A password shows "*" per character, whatever the style's own mask.
    leInput->setStyleSheet(mode == imPassword ? QStringLiteral("lineedit-password-character: 42;") : QString());
    leInput->setText(defaultText);
    // Zero or a negative length gives 32767, the QLineEdit default limit; 20 limits the field to
    // 20 characters.
    leInput->setMaxLength(maxLength > 0 ? maxLength : 32767);
    bCancel->setEnabled(canCancel);
    // Without cancel, the title bar offers no close button either.
    setWindowFlag(Qt::WindowCloseButtonHint, canCancel);
}

QString TfQVFInputDlg::Value() const
{
    return accepted_ ? leInput->text() : QString();
}

void TfQVFInputDlg::done(int result)
{
    // Escape, the title bar's close and reject all end here, so without cancel only a successful
    // OK lets the dialog close.
    if (!accepted_ && !canCancel_)
        return;
    QDialog::done(result);
}

void TfQVFInputDlg::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(e);
}

void TfQVFInputDlg::bOkClick()
{
    const QString text = leInput->text();
    // The empty check comes first, so an empty file name gets the missing-text hint rather than
    // the invalid-character one.
    if (text.isEmpty() && !allowEmpty_) {
        qv::MessageSink().Info(hint_needstr.Str());
        leInput->setFocus();
        return;
    }
    if (mode_ == imFileName && !IsValidFileName(text)) {
        qv::MessageSink().Info(hint_foundinvalidchar.Str());
        leInput->setFocus();
        return;
    }
    accepted_ = true;
    accept();
}

void TfQVFInputDlg::bCancelClick()
{
    if (canCancel_)
        reject();
}

void TfQVFInputDlg::Retranslate()
{
    bOk->setText(bok_caption.Str());
    bCancel->setText(bcancel_caption.Str());
}

bool InputDialog(const QString &caption, const QString &prompt, QString &value, int mode,
                 const QString &defaultText, bool allowEmpty, bool canCancel, int maxLength)
{
    // Cleared first, so a false return always leaves value empty.
    value.clear();
    TfQVFInputDlg dlg(QApplication::activeWindow());
    dlg.Setup(caption, prompt, mode, defaultText, allowEmpty, canCancel, maxLength);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        dlg.move(screen->availableGeometry().center() - dlg.rect().center());
    dlg.exec();
    if (!dlg.Accepted())
        return false;
    value = dlg.Value();
    return true;
}
