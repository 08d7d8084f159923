/*
 * Holds the download window's logic: reading the logger's state for a refresh, the texts of the
 * record and process lists, the channel choice per process type, and the download itself.
 * RunDownload asks about existing files first, then talks to the logger through the driver. It
 * turns the values into a curve set with BuildDownloadedCurveSet, names unnamed reflow channels in
 * a process copy and saves both files. Each logger dialogue ends with Disconnect once the device
 * was found.
 */
#include "link/hv_datadownload_logic.h"

#include "frame/qvu_common.h"

using namespace hv_datadownload_res;

namespace {

// The first "%d" of a translatable format; a translation never decides how
// its argument is read.
QString FormatNumber(const QString &format, int n)
{
    // Only the first "%d" is replaced, and a format without one comes back unchanged: "A %d %d"
    // with 3 gives "A 3 %d".
    QString text = format;
    const qsizetype at = text.indexOf(QLatin1String("%d"));
    return at < 0 ? text : text.replace(at, 2, QString::number(n));
}

template <typename TChannelDefs>
TChannelChoice NamedChannels(const TChannelDefs &defs, int channelCount)
{
    TChannelChoice choice;
    for (int ch = 1; ch <= channelCount; ++ch) {
        // A channel with a definition is checked even when that definition has no name, and it
        // then keeps the default name. Only the first definition with the channel's number counts.
        TChannelItem item{DefaultChannelName(ch), false};
        for (const auto &def : defs) {
            if (def.ID != ch)
                continue;
            if (!def.Name.isEmpty())
                item.Text = def.Name;
            item.Checked = true;
            break;
        }
        choice.Items << item;
    }
    choice.ShowGroup = true;
    return choice;
}

// The curve set's record start: the recording's, or the time of the download.
qv::TDateTime CurveSetStart(const TDownloadRequest &request, qv::TDateTime now)
{
    return request.UseRecordTime ? request.Record.StartTime : now;
}

// The files a download writes, known before anything is transferred.
QStringList DownloadTargets(const TDownloadRequest &request, qv::TDateTime now)
{
    TDevData named;
    named.ProjectName = request.Process.ProjectName;
    named.RecordStart = CurveSetStart(request, now);
    return FilesWrittenByCurveSetSave(named, request.Process, request.Channels);
}

} // namespace

TDownloadDeviceState ReadDownloadDeviceState(TVamirHavrel &driver)
{
    TDownloadDeviceState state;
    state.Found = driver.FindDevice(state.Dev);
    if (!state.Found)
        return state;
    // The && short-circuits, so a failed period read skips the temperature, and the record list is
    // read only when both reads succeeded.
    state.StateRead = driver.ReadSamplePeriod(state.SamplePeriod) && driver.ReadInternalTemp(state.InternalTemp);
    if (state.StateRead)
        state.Ok = driver.ReadRecordList(state.Records);
    driver.Disconnect();
    return state;
}

QStringList RecordRowTexts(const TVHVRecordInf &rec)
{
    return {QString::number(rec.Index + 1), qv::FormatLogStamp(rec.StartTime), QString::number(rec.SampleCount)};
}

