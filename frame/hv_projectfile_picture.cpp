#include "frame/hv_projectfile_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

#include <sys/stat.h>

#include "platform/qv_readfile.h"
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

bool IsPictureFileName(const QString &path)
{
    const QString ext = QFileInfo(path).suffix();
    for (const char *known : {"png", "jpg", "jpeg", "bmp"})
        if (ext.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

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

namespace {

bool IsProjectFile(const QString &target, const QString &projectFile)
{
    return QFileInfo(target).absoluteFilePath() == QFileInfo(projectFile).absoluteFilePath()
           || IsSameFile(target, projectFile);
}

} // namespace

QString PictureCopyTarget(const QString &projectFile, const QString &picture)
{
    // As CopyProjectPicture judges it: a file that does not read as a
    // picture is not copied, so a question must not name its copy.
    QImage image;
    if (!IsPictureFileName(picture) || !qv::ReadPictureFile(picture, image))
        return {};
    const QString target = PictureTarget(projectFile, picture);
    return IsProjectFile(target, projectFile) || IsSameFile(picture, target) ? QString() : target;
}

QStringList FilesWrittenBySave(const QString &projectFile, const TProjectDef &def)
{
    QStringList files{projectFile};
    const QString picture = PictureCopyTarget(projectFile, def.GraphFileName);
    if (!picture.isEmpty())
        files << picture;
    return files;
}

void CopyProjectPicture(const QString &projectFile, TProjectDef &def)
{
    // A stored name may be any file beside the process (a curve data file,
    // another process file): copied under the process's base name it would
    // replace the set's own file of that kind. Only a picture is copied, and
    // only as the bytes that were checked.
    QImage picture;
    QByteArray bytes;
    if (def.GraphFileName.isEmpty() || !IsPictureFileName(def.GraphFileName)
        || !qv::ReadPictureFile(def.GraphFileName, picture, {}, &bytes)) {
        def.GraphFileName.clear();
        return;
    }
    const QString target = PictureTarget(projectFile, def.GraphFileName);
    // A picture named like the process file itself cannot sit beside it.
    if (IsProjectFile(target, projectFile)) {
        def.GraphFileName.clear();
        return;
    }
    if (IsSameFile(def.GraphFileName, target) || qv::SaveBytesComplete(target, bytes))
        def.GraphFileName = target;
}

} // namespace projectfile
