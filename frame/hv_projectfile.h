#pragma once
// Process files (".hvsp"): one process definition per XML document, the
// process list of the process folder, and process file names.
#include <QString>

#include "frame/hv_common_project.h"
#include "platform/qv_datetime.h"

inline constexpr char kProjectFileExt[] = ".hvsp";

// One entry per process file of ProjectPath that loads, in name order.
extern TProjectDefs ProjectList;

// ProjectPath + Name + ".hvsp" without a record time (0); with one,
// DataPath + "Name yyyymmdd hhmmss.hvsp". Empty when Name is not a valid file
// name (empty, ".", "..", a path delimiter, a wildcard or a control
// character): callers treat the empty name as "no file".
QString ProjectFileName(const QString &name, qv::TDateTime recordTime);
// The same against given folders (each empty or ending in "/").
QString ProjectFileNameIn(const QString &projectPath, const QString &dataPath, const QString &name,
                          qv::TDateTime recordTime);

// Bytes the program adds to a process name in the longest file name it
// makes of it: " yyyymmdd hhmmss" and an extension such as ".hvsd" or ".jpeg".
inline constexpr int kLongestProjectNameSuffix = 21;
// The most bytes (in the file system's encoding) a process name may take so
// that every file named after it fits both folders' file systems.
int MaxProjectNameBytes(const QString &projectPath, const QString &dataPath);
// The name's length in those bytes.
int ProjectNameBytes(const QString &name);

// Rebuilds ProjectList from ProjectPath; files that do not load are left out.
bool LoadProjectList();
// Every process file of a folder that loads.
TProjectDefs LoadProjectsOfFolder(const QString &folder);
// The same, each with the file it was read from (its stored name may differ
// from the file's).
struct TProjectFileEntry {
    QString FileName;
    TProjectDef Def;
};
QVector<TProjectFileEntry> LoadProjectEntriesOfFolder(const QString &folder);

// Clears the record, then reads it; false for a missing, broken or unknown
// file (the record then keeps what was read).
bool LoadProjectFile(const QString &fileName, TProjectDef &def);

// Copies the process picture beside the file (updating GraphFileName), then
// writes the current version through a temporary file. False, with the old
// file left as it was, when the record would not load again or the write
// fails.
bool SaveProjectFile(const QString &fileName, TProjectDef &def);
