/*
 * Writes a whole byte buffer through QSaveFile, which renames its temporary file over the target
 * only on commit.
 */
#include "platform/qv_savefile.h"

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
        // A zero count also fails; otherwise the loop could repeat forever.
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

} // namespace qv
