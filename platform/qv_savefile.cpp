#include "platform/qv_savefile.h"

#include <QFile>
#include <QSaveFile>

namespace qv {

namespace {

bool OpenTarget(QSaveFile &dst)
{
    return dst.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool WriteAllOf(QSaveFile &dst, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 n = dst.write(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

bool SaveBytesComplete(const QString &fileName, const char *data, qint64 size)
{
    QSaveFile dst(fileName);
    if (!OpenTarget(dst) || !WriteAllOf(dst, data, size))
        return false;   // the temporary file goes with dst
    return dst.commit();
}

bool CopyFileComplete(const QString &from, const QString &to)
{
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly))
        return false;
    QSaveFile dst(to);
    if (!OpenTarget(dst))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = src.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!WriteAllOf(dst, buffer, n))
            return false;
    }
    return dst.commit();
}

} // namespace qv
