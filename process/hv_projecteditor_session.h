#pragma once
// The editor's save and cancel, free of windows. A save reads the pages
// into a working copy, which becomes the edited process only when the file
// was written; before a save first touches a file (the process file, the
// picture copied beside it) its bytes are kept, so cancel can put back every
// file as it was when the window opened.
#include <QString>

#include "frame/hv_common_project.h"
#include "process/hv_projecteditor_journal.h"

namespace pe {

class TEditSession {
public:
    TProjectDef ProjectDef;     // the process being edited
    QString FileName;           // the process file a save writes
    bool IsNew = false;

    // The window is shown: nothing saved yet.
    void Begin();
    // Writes a working copy; on success it becomes ProjectDef and the record
    // last written. False (ProjectDef and the files' kept bytes unchanged)
    // when the file could not be written.
    bool Save(TProjectDef work);
    // Undoes every save since Begin; true also when nothing was saved.
    // False (Saved stays true) when a file could not be put back.
    bool Cancel();

    bool Saved() const { return saved_; }
    // What the opener takes back: the record last written.
    const TProjectDef &LastSaved() const { return lastSaved_; }
    // The message of a failed cancel.
    QString CancelFailureMessage() const;

private:
    bool saved_ = false;
    TProjectDef lastSaved_;
    TFileJournal journal_;
};

} // namespace pe
