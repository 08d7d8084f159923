/*
 * Carries out the process manager's folder commands. A typed name goes through CheckProjectName,
 * in a fixed order of checks, and AskProjectName repeats the prompt until a name passes or is
 * dropped. Duplicate and rename save a changed copy through SaveCopy, and rename and remove then
 * delete the old files. MayDeletePicture lets a picture be deleted only when it is the entry's own
 * copy and no other entry uses it, comparing paths with SamePath. Messages and the delete question
 * go through the message sink.
 */
#include "process/hv_projectman_logic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "frame/hv_common_settings.h"
#include "frame/hv_projectfile_picture.h"
#include "frame/qvu_common.h"
#include "frame/qvf_inputdlg_res.h"
#include "platform/qv_msgsink.h"
#include "process/hv_projectman_res.h"
#include "process/hv_projecteditor_validators.h"

namespace pm {

namespace res = hv_projectman_res;

namespace {

// A name in the folder listing, whatever it is (a broken link too).
bool Present(const QString &path)
{
    // exists() follows a link and is false for a broken one, so isSymLink() is needed to count
    // such a link as present.
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

bool SamePath(const QString &a, const QString &b)
{
    // An empty path matches nothing, so a record without a picture never counts as sharing one.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Cleaned absolute paths catch different spellings of one path; IsSameFile is asked only when
    // those strings differ.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath())
           || projectfile::IsSameFile(a, b);
}

// The save copies the picture beside the new file; a failed save takes that
// copy away again (the name rules made sure nothing stood there before).
bool SaveCopy(const QString &fileName, TProjectDef &def)
{
    // SaveProjectFile may change GraphFileName, which is why it is compared afterwards: a failed
    // save removes the picture only when the name now differs from the one it had before, so the
    // source picture is never removed.
    const QString before = def.GraphFileName;
    if (SaveProjectFile(fileName, def))
        return true;
    if (!def.GraphFileName.isEmpty() && !SamePath(def.GraphFileName, before))
        QFile::remove(def.GraphFileName);
    return false;
}

} // namespace

QVector<int> FilterProjects(const TProjectEntries &entries, const QString &filter)
{
    QVector<int> shown;
    // A filter of only spaces shows every entry.
    const bool all = filter.trimmed().isEmpty();
    for (int i = 0; i < entries.size(); ++i)
        if (all || TextContains(entries[i].Def.ProjectName, filter, true))
            shown.append(i);
    return shown;
}

bool ProjectNameExists(const TProjectEntries &entries, const QString &name)
{
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&](const TProjectFileEntry &e) { return SameText(e.Def.ProjectName, name); });
}

bool ProjectFileNameTaken(const QString &folder, const QString &name, const QString &picture)
{
    const QString pictureExt = QFileInfo(picture).suffix();
    // The first character is dropped so the extension compares with QFileInfo::suffix(), which has
    // no leading dot.
    const QString processExt = QString::fromLatin1(kProjectFileExt).mid(1);
    const QFileInfoList found =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : found) {
        // completeBaseName keeps all but the last suffix: "a.b.png" compares as "a.b" with suffix
        // "png".
        if (!SameText(fi.completeBaseName(), name))
            continue;
        const QString ext = fi.suffix();
        if (SameText(ext, processExt) || IsPictureFileName(fi.fileName())
            || (!pictureExt.isEmpty() && SameText(ext, pictureExt)))
            return true;
    }
    return false;
}

TNameCheck CheckProjectName(const QString &name, const TProjectEntries &entries, const QString &folder,
                            const QString &oldName, const QString &picture)
{
    // The order matters. Unchanged is checked only after the name passes the validity and length
    // rules, and before the existence check, so renaming to the same name never reports the entry
    // itself as existing. Renaming "Abc" to "abc" differs from oldName and then meets its own
    // entry in ProjectNameExists, which ignores case, giving kExists.
    if (name.isEmpty())
        return TNameCheck::kEmpty;
    if (!IsValidFileName(name))
        return TNameCheck::kInvalid;
    if (ProjectNameBytes(name) > MaxProjectNameBytes(folder, DataPath))
        return TNameCheck::kTooLong;
    if (!oldName.isEmpty() && name == oldName)
        return TNameCheck::kUnchanged;
    if (ProjectNameExists(entries, name) || ProjectFileNameTaken(folder, name, picture))
        return TNameCheck::kExists;
    return TNameCheck::kAccept;
}