QString TrimBlanksAndControls(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    // Every code unit up to U+0020 counts, which covers the space and the C0 controls. "\t ab\n"
    // gives "ab", and an all-blank text gives an empty string.
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

bool ProjectMatchesFilter(const QString &name, const QString &filter)
{
    const QString f = TrimBlanksAndControls(filter);
    return f.isEmpty() || TextContains(name, f, false);
}

QString DefaultChannelName(int channel)
{
    return FormatNumber(fmt_channelid.Str(), channel);
}

TChannelChoice ChannelChoiceFor(const TProjectDef &process, int channelCount)
{
    switch (process.OvenType) {
    case 0:
        return NamedChannels(process.ReflowOven.Channels, channelCount);
    case 2:
        return NamedChannels(process.Laminator.Channels, channelCount);
    // This type ignores the process's definitions and leaves ShowGroup false, so every channel is
    // downloaded.
    case 1: {
        TChannelChoice choice;
        for (int ch = 1; ch <= channelCount; ++ch)
            choice.Items << TChannelItem{DefaultChannelName(ch), true};
        return choice;
    }
    default:
        return {};
    }
}

void NameUnnamedReflowChannels(TProjectDef &process, int channelCount)
{
    QVector<TROChannelDef> &defs = process.ReflowOven.Channels;
    for (int ch = 1; ch <= channelCount; ++ch) {
        // Scanning backwards names only the last definition with each number; earlier duplicates
        // stay as they are.
        for (qsizetype i = defs.size() - 1; i >= 0; --i) {
            if (defs[i].ID != ch)
                continue;
            if (defs[i].Name.isEmpty())
                defs[i].Name = DefaultChannelName(ch);
            break;
        }
    }
}

bool BuildDownloadedCurveSet(const TDownloadRequest &request, const QVector<float> &values, int32_t count,
                             int32_t channelCount, qv::TDateTime now, TDevData &devData)
{
    // Reset first, so a false return leaves an empty curve set.
    devData = TDevData{};
    // The product is formed in qsizetype, so a large count times the channel count cannot overflow
    // int.
    if (count <= 0 || channelCount != request.ChannelCount ||
        values.size() != static_cast<qsizetype>(count) * channelCount)
        return false;
    for (int ch : request.Channels)
        if (ch < 1 || ch > channelCount)
            return false;
    devData.ProjectName = request.Process.ProjectName;
    devData.SampleCount = count;
    devData.RecordStart = CurveSetStart(request, now);
    devData.SamplePeriod = request.SamplePeriod;
    devData.CurveName = TrimBlanksAndControls(request.CurveName);
    for (qsizetype i = 0; i < request.Channels.size(); ++i) {
        TChannelData channel;
        channel.ChannelId = static_cast<int16_t>(i + 1);
        // Values lie channel after channel. With count 100, four logger channels and Channels {2,
        // 4}, curve 1 takes values 100..199 and curve 2 takes values 300..399.
        channel.Samples = values.mid(static_cast<qsizetype>(request.Channels[i] - 1) * count, count);
        devData.Channels << channel;
    }
    return true;
}

TDownloadOutcome RunDownload(TVamirHavrel &driver, const TDownloadRequest &request, TVHVProgress *progress)
{
    TDownloadOutcome outcome;
    // Taken once, so the names asked about are the names written.
    const qv::TDateTime now = qv::Now();
    // The same record downloaded again gets the same names: the set there
    // may hold what the user changed since, so it is replaced only when
    // asked. Asked before the port is opened: a "否" costs no transfer.
    if (!ConfirmReplaceFiles(DownloadTargets(request, now))) {
        outcome.Result = TDownloadResult::NotReplaced;
        // Files carries the names of the kept set even though nothing was written.
        outcome.Files = CurveSetFileNames(request.Process.ProjectName, CurveSetStart(request, now));
        return outcome;
    }
    TVHVDev dev;
    // A missing logger keeps the default result NotFound.
    if (!driver.FindDevice(dev))
        return outcome;
    QVector<float> values;
    int32_t count = 0;
    if (!driver.DownloadRecord(request.Record.Index, values, count, progress)) {
        outcome.Result = TDownloadResult::DownloadFailed;
        outcome.Status = driver.Status();
        driver.Disconnect();
        return outcome;
    }
    // The channel count is read before Disconnect, and the build compares it with the count from
    // the refresh.
    const int32_t channelCount = driver.ChannelCount();
    driver.Disconnect();
    TDevData devData;
    if (!BuildDownloadedCurveSet(request, values, count, channelCount, now, devData)) {
        outcome.Result = TDownloadResult::LoggerChanged;
        return outcome;
    }
    TProjectDef process = request.Process;
    // The named copy goes to the save, so the saved process shows a name for every downloaded
    // reflow channel; the request's own process is not changed.
    NameUnnamedReflowChannels(process, channelCount);
    switch (SaveCurveSetFiles(devData, process, request.Channels, outcome.Files)) {
    case TCurveSetSave::Saved:
        outcome.Result = TDownloadResult::Saved;
        break;
    case TCurveSetSave::ProcessCopyFailed:
        outcome.Result = TDownloadResult::ProcessCopyFailed;
        break;
    case TCurveSetSave::DataFileFailed:
        outcome.Result = TDownloadResult::DataFileFailed;
        break;
    }
    return outcome;
}
