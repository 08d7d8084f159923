#pragma once
// Whole-file writes that either complete or leave the old file untouched.
#include <QByteArray>
#include <QString>

namespace qv {

// Through a temporary file in the same folder, renamed over the old file
// only when every byte was written (a short write, such as a full disk, is
// a failure: the buffered save would rename a truncated file).
bool SaveBytesComplete(const QString &fileName, const char *data, qint64 size);
inline bool SaveBytesComplete(const QString &fileName, const QByteArray &bytes)
{
    return SaveBytesComplete(fileName, bytes.constData(), bytes.size());
}

} // namespace qv
