/*
 * Resolves the program folder and folders relative to it. The folder is either a test override,
 * kept in a function-local static, or the executable's folder; the result is always cleaned and
 * ends in "/".
 */
#include "platform/qv_progfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qv {
namespace {

QString &FolderOverride()
{
    static QString folder;
    return folder;
}

QString WithSlash(const QString &folder)
{
    QString f = QDir::cleanPath(folder);
    // cleanPath drops a trailing "/", so one is added back: "/opt/x/" and "/opt/x" both become
    // "/opt/x/".
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

} // namespace

QString ProgramFolder()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    return WithSlash(QCoreApplication::applicationDirPath());
}

QString ProgramBaseName()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // "x.exe" gives "x"; a name without extension stays whole.
    return exe.suffix().isEmpty() ? exe.fileName() : exe.completeBaseName();
}

void SetProgramFolder(const QString &folder)
{
    FolderOverride() = folder.isEmpty() ? QString() : WithSlash(folder);
}

QString ProgramRelativeFolder(const QString &folder)
{
    if (QDir::isAbsolutePath(folder))
        return WithSlash(folder);
    // Example: "res" with program folder "/opt/app/" gives "/opt/app/res/".
    return WithSlash(ProgramFolder() + folder);
}

} // namespace qv
