#pragma once
// The process picture kept beside a process file under the file's base name.
#include <QString>

#include "frame/hv_common_project.h"

namespace projectfile {

// The process file's path with its extension replaced by the picture's.
QString PictureTarget(const QString &projectFile, const QString &picture);
// Same file on disk: another spelling of the path, a symbolic or hard link.
bool IsSameFile(const QString &a, const QString &b);
// Copies GraphFileName to its target beside the process file; on success
// GraphFileName names the target, on failure it stays. A missing picture
// empties GraphFileName. The target is replaced only by a complete copy and
// nothing is ever deleted.
void CopyProjectPicture(const QString &projectFile, TProjectDef &def);

} // namespace projectfile
