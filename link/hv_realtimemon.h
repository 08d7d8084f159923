/*
 * Declares the monitor dialog together with its localized strings. Widget and action pointers are
 * public and are filled while the constructor builds the layout. The dialog implements
 * IHVMonitorView privately: THVMonitorRun drives the chart and grid through that interface, while
 * run_ keeps the run's state. The reading thread is owned through thread_, and its presence alone
 * defines RunActive. Two timers share the window: the idle refresh every kIdleRefreshMs and
 * sampleTimer_ for the run's ticks.
 */
#pragma once
// TfHVRealtimeMon: the real-time monitor "实时监测". While idle it shows the
// logger's internal temperature and live values, refreshed once a second.
// A monitoring run hands the logger to the reading thread and takes one
// sample per period onto the chart and the value grid; after the run the
// chart reads out a clicked sample and the run can be saved as a curve set.
#include <QDialog>

#include <memory>

#include "link/hv_linkui.h"
#include "link/hv_realtimemon_run.h"
#include "link/hv_realtimemon_thread.h"
#include "platform/qv_resstr.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_stringgrid.h"

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class TQVStaticCurve;

namespace hv_realtimemon_res {
using qv::TResString;
// Captions for starting and stopping acquisition. acDevOper is created with the start caption.
inline constexpr TResString name_startmon{"hv_realtimemon.name_startmon", "开始采集(&S)"};
inline constexpr TResString name_stopmon{"hv_realtimemon.name_stopmon", "停止采集(&S)"};
// Messages about saving the process and the curve data.
inline constexpr TResString hint_saveprojectfailed{"hv_realtimemon.hint_saveprojectfailed", "保存工艺失败。"};
inline constexpr TResString hint_datasavesucceed{"hv_realtimemon.hint_datasavesucceed", "曲线数据保存成功。"};
inline constexpr TResString hint_datasavefailed{"hv_realtimemon.hint_datasavefailed", "曲线数据保存失败。"};
// Title of grid row 1, column 0. The three strings after it are the titles of row 0.
inline constexpr TResString cell_time{"hv_realtimemon.cell_time", "时间"};
inline constexpr TResString cell_channelid{"hv_realtimemon.cell_channelid", "通道号"};
inline constexpr TResString cell_realtimevalue{"hv_realtimemon.cell_realtimevalue", "实时值"};
inline constexpr TResString cell_sectionvalue{"hv_realtimemon.cell_sectionvalue", "截面值"};
// Keys under the "tfhvrealtimemon." prefix name a control and the caption it shows.
inline constexpr TResString caption{"tfhvrealtimemon.caption", "实时监测"};
inline constexpr TResString gbdevstate{"tfhvrealtimemon.gbdevstate.caption", "仪器状态"};
inline constexpr TResString lmdevtemp{"tfhvrealtimemon.lmdevtemp.caption", "内部温度"};
inline constexpr TResString gbdevstate1{"tfhvrealtimemon.gbdevstate1.caption", "数据采集"};
inline constexpr TResString lmsamplefreq{"tfhvrealtimemon.lmsamplefreq.caption", "采样周期"};
inline constexpr TResString lmsamplefreq1{"tfhvrealtimemon.lmsamplefreq1.caption", "通道数据"};
inline constexpr TResString ltechsel{"tfhvrealtimemon.ltechsel.caption", "工艺选择"};
inline constexpr TResString acrefresh{"tfhvrealtimemon.acrefresh.caption", "刷新(&R)"};
inline constexpr TResString acsavedata{"tfhvrealtimemon.acsavedata.caption", "保存数据"};
inline constexpr TResString acclose{"tfhvrealtimemon.acclose.caption", "关闭(&C)"};
} // namespace hv_realtimemon_res

// The view interface is inherited privately, so only code that gets the dialog as an
// IHVMonitorView, such as THVMonitorRun, can call its chart and grid methods.
class TfHVRealtimeMon : public QDialog, private IHVMonitorView {
    Q_OBJECT
public:
    // Interval of timerIdleUpdate, in milliseconds.
    static constexpr int kIdleRefreshMs = 1000;

    // Works with LoggerDevice unless given a driver.
    explicit TfHVRealtimeMon(QWidget *parent = nullptr, TVamirHavrel *driver = nullptr);
    ~TfHVRealtimeMon() override;

    // Read-only access to the run's state, report and samples.
    const THVMonitorRun &Run() const { return run_; }
    // From the press of Start until the reading thread has ended.
    bool RunActive() const { return thread_ != nullptr; }
    int SampleTimerIntervalMs() const;

    // All widget pointers are set during construction and parented into the dialog's widget tree.
    TQVStaticCurve *scTempCurve;
    QGroupBox *gbDevState;
    QLabel *lmDevTemp;
    QLabel *lDevTemp;
    QPushButton *bRefresh;
    QGroupBox *gbDevState1;
    QLabel *lmSampleFreq;
    QDoubleSpinBox *fseSampleFreq;
    QLabel *lSampleFreqUnit;
    QLabel *lmSampleFreq1;
    qv::TQVStringGrid *sgTempView;
    QLabel *lTechSel;
    QComboBox *cmbProjectSel;
    QPushButton *bDevOper;
    QPushButton *bSaveData;
    QPushButton *bClose;
    // The idle refresh timer. It is running only after a refresh whose live read succeeded.
    QTimer *timerIdleUpdate;
    QLabel *lConnState;

    // The actions the buttons are built from. Their enabled checks are given either when they are
    // added or in the constructor.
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

    // Returns whether both the internal temperature was read and the device was found.
    bool RefreshDevice(bool showMessages);
    void IdleRefresh();
    void SetupValueGrid(int channels);
    void SetupLiveChart(int channels);
    void FillProjectCombo();
    void EnableSettings(bool enabled);
    // Receives the grid's draw state by value so it can clear Selected on its own copy.
    void DrawGridCell(QPainter &painter, int col, int row, const QRect &rect, qv::TQVGridDrawState state);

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

    // IHVMonitorView
    void SuspendRedraw() override;
    // Called by THVMonitorRun::Tick with the sample's index before the sample is stored.
    void AppendPoint(int index, const QVector<float> &display) override;
    void ShowLiveValues(const QString &time, const QStringList &values) override;
    void ResumeRedraw() override;

    // Dereferenced to reach the TVamirHavrel driver that refresh and the reading thread use.
    linkui::TWindowDriver driver_;
    THVMonitorRun run_;
    // Non-null exactly while RunActive is true; resetting it stops and waits for the reading
    // thread.
    std::unique_ptr<TDataReadingThread> thread_;
    QTimer *sampleTimer_;
    int samplePeriodMs_ = 0;
    // Set by the destructor so that IdleRefresh stops refreshing.
    bool closing_ = false;
    bool runFinished_ = true;
    // Guards the one-time work of the first showEvent.
    bool shown_ = false;
};
