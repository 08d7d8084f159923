#include "platform/qv_readfile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// A descriptor of a regular file, or -1. Anything else is not opened at
// all where the name shows it; the descriptor is checked again, because the
// name may have changed in between. O_NONBLOCK keeps the open of a FIFO
// without writer from waiting; a regular file ignores it.
int OpenRegular(const QString &fileName)
{
    if (fileName.isEmpty())
        return -1;
    const QByteArray name = QFile::encodeName(fileName);
    struct stat named {};
    if (::stat(name.constData(), &named) != 0 || !S_ISREG(named.st_mode))
        return -1;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Up to `limit` bytes from the descriptor; -1 on a read error.
qint64 ReadUpTo(int fd, qint64 limit, QByteArray &bytes)
{
    struct stat st {};
    const qint64 expected = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
    bytes.clear();
    bytes.reserve(static_cast<qsizetype>(std::min(std::max<qint64>(expected, 0), limit)));
    char buffer[64 * 1024];
    while (bytes.size() < limit) {
        const size_t want = static_cast<size_t>(std::min<qint64>(sizeof buffer, limit - bytes.size()));
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    return bytes.size();
}

bool ReadFromRegular(const QString &fileName, qint64 limit, QByteArray &bytes)
{
    bytes.clear();
    const int fd = OpenRegular(fileName);
    if (fd < 0)
        return false;
    const qint64 n = ReadUpTo(fd, limit, bytes);
    ::close(fd);
    if (n < 0)
        bytes.clear();
    return n >= 0;
}

} // namespace

bool OpenRegularFile(const QString &fileName, QFile &file)
{
    const int fd = OpenRegular(fileName);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool ReadRegularFile(const QString &fileName, qint64 maxSize, QByteArray &bytes)
{
    // One byte past the cap tells a file that is too large.
    if (!ReadFromRegular(fileName, maxSize + 1, bytes))
        return false;
    if (bytes.size() <= maxSize)
        return true;
    bytes.clear();
    return false;
}

bool ReadRegularFileStart(const QString &fileName, qint64 count, QByteArray &bytes)
{
    return ReadFromRegular(fileName, count, bytes);
}

bool ReadPictureFile(const QString &fileName, QImage &image, const QByteArray &format, QByteArray *bytes)
{
    image = QImage();
    QByteArray data;
    if (!ReadRegularFile(fileName, kMaxPictureFileSize, data))
        return false;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    QImage picture = reader.read();
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return false;
    image = std::move(picture);
    if (bytes)
        *bytes = std::move(data);
    return true;
}

} // namespace qv