std::optional<QString> AskProjectName(const TNamePrompt &prompt, const QString &promptText,
                                      const QString &defaultText, const TProjectEntries &entries,
                                      const QString &folder, const QString &oldName, const QString &picture)
{
    // Leaves only on an accepted name, an unchanged name or a cancel; each other outcome shows its
    // message and prompts again with the same default text.
    while (true) {
        QString typed;
        if (!prompt(promptText, defaultText, typed))
            return std::nullopt;
        const QString name = typed.trimmed();
        switch (CheckProjectName(name, entries, folder, oldName, picture)) {
        case TNameCheck::kAccept:
            return name;
        case TNameCheck::kUnchanged:
            return std::nullopt;
        case TNameCheck::kEmpty:
            ShowInfoMsg(res::hint_musthavename);
            break;
        case TNameCheck::kInvalid:
            ShowInfoMsg(qvf_inputdlg_res::hint_foundinvalidchar);
            break;
        case TNameCheck::kTooLong:
            ShowInfoMsg(pe::FillFormat(res::fmt_technametoolong,
                                       {QString::number(MaxProjectNameBytes(folder, DataPath))}));
            break;
        case TNameCheck::kExists:
            ShowInfoMsg(res::hint_technameexista);
            break;
        }
    }
}

bool DeleteProjectFile(const QString &path)
{
    // Nothing to delete counts as success.
    if (path.isEmpty() || !Present(path))
        return true;
    QFile::remove(path);
    // Success is judged by whether the name is still present, not by what remove returned.
    if (!Present(path))
        return true;
    ShowErrorMsg(res::hint_deltechfilefailed.Str() + QStringLiteral("\r\n") + path);
    return false;
}

bool MayDeletePicture(const TProjectEntries &entries, int index, const QString &stillNamed)
{
    const TProjectFileEntry &entry = entries[index];
    const QString picture = entry.Def.GraphFileName;
    // The picture must be a picture file whose path equals the target a save of this entry's file
    // would copy it to, and it must not be the path the replacing record still names.
    if (picture.isEmpty() || !IsPictureFileName(picture)
        || !SamePath(picture, projectfile::PictureTarget(entry.FileName, picture)) || SamePath(stillNamed, picture))
        return false;
    for (int i = 0; i < entries.size(); ++i)
        if (i != index && SamePath(entries[i].Def.GraphFileName, picture))
            return false;
    return true;
}

bool DuplicateProject(const TProjectEntries &entries, int index, const QString &newName, const QString &folder)
{
    TProjectDef copy = entries[index].Def;
    copy.ProjectName = newName;
    // The copy keeps the source's picture name, and SaveCopy undoes any picture it copied if the
    // save fails.
    if (SaveCopy(ProjectFileNameIn(folder, QString(), newName, 0), copy))
        return true;
    ShowErrorMsg(res::hint_duptechfailed);
    return false;
}

bool RenameProject(const TProjectEntries &entries, int index, const QString &newName, const QString &folder)
{
    const TProjectFileEntry &entry = entries[index];
    TProjectDef copy = entry.Def;
    copy.ProjectName = newName;
    bool ok = SaveCopy(ProjectFileNameIn(folder, QString(), newName, 0), copy);
    // The old file must exist and go; then its own picture, unless the new
    // record still names it.
    ok = ok && QFileInfo(entry.FileName).isFile() && QFile::remove(entry.FileName);
    const QString picture = entry.Def.GraphFileName;
    // The old picture is removed only after the new save and the old file's removal have both
    // succeeded, and only when the saved copy, as the save left it, names a different picture.
    if (ok && MayDeletePicture(entries, index, copy.GraphFileName) && Present(picture))
        ok = QFile::remove(picture);
    if (!ok)
        ShowErrorMsg(res::hint_renametechfailed);
    return ok;
}

bool RemoveProject(const TProjectEntries &entries, int index)
{
    const TProjectFileEntry &entry = entries[index];
    // A declined question returns false with nothing touched.
    if (!qv::MessageSink().Question(pe::FillFormat(res::fmt_deltech, {entry.Def.ProjectName})))
        return false;
    // The picture goes first; when it cannot be deleted the process file is kept and false is
    // returned.
    if (MayDeletePicture(entries, index, QString()) && !DeleteProjectFile(entry.Def.GraphFileName))
        return false;
    if (!DeleteProjectFile(entry.FileName))
        return false;
    ShowInfoMsg(res::hint_deltechsucceed);
    return true;
}

} // namespace pm
