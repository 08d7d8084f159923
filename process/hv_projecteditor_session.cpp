#include "process/hv_projecteditor_session.h"

#include <QFileInfo>

#include "frame/hv_projectfile.h"
#include "frame/hv_projectfile_picture.h"
#include "process/hv_projecteditor_res.h"

namespace pe {

QStringList FilesTouchedBySave(const QString &fileName, const TProjectDef &def)
{
    QStringList files{fileName};
    if (!def.GraphFileName.isEmpty() && QFileInfo(def.GraphFileName).isFile()) {
        const QString target = projectfile::PictureTarget(fileName, def.GraphFileName);
        if (QFileInfo(target).absoluteFilePath() != QFileInfo(fileName).absoluteFilePath())
            files << target;
    }
    return files;
}

void TEditSession::Begin()
{
    saved_ = false;
    lastSaved_ = ProjectDef;
    journal_.Clear();
}

bool TEditSession::Save(TProjectDef work)
{
    for (const QString &f : FilesTouchedBySave(FileName, work))
        if (!journal_.Keep(f))
            return false;
    if (!SaveProjectFile(FileName, work))
        return false;
    ProjectDef = work;
    lastSaved_ = work;
    saved_ = true;
    return true;
}

bool TEditSession::Cancel()
{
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
