/*
 * Names and writes a curve set's two files: the curve data file and the process copy beside it.
 * CurveSetFileNames derives both names, and ProcessCopyForChannels cuts each channel list of the
 * process down to the downloaded channels. FilesWrittenByCurveSetSave lists what a save would
 * touch, and SaveCurveSetFiles writes the copy, then the data.
 */
#include "link/hv_downloadfiles.h"

#include "frame/hv_common_datafile.h"
#include "frame/hv_projectfile.h"
#include "frame/hv_projectfile_picture.h"

namespace {

// Keeps the definitions of the listed channels, renumbered to their positions.
template <typename TChannelDefs>
void KeepChannels(TChannelDefs &defs, const QVector<int> &channels)
{
    TChannelDefs kept;
    for (auto def : defs) {
        // The new ID is the first position of the old one in channels. With channels {3, 5}, a
        // definition for 5 becomes 2, one for 3 becomes 1, and one for 1 is dropped.
        const qsizetype at = channels.indexOf(def.ID);
        if (at < 0)
            continue;
        def.ID = static_cast<uint16_t>(at + 1);
        kept.push_back(def);
    }
    defs = kept;
}

} // namespace

TCurveSetFiles CurveSetFileNames(const QString &processName, qv::TDateTime recordStart)
{
    TCurveSetFiles files;
    files.DataFile = MakeCurveDataFileName(processName, recordStart);
    if (files.DataFile.isEmpty())
        return files;
    const QString ext = QString::fromLatin1(kProjectFileExt);
    // The process file takes the data file's name with the part after its last dot replaced by the
    // process extension.
    files.ProcessFile = files.DataFile.left(files.DataFile.lastIndexOf(u'.')) + ext;
    return files;
}

TProjectDef ProcessCopyForChannels(const TProjectDef &process, const QVector<int> &channels)
{
    TProjectDef copy = process;
    KeepChannels(copy.ReflowOven.Channels, channels);
    KeepChannels(copy.WaveSolder.ChannelDefs, channels);
    KeepChannels(copy.Laminator.Channels, channels);
    return copy;
}

QStringList FilesWrittenByCurveSetSave(const TDevData &devData, const TProjectDef &process,
                                       const QVector<int> &channels)
{
    const TCurveSetFiles files = CurveSetFileNames(devData.ProjectName, devData.RecordStart);
    // A process name that yields no file names leaves nothing to ask about.
    if (files.DataFile.isEmpty())
        return {};
    return QStringList{files.DataFile}
           + projectfile::FilesWrittenBySave(files.ProcessFile, ProcessCopyForChannels(process, channels));
}

TCurveSetSave SaveCurveSetFiles(const TDevData &devData, const TProjectDef &process, const QVector<int> &channels,
                                TCurveSetFiles &files)
{
    files = CurveSetFileNames(devData.ProjectName, devData.RecordStart);
    TProjectDef copy = ProcessCopyForChannels(process, channels);
    if (!SaveProjectFile(files.ProcessFile, copy))
        return TCurveSetSave::ProcessCopyFailed;
    if (!SaveCurveDataFile(files.DataFile, devData))
        return TCurveSetSave::DataFileFailed;
    return TCurveSetSave::Saved;
}
