/*
 * Loads and saves process definitions stored as XML documents, and builds process file names and
 * name-length limits. LoadProjectFile picks a reader by root tag: "ProjectDef" is read by its
 * FileVer, and "Table" is the oldest layout. After a successful read it makes channel colours
 * loadable and sorts wave channels. The folder loaders run LoadProjectFile over a folder listing
 * on several threads and keep only the files that load. LoadProjectList stores that result for
 * ProjectPath in the shared ProjectList. Saving copies the picture beside the file first, so the
 * written document names the copy.
 */
#include "frame/hv_projectfile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "frame/hv_common_rules.h"
#include "frame/hv_common_units.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_projectfile_old.h"
#include "frame/hv_projectfile_picture.h"
#include "frame/hv_projectfile_read.h"
#include "platform/qv_savefile.h"
#include "frame/hv_projectfile_write.h"
#include "frame/hv_xmlstore.h"
#include "frame/qvu_common.h"

using namespace projectfile;

TProjectDefs ProjectList;

namespace {

// Adds "/" only to a non-empty folder that lacks one: "a" becomes "a/", while "" stays "" so the
// name is used as given.
QString WithDelimiter(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// Reads the version-3 layout in order: the header (a failure stops here), then the valid-data
// rules, then the part for the oven kind. Any OvenType other than 0 or 1 is read as a laminator.
bool ReadCurrentVersion(const QDomElement &root, TProjectDef &def)
{
    if (!ReadHeader(root, def))
        return false;
    ReadValidDataRules(root, def);
    switch (def.OvenType) {
    case 0:
        return ReadReflowPart(root, def.ReflowOven, TReflowRules::Current);
    case 1:
        return ReadWavePart(root, def.WaveSolder, TWaveRules::Current);
    default:
        return ReadLaminatorPart(root, def.Laminator);
    }
}

// The picture is optional and a missing Graph group leaves GraphFileName untouched, but FileVer is
// required. A version other than 1, 2 or 3 yields false. For every version, a laminator (OvenType
// 2) that reads successfully has its phases passed through LMPhaseDurationsToTimes.
bool ReadProjectDef(const QDomElement &root, const QString &fileName, TProjectDef &def)
{
    QDomElement graph = FindGroup(root, QStringLiteral("Graph"));
    QString picture;
    if (!graph.isNull() && ReadXmlText(graph, QStringLiteral("FileName"), true, true, picture))
        def.GraphFileName = ResolvePicture(fileName, picture);
    int32_t version = 0;
    if (!ReadXmlInt(root, QStringLiteral("FileVer"), true, version))
        return false;
    bool ok = false;
    if (version == 3)
        ok = ReadCurrentVersion(root, def);
    else if (version == 1 || version == 2)
        ok = ReadProjectDefOlder(root, version, def);
    if (ok && def.OvenType == 2)
        LMPhaseDurationsToTimes(def.Laminator.Phases);
    return ok;
}

// Older layouts take channel colours as read, but the current reader drops a
// channel whose colour lies outside 0..0xFFFFFF: such a colour becomes the
// channel's default, so saving the process again cannot lose the channel.
template <typename TChannels>
void KeepColoursLoadable(TChannels &channels)
{
    for (int i = 0; i < channels.size(); ++i)
        if (channels[i].Color < 0 || channels[i].Color > 0xFFFFFF)
            channels[i].Color = static_cast<int32_t>(DefaultCurveColor(i));
}

} // namespace

QString ProjectFileNameIn(const QString &projectPath, const QString &dataPath, const QString &name,
                          qv::TDateTime recordTime)
{
    if (!IsValidFileName(name))
        return {};
    const QString ext = QString::fromLatin1(kProjectFileExt);
    // Only a record time of exactly 0 selects the process folder; any other value adds a stamp and
    // selects the data folder.
    if (recordTime == 0)
        return WithDelimiter(projectPath) + name + ext;
    return WithDelimiter(dataPath) + name + u' ' + qv::FormatFileStamp(recordTime) + ext;
}

namespace {

// The longest file name of a folder's file system; 255 when it cannot tell.
int NameMaxOf(const QString &folder)
{
    // pathconf answers for the folder's own file system; an empty folder, or a failing call that
    // returns -1, falls back to 255.
    const long max = folder.isEmpty() ? -1 : ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    // The cap of 4096 keeps a huge reported limit inside int; 0 or a negative value gives 255.
    return max > 0 ? static_cast<int>(std::min<long>(max, 4096)) : 255;
}

} // namespace

int MaxProjectNameBytes(const QString &projectPath, const QString &dataPath)
{
    // The smaller limit minus the suffix: folders allowing 255 and 143 bytes give 143 - 21 = 122.
    // A limit under 21 makes the result negative.
    return std::min(NameMaxOf(projectPath), NameMaxOf(dataPath)) - kLongestProjectNameSuffix;
}

int ProjectNameBytes(const QString &name)
{
    // Counts encoded bytes, not characters: three two-byte characters count 6 under UTF-8.
    return static_cast<int>(QFile::encodeName(name).size());
}

QString ProjectFileName(const QString &name, qv::TDateTime recordTime)
{
    return ProjectFileNameIn(ProjectPath, DataPath, name, recordTime);
}

QVector<TProjectFileEntry> LoadProjectEntriesOfFolder(const QString &folder)
{
    QVector<TProjectFileEntry> list;
    // An empty folder name yields no entries without listing anything.
    if (folder.isEmpty())
        return list;
    const QFileInfoList files = ListFolderFiles(folder, u'*' + QString::fromLatin1(kProjectFileExt));
    // Parsing dominates and the files are independent: a few threads take
    // the next file in turn; the results keep the listing order.
    std::vector<TProjectDef> defs(files.size());
    // These are char rather than bool because std::vector<bool> packs bits, so threads writing
    // neighbouring entries would touch the same byte. Each char is its own object.
    std::vector<char> loaded(files.size(), 0);
    // Each next++ is an atomic fetch-and-add, so every index goes to exactly one thread.
    std::atomic<qsizetype> next{0};
    auto work = [&] {
        for (qsizetype i = next++; i < files.size(); i = next++)
            loaded[i] = LoadProjectFile(files.at(i).absoluteFilePath(), defs[i]);
    };
    // One thread per 32 files, capped at the core count: 200 files on 8 cores give min(6, 8) = 6
    // workers. Fewer than 64 files, or a core count of 0, leaves the calling thread working alone.
    const qsizetype threadCount = std::min<qsizetype>(files.size() / 32, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    try {
        // The loop starts at 1 because the calling thread is the last worker. If starting a thread
        // throws, the threads already running keep taking files and are still joined.
        for (qsizetype t = 1; t < threadCount; ++t)
            threads.emplace_back(work);
    } catch (...) {
        // Without more threads this one does the rest.
    }
    work();
    // Every worker must be joined before defs and loaded are read, since the workers write them.
    for (std::thread &t : threads)
        t.join();
    // Walking the indices in order keeps the listing order whichever thread loaded each file.
    for (qsizetype i = 0; i < files.size(); ++i)
        if (loaded[i])
            list.push_back({files.at(i).absoluteFilePath(), std::move(defs[i])});
    return list;
}

TProjectDefs LoadProjectsOfFolder(const QString &folder)
{
    TProjectDefs list;
    for (TProjectFileEntry &e : LoadProjectEntriesOfFolder(folder))
        list.push_back(std::move(e.Def));
    return list;
}

bool LoadProjectList()
{
    // The list is replaced even when it comes back empty, and the call always reports true.
    ProjectList = LoadProjectsOfFolder(ProjectPath);
    return true;
}

bool LoadProjectFile(const QString &fileName, TProjectDef &def)
{
    // Clearing first means a file that fails before any reading never leaves the previous record
    // behind.
    ClearProjectDef(def);
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    try {
        QDomDocument doc;
        if (!LoadXmlDocument(fileName, doc))
            return false;
        const QDomElement root = doc.documentElement();
        bool ok = false;
        // Any other root tag leaves ok false.
        if (root.tagName() == u"ProjectDef")
            ok = ReadProjectDef(root, fileName, def);
        else if (root.tagName() == u"Table")
            ok = ReadTable(root, fileName, def);
        if (ok) {
            // Colours are fixed in all three parts whatever the oven type.
            KeepColoursLoadable(def.ReflowOven.Channels);
            KeepColoursLoadable(def.WaveSolder.ChannelDefs);
            KeepColoursLoadable(def.Laminator.Channels);
        }
        // Wave channels are sorted only for wave processes.
        if (ok && def.OvenType == 1)
            SortWSChannelDefs(def.WaveSolder.ChannelDefs);
        return ok;
    } catch (...) {
        return false;
    }
}

bool SaveProjectFile(const QString &fileName, TProjectDef &def)
{
    if (fileName.isEmpty() || !IsWritableProject(def))
        return false;
    try {
        // The picture is copied before the document is built, so GraphFileName already names the
        // copy. A write that then fails leaves the copied picture and the changed GraphFileName in
        // place.
        CopyProjectPicture(fileName, def);
        // The document is serialised with an indent of 2.
        return qv::SaveBytesComplete(fileName, BuildProjectDocument(def).toByteArray(2));
    } catch (...) {
        return false;
    }
}
