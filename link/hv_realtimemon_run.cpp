/*
 * Implements the windowless run. Samples are kept in fixed-size blocks, numbers are turned into
 * texts, and the tick turns the newest live values into one sample. The data flows one way:
 * TakeReport and TakeValues store what the reading thread delivered, and each Tick appends a copy
 * of Live_ as one sample while passing display-unit values to the view. After a run, MakeDevData
 * builds a TDevData from the stored samples, and SaveMonitorRun writes it through the curve-set
 * saving.
 */
#include "link/hv_realtimemon_run.h"

#include <algorithm>
#include <cmath>

#include "frame/hv_common_datafile.h"
#include "frame/hv_common_units.h"
#include "link/hv_downloadfiles.h"
#include "platform/qv_numtext.h"

namespace {

// Times are in days, so a millisecond offset is divided by 86,400,000 before it is added.
constexpr double kMsPerDay = 86400000.0;

} // namespace

// ---- samples ----

void THVMonitorSamples::Reset(int channels)
{
    // A negative channel count becomes 0.
    Channels_ = std::max(channels, 0);
    Count_ = 0;
    Blocks_.clear();
}

void THVMonitorSamples::Append(const QVector<float> &values)
{
    // A new block of 1024 samples is allocated when the previous one is full. With 3 channels a
    // block holds 3072 floats, and sample 1025 lands in block 1 at offset (1025 % 1024) × 3 = 3.
    if (Count_ % kBlockSamples == 0)
        Blocks_.push_back(std::make_unique<float[]>(static_cast<size_t>(kBlockSamples) * Channels_));
    float *row = Blocks_.back().get() + static_cast<size_t>(Count_ % kBlockSamples) * Channels_;
    for (int c = 0; c < Channels_; ++c)
        row[c] = c < values.size() ? values[c] : 0.0f;
    ++Count_;
}

float THVMonitorSamples::Value(int sample, int channel) const
{
    // Any index out of range reads as 0 instead of failing.
    if (sample < 0 || sample >= Count_ || channel < 0 || channel >= Channels_)
        return 0;
    const float *block = Blocks_[static_cast<size_t>(sample / kBlockSamples)].get();
    return block[static_cast<size_t>(sample % kBlockSamples) * Channels_ + channel];
}

// ---- texts ----

int SampleTimerPeriodMs(double seconds)
{
    // Rounded and at least 1 ms. For example, 0.05 s gives 50, and 0.0004 s rounds to 0, which
    // becomes 1.
    return static_cast<int>(std::max(1.0, std::nearbyint(seconds * 1000)));
}

QString ShownValueText(double shown)
{
    return qv::FormatFixedLocal(shown, 1);
}

QString LiveValueText(float celsius)
{
    return ShownValueText(ToDisplayTemp(celsius));
}

QStringList LiveValueTexts(const QVector<float> &celsius)
{
    QStringList texts;
    texts.reserve(celsius.size());
    for (float c : celsius)
        texts << LiveValueText(c);
    return texts;
}

QString THVMonitorRun::SampleTimeText(int index) const
{
    // Rounded to whole milliseconds because the period is a float. Index 3 at 0.05 s gives 150 ms,
    // added to the start time as a fraction of a day.
    const double ms = std::nearbyint(static_cast<double>(index) * SamplePeriod_ * 1000);
    qv::TDateTimeFields f = qv::DecodeDateTime(StartTime_ + ms / kMsPerDay);
    return QStringLiteral("%1:%2:%3-%4")
        .arg(f.hour, 2, 10, QChar(u'0'))
        .arg(f.minute, 2, 10, QChar(u'0'))
        .arg(f.second, 2, 10, QChar(u'0'))
        .arg(f.msec, 3, 10, QChar(u'0'));
}

QString THVMonitorRun::PointText(int index) const
{
    if (!ChartHasData_)
        return QString();
    // Seconds are rounded. At 0.05 s, index 7 is 0.35 s and shows the start second, while index 30
    // is 1.5 s and shows one second later.
    const double seconds = std::nearbyint(static_cast<double>(index) * SamplePeriod_);
    return qv::FormatTime(StartTime_ + seconds * 1000 / kMsPerDay);
}

QString THVMonitorRun::VerGridMark(int index) const
{
    // LastRedraw_ starts at 0 and Start sets it to the start time. Example: index 20 at 0.05 s
    // gives "1.00"".
    if (LastRedraw_ <= 1 || SamplePeriod_ <= 0)
        return QString();
    return qv::FormatFixedLocal(static_cast<double>(index) * SamplePeriod_, 2) + QLatin1Char('"');
}

