#pragma once
// The version 3 process document.
#include <QDomDocument>

#include "frame/hv_common_project.h"

namespace projectfile {

// The whole document; "Graph"/"FileName" holds the file-name part of
// GraphFileName.
QDomDocument BuildProjectDocument(const TProjectDef &def);
// False for a record the reader would refuse: a blank name, an unknown
// kind, a conveyor out of range, a laminator without phases.
bool IsWritableProject(const TProjectDef &def);

} // namespace projectfile
