#pragma once
// Reading files that come from outside: only regular files are opened, the
// check made on the open descriptor without waiting (a FIFO, a device or a
// link to one is refused at once), and no more than a format's size cap is
// ever read, whatever the file claims to hold.
#include <QByteArray>
#include <QString>

class QFile;
class QImage;

namespace qv {

// Opens a regular file read-only into `file`; false for anything else.
bool OpenRegularFile(const QString &fileName, QFile &file);
// The whole file; false when it is not a regular file, cannot be read or
// holds more than `maxSize` bytes.
bool ReadRegularFile(const QString &fileName, qint64 maxSize, QByteArray &bytes);
// At most the first `count` bytes of a regular file.
bool ReadRegularFileStart(const QString &fileName, qint64 count, QByteArray &bytes);

// The largest picture file read (a process picture, a skin picture).
inline constexpr qint64 kMaxPictureFileSize = 256 * 1024 * 1024;
// A picture of at least 1 x 1 pixel from a regular file, of the format
// given or, without one, of the format its content shows. `bytes`, when
// given, receives the file's bytes.
bool ReadPictureFile(const QString &fileName, QImage &image, const QByteArray &format = {},
                     QByteArray *bytes = nullptr);

} // namespace qv