// ---- the run ----

void THVMonitorRun::Start(qv::TDateTime now, float period)
{
    StartTime_ = now;
    LastRedraw_ = now;
    SamplePeriod_ = period;
    Report_ = THVMonitorReport{};
    ChartHasData_ = false;
    Busy_ = false;
    // The channel count is kept; only the samples are dropped.
    Samples_.Reset(Samples_.Channels());
}

void THVMonitorRun::SetupChannels(int channels)
{
    // Resizes to the new channel count with every live value set to 0.
    Live_.fill(0.0f, std::max(channels, 0));
    Samples_.Reset(channels);
    ChartHasData_ = false;
}

void THVMonitorRun::TakeReport(const THVMonitorReport &report)
{
    Report_ = report;
}

void THVMonitorRun::TakeValues(const QVector<float> &celsius)
{
    // Copies only the common length, so a longer read does not grow Live_ and a shorter one leaves
    // the tail as it was.
    const qsizetype n = std::min(Live_.size(), celsius.size());
    std::copy_n(celsius.constBegin(), n, Live_.begin());
}

bool THVMonitorRun::Tick(IHVMonitorView &view)
{
    // Nothing is sampled until the thread reports running with data. A tick arriving while another
    // is still inside a view call is refused.
    if (!Report_.Running || !Report_.HasData || Busy_)
        return false;
    // Clears Busy_ on every exit, including when a view call throws.
    struct TBusy {
        bool &flag;
        explicit TBusy(bool &f) : flag(f) { flag = true; }
        ~TBusy() { flag = false; }
    } busy(Busy_);
    ChartHasData_ = true;
    view.SuspendRedraw();
    QVector<float> display(Live_.size());
    std::transform(Live_.constBegin(), Live_.constEnd(), display.begin(), [](float c) { return ToDisplayTemp(c); });
    // The point index is the sample count before appending, so point i of the chart is sample i.
    view.AppendPoint(Samples_.Count(), display);
    Samples_.Append(Live_);
    const qv::TDateTime now = qv::Now();
    // The chart stays suspended between redraws. At a 50 ms period about ten ticks share one
    // ResumeRedraw and one grid update.
    if (qv::MilliSecondsBetween(now, LastRedraw_) >= kRedrawMs) {
        view.ShowLiveValues(qv::FormatTime(now), LiveValueTexts(Live_));
        view.ResumeRedraw();
        LastRedraw_ = now;
    }
    return true;
}

bool THVMonitorRun::MakeDevData(const QString &projectName, TDevData &devData) const
{
    devData = TDevData{};
    // devData is reset first, so a refused build leaves it empty.
    if (Samples_.Count() < 2)
        return false;
    devData.RecordStart = StartTime_;
    devData.SampleCount = Samples_.Count();
    devData.SamplePeriod = SamplePeriod_;
    devData.ProjectName = projectName;
    for (int c = 0; c < Samples_.Channels(); ++c) {
        TChannelData channel;
        // Channel ids are 1-based.
        channel.ChannelId = static_cast<int16_t>(c + 1);
        channel.Samples.resize(Samples_.Count());
        for (int i = 0; i < Samples_.Count(); ++i)
            channel.Samples[i] = Samples_.Value(i, c);
        devData.Channels << channel;
    }
    return true;
}

THVMonitorSave SaveMonitorRun(const THVMonitorRun &run, const TProjectDef *process)
{
    THVMonitorSave result;
    TDevData devData;
    // No process, or fewer than two samples, leaves both flags false.
    if (!process || !run.MakeDevData(process->ProjectName, devData))
        return result;
    QVector<int> channels;
    // Every channel of the run is saved: 1 to N.
    for (int c = 1; c <= run.Samples().Channels(); ++c)
        channels << c;
    TCurveSetFiles files;
    switch (SaveCurveSetFiles(devData, *process, channels, files)) {
    case TCurveSetSave::Saved: result.DataFileSaved = true; break;
    case TCurveSetSave::DataFileFailed: break;
    case TCurveSetSave::ProcessCopyFailed:
        result.ProcessCopyFailed = true;
        // If the process copy failed, the data file is written separately, but only if
        // SaveCurveSetFiles set a path for it.
        result.DataFileSaved = !files.DataFile.isEmpty() && SaveCurveDataFile(files.DataFile, devData);
        break;
    }
    return result;
}
