#include "frame/hv_projectfile_picture.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

#include "platform/qv_savefile.h"

namespace projectfile {

namespace {

// Extension of the file-name part, with its dot; empty when it has none.
QString ExtensionOf(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > cut ? path.mid(dot) : QString();
}

} // namespace

QString PictureTarget(const QString &projectFile, const QString &picture)
{
    const QString ext = ExtensionOf(projectFile);
    const QString base = projectFile.left(projectFile.size() - ext.size());
    return base + ExtensionOf(picture);
}

bool IsSameFile(const QString &a, const QString &b)
{
    struct stat sa {}, sb {};
    const QByteArray pa = QFile::encodeName(a), pb = QFile::encodeName(b);
    if (::stat(pa.constData(), &sa) != 0 || ::stat(pb.constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void CopyProjectPicture(const QString &projectFile, TProjectDef &def)
{
    if (def.GraphFileName.isEmpty() || !QFileInfo(def.GraphFileName).isFile()) {
        def.GraphFileName.clear();
        return;
    }
    const QString target = PictureTarget(projectFile, def.GraphFileName);
    // A picture named like the process file itself cannot sit beside it.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(projectFile).absoluteFilePath()
        || IsSameFile(target, projectFile)) {
        def.GraphFileName.clear();
        return;
    }
    if (IsSameFile(def.GraphFileName, target) || qv::CopyFileComplete(def.GraphFileName, target))
        def.GraphFileName = target;
}

} // namespace projectfile
