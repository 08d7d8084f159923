#pragma once
// TfHVRealtimeMon: the real-time monitor "实时监测". While idle it shows the
// logger's internal temperature and live values, refreshed once a second.
// A monitoring run hands the logger to the reading thread and takes one
// sample per period onto the chart and the value grid; after the run the
// chart reads out a clicked sample and the run can be saved as a curve set.
#include <QDialog>

#include <memory>

#include "link/hv_realtimemon_run.h"
#include "link/hv_realtimemon_thread.h"
#include "link/ui/hv_linkui.h"
#include "link/ui/hv_realtimemon_res.h"
#include "link/ui/hv_realtimemon_view.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_numedit.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class TQVStaticCurve;

class TfHVRealtimeMon : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIdleRefreshMs = 1000;

    // Works with LoggerDevice unless given a driver.
    explicit TfHVRealtimeMon(QWidget *parent = nullptr, TVamirHavrel *driver = nullptr);
    ~TfHVRealtimeMon() override;

    const THVMonitorRun &Run() const { return run_; }
    // From the press of Start until the reading thread has ended.
    bool RunActive() const { return thread_ != nullptr; }
    int SampleTimerIntervalMs() const;

    TQVStaticCurve *scTempCurve;
    QGroupBox *gbDevState;
    QLabel *lmDevTemp;
    QLabel *lDevTemp;
    QPushButton *bRefresh;
    QGroupBox *gbDevState1;
    QLabel *lmSampleFreq;
    qv::TQVFloatEdit *fseSampleFreq;
    QLabel *lSampleFreqUnit;
    QLabel *lmSampleFreq1;
    qv::TQVStringGrid *sgTempView;
    QLabel *lTechSel;
    QComboBox *cmbProjectSel;
    QPushButton *bDevOper;
    QPushButton *bSaveData;
    QPushButton *bClose;
    QTimer *timerIdleUpdate;
    QLabel *lConnState;

    qv::TQVActionList *alRealtimeMon;
    qv::TQVAction *acRefresh;
    qv::TQVAction *acDevOper;
    qv::TQVAction *acSaveData;
    qv::TQVAction *acClose;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QWidget *CreateChart();
    QWidget *CreateSidePanel();
    QWidget *CreateDevStateGroup(QWidget *parent);
    QWidget *CreateAcquisitionGroup(QWidget *parent);
    void CreateActions();
    void BindChartEvents();

    bool RefreshDevice(bool showMessages);
    void IdleRefresh();
    void SetupChannels(int channels);
    void FillProjectCombo();
    void EnableSettings(bool enabled);

    bool DevOperEnabled();
    void DevOperExecute();
    void StartRun();
    void StopRun();
    void FinishRun();
    void StopForClose();
    void StartSampleTimer();
    void DeleteSampleTimer();
    void SampleTimerTick();

    void ThreadSetupChannels(int channels);
    void ThreadReport(const THVMonitorReport &report, const QVector<float> *values);
    void ThreadEnded(THVReadingEnd end);

    void ChartClicked();
    void SaveData();

    linkui::TWindowDriver driver_;
    THVMonitorRun run_;
    std::unique_ptr<THVMonitorChartView> view_;
    std::unique_ptr<TDataReadingThread> thread_;
    QTimer *sampleTimer_;
    int samplePeriodMs_ = 0;
    bool closing_ = false;
    bool runFinished_ = true;
    bool shown_ = false;
};
