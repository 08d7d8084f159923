#pragma once
// The real-time monitor's run without its window: what the reading thread
// reports, the samples of a run in °C, the sampling tick with its redraw
// every 500 ms, the chart's texts after a run and the curve set a save
// writes. The window drives it on the GUI thread; tests and the benchmark
// drive it directly.
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <memory>
#include <vector>

#include "frame/hv_common_devdata.h"
#include "frame/hv_common_project.h"
#include "platform/qv_datetime.h"

// The state the reading thread reports.
struct THVMonitorReport {
    bool Running = false;    // acquiring
    bool DeviceOk = false;   // found and, once ended, not ended by failures
    int32_t FailCount = 0;   // failed live reads of the run
    bool HasData = false;    // at least one set of live values came

    bool operator==(const THVMonitorReport &) const = default;
};

// The samples of one run in °C, kept in blocks, so the run grows without
// ever being copied.
class THVMonitorSamples {
public:
    void Reset(int channels);
    int Channels() const { return Channels_; }
    int Count() const { return Count_; }
    // One value per channel; missing ones are 0.
    void Append(const QVector<float> &values);
    float Value(int sample, int channel) const;

private:
    static constexpr int kBlockSamples = 1024;
    int Channels_ = 0;
    int Count_ = 0;
    std::vector<std::unique_ptr<float[]>> Blocks_;
};

// The chart and the value grid as the sample path drives them.
class IHVMonitorView {
public:
    virtual ~IHVMonitorView() = default;
    // Chart redrawing off while points are added.
    virtual void SuspendRedraw() = 0;
    // Point `index` of every curve (display values), the chart grown to
    // hold it and drawn up to it.
    virtual void AppendPoint(int index, const QVector<float> &display) = 0;
    // Column 1 of the value grid: the time of the newest values and one
    // text per channel.
    virtual void ShowLiveValues(const QString &time, const QStringList &values) = 0;
    // The Y range fitted to the curves, redrawing on and the chart redrawn.
    virtual void ResumeRedraw() = 0;
};

// Whole milliseconds of the sampling timer for a period in seconds (the
// period edit holds multiples of 0.01 s). Rounded, not truncated: the
// binary fraction of 2.01 s times 1000 lies just below 2010.
int SampleTimerPeriodMs(double seconds);
// "%.1f" of a value already in the display unit (system separator).
QString ShownValueText(double shown);
// "%.1f" of a °C value in the display unit.
QString LiveValueText(float celsius);
// LiveValueText of each value.
QStringList LiveValueTexts(const QVector<float> &celsius);

class THVMonitorRun {
public:
    static constexpr int64_t kRedrawMs = 500;

    // A new run from `now`: state and samples cleared.
    void Start(qv::TDateTime now, float period);
    // The chart was rebuilt for N channels (a refresh or the reading
    // thread's start): live values zeroed, the samples gone.
    void SetupChannels(int channels);
    void TakeReport(const THVMonitorReport &report);
    // The newest values, °C (the common length is taken).
    void TakeValues(const QVector<float> &celsius);
    // The refresh's verdict while no run lasts.
    void SetDeviceOk(bool ok) { Report_.DeviceOk = ok; }

    // One sampling tick: one sample of the newest values, the chart and
    // the grid redrawn when 500 ms have passed since the last time. False
    // when the tick takes nothing (no acquisition, no values yet, or a tick
    // still busy).
    bool Tick(IHVMonitorView &view);
    // The end of a run, by the user or by itself: the samples drawn.
    void Finish(IHVMonitorView &view) { view.ResumeRedraw(); }

    const THVMonitorReport &Report() const { return Report_; }
    bool Running() const { return Report_.Running; }
    bool DeviceOk() const { return Report_.DeviceOk; }
    const QVector<float> &LiveValues() const { return Live_; }
    int SampleCount() const { return Samples_.Count(); }
    const THVMonitorSamples &Samples() const { return Samples_; }
    qv::TDateTime StartTime() const { return StartTime_; }
    qv::TDateTime LastRedraw() const { return LastRedraw_; }
    float SamplePeriod() const { return SamplePeriod_; }
    // The chart holds samples of a run that a refresh has not replaced.
    bool ChartHasData() const { return ChartHasData_; }

    // Texts of the chart after a run.
    // The sample's time "hh:mm:ss-zzz" (start + index × period).
    QString SampleTimeText(int index) const;
    // "hh:mm:ss" of start + round(index × period) seconds; empty before data.
    QString PointText(int index) const;
    // The elapsed time "%.2f\"" once a run started; empty before.
    QString VerGridMark(int index) const;

    // The curve set of the samples taken (°C), for the named process;
    // false below two samples.
    bool MakeDevData(const QString &projectName, TDevData &devData) const;

private:
    THVMonitorReport Report_;
    QVector<float> Live_;
    THVMonitorSamples Samples_;
    bool ChartHasData_ = false;
    bool Busy_ = false;
    qv::TDateTime StartTime_ = 0;
    qv::TDateTime LastRedraw_ = 0;
    float SamplePeriod_ = 0;
};

// The save of a run: with a process, its copy into the data folder as the
// download writes it; then the curve data file, also when the copy failed.
// Without a process (or below two samples) nothing is written.
struct THVMonitorSave {
    bool ProcessCopyFailed = false;
    bool DataFileSaved = false;
};
THVMonitorSave SaveMonitorRun(const THVMonitorRun &run, const TProjectDef *process);
