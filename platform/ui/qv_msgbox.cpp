#include "platform/ui/qv_msgbox.h"

#include "platform/qv_screenfonts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace qv {
namespace {

// Every box and dialog asks for its parent first: its texts then draw their
// Chinese characters in the simplified-Chinese face, even at start-up.
QWidget *ActiveParent()
{
    PreferSimplifiedChineseOnScreen();
    return QApplication::activeWindow();
}

QString Caption()
{
    return QApplication::applicationDisplayName();
}

// Qt's own save dialog reads a typed name holding a double quote as a list
// of quoted names ("a" "b") and hands back a piece of it, in whatever folder
// that piece names. Such a name is handed back as typed instead, for the
// caller's name check to refuse.
class TSaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    QString Typed;

    void accept() override
    {
        const auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (edit && edit->isVisible() && edit->text().contains(QLatin1Char('"'))) {
            const QString text = edit->text();
            Typed = QDir::isAbsolutePath(text) ? text : directory().absoluteFilePath(text);
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

} // namespace

void TWidgetMessageSink::Info(const QString &text)
{
    QMessageBox::information(ActiveParent(), Caption(), NormalizeLineBreaks(text));
}

void TWidgetMessageSink::Error(const QString &text)
{
    QMessageBox::critical(ActiveParent(), Caption(), NormalizeLineBreaks(text));
}

bool TWidgetMessageSink::Question(const QString &text)
{
    return QMessageBox::question(ActiveParent(), Caption(), NormalizeLineBreaks(text),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QString TWidgetMessageSink::OpenFileName(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(ActiveParent(), title, folder, QtFileFilter(filter));
}

QString TWidgetMessageSink::SaveFileName(const QString &title, const QString &fileName, const QString &filter)
{
    // The program asks itself before it replaces a file, judged on the name
    // it writes (it may add an extension); the dialog asks nothing.
    TSaveDialog dialog(ActiveParent(), title, fileName, QtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.Typed.isEmpty() ? dialog.selectedFiles().value(0) : dialog.Typed;
}

QString TWidgetMessageSink::FolderName(const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(ActiveParent(), title, folder);
}

bool TWidgetMessageSink::ChooseColor(uint32_t &color, const QList<uint32_t> &customColors)
{
    // Colours are 0x00BBGGRR; QColor takes red, green, blue.
    const auto toQColor = [](uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    for (int i = 0; i < customColors.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, toQColor(customColors[i]));
    const QColor chosen = QColorDialog::getColor(toQColor(color), ActiveParent());
    if (!chosen.isValid())
        return false;
    color = static_cast<uint32_t>(chosen.red()) | (static_cast<uint32_t>(chosen.green()) << 8) |
            (static_cast<uint32_t>(chosen.blue()) << 16);
    return true;
}

void InstallWidgetMessageSink()
{
    static TWidgetMessageSink sink;
    SetMessageSink(&sink);
}

} // namespace qv
