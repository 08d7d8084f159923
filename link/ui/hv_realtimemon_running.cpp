// The monitor window: monitoring runs, the sampling timer, the reading
// thread's reports, the chart's events and the save.
#include "link/ui/hv_realtimemon.h"

#include <QComboBox>
#include <QTimer>

#include "controls/ui/qv_compext.h"
#include "frame/hv_common_res.h"
#include "frame/hv_projectfile.h"
#include "platform/qv_msgsink.h"

using namespace hv_realtimemon_res;

int TfHVRealtimeMon::SampleTimerIntervalMs() const
{
    return samplePeriodMs_;
}

// ---- run control ----

bool TfHVRealtimeMon::DevOperEnabled()
{
    const bool running = run_.Running();
    acDevOper->setText(running ? name_stopmon.Str() : name_startmon.Str());
    EnableSettings(run_.DeviceOk() && !RunActive());
    // A run that is still searching or ending cannot be started or stopped.
    return run_.DeviceOk() && (running || !RunActive());
}

void TfHVRealtimeMon::DevOperExecute()
{
    if (run_.Running())
        StopRun();
    else if (!RunActive())
        StartRun();
    alRealtimeMon->UpdateAll();
}

void TfHVRealtimeMon::StartRun()
{
    timerIdleUpdate->stop();
    fseSampleFreq->interpretText();   // a period still being typed counts
    run_.Start(qv::Now(), static_cast<float>(fseSampleFreq->value()));
    scTempCurve->setEnabled(false);
    runFinished_ = false;
    THVReadingHandlers handlers;
    handlers.SetupChannels = [this](int n) { ThreadSetupChannels(n); };
    handlers.Report = [this](const THVMonitorReport &r, const QVector<float> *v) { ThreadReport(r, v); };
    handlers.Ended = [this](THVReadingEnd end) { ThreadEnded(end); };
    thread_ = std::make_unique<TDataReadingThread>(*driver_, this, std::move(handlers));
    thread_->start();
    StartSampleTimer();
}

void TfHVRealtimeMon::StopRun()
{
    if (thread_)
        thread_->Stop();
    FinishRun();
}

// Stop and a run that ended by itself leave the chart alike: sampling
// stopped, the chart enabled for the read-out and drawn with every sample.
void TfHVRealtimeMon::FinishRun()
{
    DeleteSampleTimer();
    scTempCurve->setEnabled(true);
    run_.Finish(*view_);
    runFinished_ = true;
}

void TfHVRealtimeMon::StopForClose()
{
    closing_ = true;
    timerIdleUpdate->stop();
    if (!thread_)
        return;
    if (run_.Running())
        StopRun();
    else
        thread_->Stop();
    thread_.reset();   // waits for the reader's end; it never waits for us
    DeleteSampleTimer();
}

void TfHVRealtimeMon::StartSampleTimer()
{
    DeleteSampleTimer();
    samplePeriodMs_ = SampleTimerPeriodMs(fseSampleFreq->value());
    sampleTimer_->setInterval(1);   // the first sample at once
    sampleTimer_->start();
}

void TfHVRealtimeMon::DeleteSampleTimer()
{
    sampleTimer_->stop();
}

void TfHVRealtimeMon::SampleTimerTick()
{
    if (sampleTimer_->interval() != samplePeriodMs_)
        sampleTimer_->setInterval(samplePeriodMs_);
    try {
        run_.Tick(*view_);
    } catch (...) {
        // Out of memory for one more point: that sample is lost.
    }
}

// ---- the reading thread's reports ----

void TfHVRealtimeMon::ThreadSetupChannels(int channels)
{
    if (closing_)
        return;
    SetupChannels(channels);
}

void TfHVRealtimeMon::ThreadReport(const THVMonitorReport &report, const QVector<float> *values)
{
    if (closing_)
        return;
    const bool changed = report.Running != run_.Report().Running || report.DeviceOk != run_.Report().DeviceOk;
    run_.TakeReport(report);
    if (values)
        run_.TakeValues(*values);
    if (changed)
        alRealtimeMon->UpdateAll();
}

void TfHVRealtimeMon::ThreadEnded(THVReadingEnd end)
{
    thread_.reset();   // its last call: it is ending
    if (closing_)
        return;
    if (!runFinished_)
        FinishRun();
    alRealtimeMon->UpdateAll();
    if (end == THVReadingEnd::NotFound)
        qv::MessageSink().Error(hv_common_res::hint_devnotfound.Str());
    else if (end == THVReadingEnd::Failed)
        qv::MessageSink().Error(hv_common_res::hint_devcommerror.Str());
}

// ---- chart events ----

void TfHVRealtimeMon::BindChartEvents()
{
    TQVStaticCurve &c = *scTempCurve;
    c.OnClick = [this](TQVStaticCurve *) { ChartClicked(); };
    c.OnCurvePointSeek = [this](TQVStaticCurve *, int, int, int index, QString &label) {
        label = run_.PointText(index);
    };
    c.OnCurveValueSeek = [](TQVStaticCurve *, int, int, int, int, float, QString &label) { label.clear(); };
    c.OnRequestVerGridMark = [this](TQVStaticCurve *, int index, QString &mark) { mark = run_.VerGridMark(index); };
}

void TfHVRealtimeMon::ChartClicked()
{
    if (!run_.ChartHasData() || RunActive())
        return;
    TQVStaticCurve &c = *scTempCurve;
    int index = 0;
    double value = 0;
    if (!c.GetCursorPointValue(index, value) || index < 0 || index >= c.CurvePoints())
        return;
    view_->ShowSample(run_.SampleTimeText(index), index);
}

// ---- save ----

void TfHVRealtimeMon::SaveData()
{
    bool ok = false;
    const int selected = cmbProjectSel->currentData().toInt(&ok);
    const TProjectDef *process = ok && selected >= 0 && selected < ProjectList.size() ? &ProjectList[selected] : nullptr;
    const THVMonitorSave saved = SaveMonitorRun(run_, process);
    if (saved.ProcessCopyFailed)
        qv::MessageSink().Error(hint_saveprojectfailed.Str());
    if (saved.DataFileSaved)
        qv::MessageSink().Info(hint_datasavesucceed.Str());
    else
        qv::MessageSink().Error(hint_datasavefailed.Str());
}
