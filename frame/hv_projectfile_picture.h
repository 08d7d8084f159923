#pragma once
// The process picture kept beside a process file under the file's base name.
#include <QString>
#include <QStringList>

#include "frame/hv_common_project.h"

namespace projectfile {

// ".png", ".jpg", ".jpeg" or ".bmp", letter case ignored.
bool IsPictureFileName(const QString &path);
// The process file's path with its extension replaced by the picture's.
QString PictureTarget(const QString &projectFile, const QString &picture);
// Same file on disk: another spelling of the path, a symbolic or hard link.
bool IsSameFile(const QString &a, const QString &b);
// The file a save as `projectFile` may write the picture to; empty when it
// would write none (no file that reads as a picture under a picture's name,
// or the picture already is that file).
QString PictureCopyTarget(const QString &projectFile, const QString &picture);
// The files a save of `def` as `projectFile` may replace or create: the
// process file and the picture's copy.
QStringList FilesWrittenBySave(const QString &projectFile, const TProjectDef &def);
// Copies GraphFileName to its target beside the process file; on success
// GraphFileName names the target, on a failed write it stays. Only a
// picture the program loads, under a picture's name, is copied: anything
// else empties GraphFileName (the process is saved without picture) and
// writes nothing. The target is replaced only by a complete copy and
// nothing is ever deleted.
void CopyProjectPicture(const QString &projectFile, TProjectDef &def);

} // namespace projectfile
