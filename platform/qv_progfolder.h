#pragma once
// The program folder (the executable's folder) and the executable's base
// name; settings, res/, languages/ and the help files live beside it.
#include <QString>

namespace qv {

// The executable's folder with a trailing "/" (or the folder set for tests).
QString ProgramFolder();
// The executable's file name without its extension ("hvprofiler").
QString ProgramBaseName();
// Tests point the program folder elsewhere; an empty text restores it.
void SetProgramFolder(const QString &folder);
// An absolute folder as it is, a relative one below the program folder;
// always with a trailing "/".
QString ProgramRelativeFolder(const QString &folder);

} // namespace qv
