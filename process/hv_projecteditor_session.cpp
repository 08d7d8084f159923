/*
 * TEditSession runs the editor's save and cancel. Begin resets the session and must come first.
 * Save first keeps every file the write will touch in the journal, then writes, then commits the
 * working copy. Cancel puts the kept files back through the journal.
 */
#include "process/hv_projecteditor_session.h"

#include <QFileInfo>

#include "frame/hv_projectfile.h"
#include "frame/hv_projectfile_picture.h"
#include "process/hv_projecteditor_res.h"

namespace pe {

void TEditSession::Begin()
{
    saved_ = false;
    lastSaved_ = ProjectDef;
    journal_.Clear();
}

bool TEditSession::Save(TProjectDef work)
{
    // Files are kept before anything is written. If any keep fails, nothing is written and nothing
    // changes.
    for (const QString &f : projectfile::FilesWrittenBySave(FileName, work))
        if (!journal_.Keep(f))
            return false;
    if (!SaveProjectFile(FileName, work))
        return false;
    // ProjectDef changes only after the file was written.
    ProjectDef = work;
    lastSaved_ = work;
    saved_ = true;
    return true;
}

bool TEditSession::Cancel()
{
    // saved_ stays false here, whatever Restore answers.
    if (!saved_) {
        // A failed first save may have copied nothing; still put back
        // whatever it touched.
        return journal_.Restore();
    }
    if (!journal_.Restore())
        return false;
    saved_ = false;
    return true;
}

QString TEditSession::CancelFailureMessage() const
{
    return IsNew ? hv_projecteditor_res::hint_cancelnewprojectfailed.Str()
                 : hv_projecteditor_res::hint_canceleditprojectfailed.Str();
}

} // namespace pe
