#include "process/hv_projecteditor_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/qv_savefile.h"

namespace pe {

namespace {

QString Key(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

bool TFileJournal::Keep(const QString &path)
{
    if (path.isEmpty())
        return true;
    const QString key = Key(path);
    for (const TEntry &e : entries_)
        if (e.path == key)
            return true;
    TEntry e;
    e.path = key;
    QFile f(key);
    e.existed = QFileInfo::exists(key);
    if (e.existed) {
        if (!f.open(QIODevice::ReadOnly))
            return false;
        e.bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return false;
    }
    entries_.append(e);
    return true;
}

bool TFileJournal::Restore()
{
    bool ok = true;
    for (const TEntry &e : entries_) {
        if (e.existed)
            ok = qv::SaveBytesComplete(e.path, e.bytes) && ok;
        else if (QFileInfo::exists(e.path))
            ok = QFile::remove(e.path) && ok;
    }
    if (ok)
        entries_.clear();
    return ok;
}

} // namespace pe
