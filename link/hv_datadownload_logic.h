#pragma once
// The download window's work without the window: the logger dialogues of a
// refresh and of a download, the record and process lists, the channel
// choice, and the curve set built from the downloaded values.
#include <QString>
#include <QStringList>
#include <QVector>

#include "frame/hv_common_devdata.h"
#include "frame/hv_common_project.h"
#include "link/hv_downloadfiles.h"
#include "link/hv_vamir_havrel.h"
#include "platform/qv_resstr.h"

namespace hv_datadownload_res {
using qv::TResString;
inline constexpr TResString hint_datadownloadcomplete{"hv_datadownload.hint_datadownloadcomplete", "数据下载完成。"};
inline constexpr TResString hint_savedatafailed{"hv_datadownload.hint_savedatafailed", "数据保存失败，请重试。"};
inline constexpr TResString hint_datadownloadfailed{"hv_datadownload.hint_datadownloadfailed", "数据下载失败，请重试。"};
inline constexpr TResString hint_datanotreplaced{"hv_datadownload.hint_datanotreplaced",
                                                 "数据未保存，已有的文件保持不变。"};
inline constexpr TResString fmt_channelid{"hv_datadownload.fmt_channelid", "通道 %d"};
inline constexpr TResString rgitem_timestamp{"hv_datadownload.rgitem_timestamp", "记录时间,当前系统时间"};
inline constexpr TResString hint_noproject{"hv_datadownload.hint_noproject",
                                           "尚未定义工艺。下载需要一个工艺，请先在“工艺管理”中新建。"};
} // namespace hv_datadownload_res

// ---- refresh ----

struct TDownloadDeviceState {
    bool Found = false;          // a logger answered
    bool StateRead = false;      // its period and internal temperature were read
    bool Ok = false;             // and its record list
    TVHVDev Dev;
    float SamplePeriod = 0;      // s
    float InternalTemp = 0;      // °C
    TVHVRecordInfs Records;      // as the logger listed them
};

// One dialogue: find the logger, read its period, internal temperature and
// record list, disconnect.
TDownloadDeviceState ReadDownloadDeviceState(TVamirHavrel &driver);

// The record list's columns of a recording: number + 1, start as
// "yy-mm-dd hh:mm:ss", sample count.
QStringList RecordRowTexts(const TVHVRecordInf &rec);

// ---- process and channel choice ----

// The text without leading and trailing blanks and control characters.
QString TrimBlanksAndControls(const QString &text);
// The quick filter: an empty filter (after trimming) lists every process;
// otherwise the name contains it, ASCII letters compared without case.
bool ProjectMatchesFilter(const QString &name, const QString &filter);

struct TChannelItem {
    QString Text;
    bool Checked = false;
    bool operator==(const TChannelItem &) const = default;
};

struct TChannelChoice {
    QVector<TChannelItem> Items;   // logger channels 1 .. count
    bool ShowGroup = false;        // hidden: every channel is downloaded
};

// "通道 %d" with the channel number.
QString DefaultChannelName(int channel);
// Reflow oven and laminator: each channel named after the first definition
// with its number (else the default name) and checked when one exists.
// Wave soldering: every channel, default names, all checked, group hidden.
TChannelChoice ChannelChoiceFor(const TProjectDef &process, int channelCount);

// ---- download ----

struct TDownloadRequest {
    TVHVRecordInf Record;
    bool UseRecordTime = true;   // else the current date and time
    TProjectDef Process;
    QVector<int> Channels;       // checked logger channels, 1-based, in list order
    int ChannelCount = 0;        // the logger's at the refresh that built the list
    float SamplePeriod = 0;      // s, read at that refresh
    QString CurveName;
};

enum class TDownloadResult {
    Saved,
    NotFound,
    DownloadFailed,      // the driver failed; Status holds its code
    LoggerChanged,       // the logger no longer matches the lists
    ProcessCopyFailed,
    DataFileFailed,
    NotReplaced,         // the user kept the set that stood under the same names
};

struct TDownloadOutcome {
    TDownloadResult Result = TDownloadResult::NotFound;
    int32_t Status = 0;          // the driver's status after a failed download
    TCurveSetFiles Files;
};

// Gives every reflow-oven channel definition without a name, for channel
// numbers 1 .. count (the last definition of each number), its default name.
void NameUnnamedReflowChannels(TProjectDef &process, int channelCount);

// The curve set of a download: the values hold Count samples of each of the
// download's ChannelCount channels, channel after channel; each requested
// channel becomes the next curve, numbered by position. False when the
// download does not match the request (another channel count than at the
// refresh, or too few values), so nothing is read past the values.
bool BuildDownloadedCurveSet(const TDownloadRequest &request, const QVector<float> &values, int32_t count,
                             int32_t channelCount, qv::TDateTime now, TDevData &devData);

// One question first, with the port closed, when any of the files the
// download writes stands already; on "否" the logger is not asked anything.
// Then one dialogue: find the logger, download the recording (reporting to
// Progress), disconnect; build the curve set and write its files into
// DataPath.
TDownloadOutcome RunDownload(TVamirHavrel &driver, const TDownloadRequest &request, TVHVProgress *progress);
