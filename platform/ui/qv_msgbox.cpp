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

QString DialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return filter;
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // "PDF文件(*.PDF)": the pattern shown in the description gives way to the mask.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open > 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        QString mask = parts[i + 1].trimmed();
        mask.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << description + QStringLiteral(" (") + mask + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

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
    return QFileDialog::getOpenFileName(ActiveParent(), title, folder, DialogFilter(filter));
}

QString TWidgetMessageSink::SaveFileName(const QString &title, const QString &fileName, const QString &filter)
{
    return QFileDialog::getSaveFileName(ActiveParent(), title, fileName, DialogFilter(filter));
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
