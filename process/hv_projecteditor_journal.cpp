/*
 * Records each file's state before the editor's first save touches it and puts it back on cancel.
 * Keep must run before the save that writes a path, and Restore replays every recorded entry.
 */
#include "process/hv_projecteditor_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "frame/hv_xmlstore.h"
#include "platform/qv_readfile.h"
#include "platform/qv_savefile.h"

namespace pe {

namespace {

// Makes relative paths and paths with dot segments that name one file map to a single entry.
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
    // A missing file is recorded with no bytes, so Restore deletes what the save created; a failed
    // read returns before anything is appended.
    e.existed = QFileInfo::exists(key);
    // Only what a save writes is kept: a process file or a picture.
    if (e.existed && !qv::ReadRegularFile(key, std::max(kMaxXmlFileSize, qv::kMaxPictureFileSize), e.bytes))
        return false;
    entries_.append(e);
    return true;
}

bool TFileJournal::Restore()
{
    bool ok = true;
    // Each result is combined after the action runs, so one failing file does not stop the later
    // files from being restored.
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
