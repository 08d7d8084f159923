#pragma once
// The curve data file ".hvsd": one comma-separated text file per recorded
// curve set, in code page 936 with CR LF line ends.
#include <QByteArray>
#include <QString>

#include <string>

#include "frame/hv_common_devdata.h"
#include "platform/qv_datetime.h"

// Most values (channels x samples) a file may make the reader allocate.
constexpr qint64 kMaxCurveDataValues = qint64(1) << 26;
// Largest file read: that many values at their longest text, with room for
// the header and a remark.
constexpr qint64 kMaxCurveDataFileSize = qint64(4) << 30;

// DataPath + process name + " " + "yyyymmdd hhmmss" + ".hvsd"; empty when
// the process name cannot be part of a file name.
QString MakeCurveDataFileName(const QString &projectName, qv::TDateTime recordStart);
// Writes the whole file atomically; false (nothing written) for a record the
// reader would refuse, or when the file could not be written.
bool SaveCurveDataFile(const QString &fileName, const TDevData &devData);
// Clears DevData and reads the file; true only when the whole file was valid.
bool LoadCurveDataFile(const QString &fileName, TDevData &devData);
// How the reader finds the channel lines: the fast way (lines by LF, read
// by several threads, the in-order way taking over when a lone CR or a
// missing line moves them) or the in-order way alone. Both answer alike on
// every input.
enum class TCurveDataReading { Fast, InOrder };
// LoadCurveDataFile on the file's bytes.
bool ReadCurveDataBytes(const char *data, qint64 size, TDevData &devData,
                        TCurveDataReading how = TCurveDataReading::Fast);
// LoadCurveDataFile on a file open at `fd` that held `size` bytes when it
// was opened; a file that ends sooner (shortened meanwhile) fails the read.
bool ReadCurveDataFrom(int fd, qint64 size, TDevData &devData);
// Deletes FileName and, when named and present, SecondFileName; false when
// the first file does not exist or a deletion failed.
bool DeleteFilePair(const QString &fileName, const QString &secondFileName);

// Comma-text rule: a field holding a character at or below the blank, a
// double quote or a comma is quoted, inner quotes doubled.
void AppendCommaField(std::string &line, const QByteArray &field);
