#pragma once
// Readers of the process files earlier releases wrote: the root "ProjectDef"
// with "FileVer" 1 or 2, and the root "Table". They are never written.
#include "frame/hv_projectfile_read.h"

namespace projectfile {

// "ProjectDef" version 1 or 2, after the picture and the version were read.
bool ReadProjectDefOlder(const QDomElement &root, int version, TProjectDef &def);
// The root "Table": its picture, version and kind, then the process.
bool ReadTable(const QDomElement &root, const QString &fileName, TProjectDef &def);

} // namespace projectfile
