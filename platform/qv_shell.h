#pragma once
// Opening a document with the desktop's "open" (the user's viewer). The
// path goes to the desktop as a file URL, never through a command line.
#include <QString>

#include <functional>

namespace qv {

// True when the desktop accepted the file.
bool ShellOpen(const QString &path);
// Tests replace the desktop; an empty function restores it.
void SetShellOpenHook(std::function<bool(const QString &)> hook);

} // namespace qv
