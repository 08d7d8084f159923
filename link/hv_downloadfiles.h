#pragma once
// The files of a recorded curve set in the data folder: the curve data file
// and, beside it under the same base name, the copy of its process. The
// download window and the real-time monitor write them alike.
#include <QString>
#include <QStringList>
#include <QVector>

#include "frame/hv_common_devdata.h"
#include "frame/hv_common_project.h"
#include "platform/qv_datetime.h"

struct TCurveSetFiles {
    QString DataFile;      // DataPath + "name yyyymmdd hhmmss.hvsd"
    QString ProcessFile;   // the same base name with ".hvsp"
};

// Both names in DataPath from the process name and the record start. The
// record start names the files whatever its value (an invalid start, 0, as
// well), so a process copy never lands in the process folder. Both empty
// when the process name cannot be part of a file name.
TCurveSetFiles CurveSetFileNames(const QString &processName, qv::TDateTime recordStart);

// The process copy for a curve set made of the given logger channels
// (1-based, in file order). The curve data file numbers its channels by
// position, so only the definitions of those channels stay, each
// renumbered to its position (logger channel 5 as the second curve becomes
// channel 2); the order of the definitions is kept.
TProjectDef ProcessCopyForChannels(const TProjectDef &process, const QVector<int> &channels);

// The files SaveCurveSetFiles may replace or create: the curve data file,
// the process copy and the copy of its picture.
QStringList FilesWrittenByCurveSetSave(const TDevData &devData, const TProjectDef &process,
                                       const QVector<int> &channels);

enum class TCurveSetSave { Saved, ProcessCopyFailed, DataFileFailed };

// The download's order: writes the copy of the process for those channels,
// then, only when that was written, the curve data file; both named from
// DevData's process name and record start. An existing file of the same
// name is replaced. Files holds the names tried. (A caller that goes on
// after a failed copy writes the two itself from the routines above.)
TCurveSetSave SaveCurveSetFiles(const TDevData &devData, const TProjectDef &process, const QVector<int> &channels,
                                TCurveSetFiles &files);
