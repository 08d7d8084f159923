/*
 * Opens a local file through QDesktopServices as a file URL; when a hook is installed, the hook
 * alone gives the answer.
 */
#include "platform/qv_shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace qv {
namespace {

std::function<bool(const QString &)> &Hook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

} // namespace

bool ShellOpen(const QString &path)
{
    if (Hook())
        return Hook()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SetShellOpenHook(std::function<bool(const QString &)> hook)
{
    Hook() = std::move(hook);
}

} // namespace qv
