#include "platform/ui/qv_msgbox.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace qv {
namespace {

QWidget *ActiveParent()
{
    return QApplication::activeWindow();
}

QString Caption()
{
    return QApplication::applicationDisplayName();
}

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
    return QFileDialog::getSaveFileName(ActiveParent(), title, fileName, QtFileFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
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
