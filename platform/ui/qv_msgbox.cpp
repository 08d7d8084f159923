#include "platform/ui/qv_msgbox.h"

#include <QApplication>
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
    return QFileDialog::getOpenFileName(ActiveParent(), title, folder, filter);
}

QString TWidgetMessageSink::SaveFileName(const QString &title, const QString &fileName, const QString &filter)
{
    return QFileDialog::getSaveFileName(ActiveParent(), title, fileName, filter);
}

QString TWidgetMessageSink::FolderName(const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(ActiveParent(), title, folder);
}

void InstallWidgetMessageSink()
{
    static TWidgetMessageSink sink;
    SetMessageSink(&sink);
}

} // namespace qv
