#pragma once
// The process manager's commands on the process folder, free of windows:
// the quick filter, the name rules of new, duplicate and rename, and the
// file rules of duplicate, rename and delete. Messages go through the
// message sink.
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

#include "frame/hv_projectfile.h"
#include "frame/hv_projectfile_picture.h"

namespace pm {

// Each process with the file it was read from.
using TProjectEntries = QVector<TProjectFileEntry>;

// Positions of the entries whose name contains the trimmed filter, ASCII
// letter case ignored; every entry when the filter is blank.
QVector<int> FilterProjects(const TProjectEntries &entries, const QString &filter);
// Some entry has that name, ASCII letter case ignored.
bool ProjectNameExists(const TProjectEntries &entries, const QString &name);
// ".png", ".jpg", ".jpeg" or ".bmp", letter case ignored.
using projectfile::IsPictureFileName;
// The folder holds something named `name` with the process extension, a
// picture extension or the extension of `picture` (the picture a save would
// copy there), letter case ignored, loadable or not.
bool ProjectFileNameTaken(const QString &folder, const QString &name, const QString &picture);

enum class TNameCheck { kAccept, kEmpty, kInvalid, kTooLong, kUnchanged, kExists };
// The trimmed name typed for a new, duplicated or renamed (oldName not
// empty) process. Too long: a file named after it in the process folder
// or the data folder (with the longest suffix the program adds) would not
// fit the file system.
TNameCheck CheckProjectName(const QString &name, const TProjectEntries &entries, const QString &folder,
                            const QString &oldName, const QString &picture);

// Shows the input and answers the typed text; false when cancelled.
using TNamePrompt = std::function<bool(const QString &prompt, const QString &defaultText, QString &value)>;
// Prompts until a name passes, showing why one does not; the trimmed name,
// or nothing when cancelled or (rename) left unchanged.
std::optional<QString> AskProjectName(const TNamePrompt &prompt, const QString &promptText,
                                      const QString &defaultText, const TProjectEntries &entries,
                                      const QString &folder, const QString &oldName, const QString &picture);

// Deletes a file unless its name is empty or it is not there; true when it
// is gone. A failure shows "删除文件失败，请手工删除以下文件：" and the path.
bool DeleteProjectFile(const QString &path);
// The entry's picture is its own copy (beside its file under the file's
// base name), no other entry shows it, and `stillNamed` (the picture of a
// record saved in its place) is not it.
bool MayDeletePicture(const TProjectEntries &entries, int index, const QString &stillNamed);

// The commands on entries[index] of the process folder; each shows its own
// failure and answers whether it changed the folder.
bool DuplicateProject(const TProjectEntries &entries, int index, const QString &newName, const QString &folder);
bool RenameProject(const TProjectEntries &entries, int index, const QString &newName, const QString &folder);
bool RemoveProject(const TProjectEntries &entries, int index);

} // namespace pm
