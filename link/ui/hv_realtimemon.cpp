// The monitor window: layout, actions, the idle refresh and the value grid.
#include "link/ui/hv_realtimemon.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/ui/qv_compext.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "frame/hv_projectfile.h"
#include "link/ui/hv_linkui.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_numtext.h"
#include "platform/ui/qv_grid.h"
#include "platform/ui/qv_stringgrid.h"

using namespace hv_realtimemon_res;

namespace {

// Grid column width, also used to size the grid for three columns plus 24 px: 3 * 80 + 24 = 264 px
// minimum.
constexpr int kGridColWidth = 80;
// Sample period limits in seconds; with the 0.05 step the edit offers 0.05, 0.10 and so on up to
// 5.00, and it starts at the minimum.
constexpr double kPeriodMin = 0.05;
constexpr double kPeriodMax = 5.0;

} // namespace

// Order matters: CreateActions runs before the layout because the panel's buttons are built from
// the actions, and view_ is made only after CreateChart and CreateSidePanel because it binds to
// scTempCurve and sgTempView.
TfHVRealtimeMon::TfHVRealtimeMon(QWidget *parent, TVamirHavrel *driver) : QDialog(parent), driver_(driver)
{
    setFont(QFont(UiFontName()));
    setWindowTitle(caption.Str());
    CreateActions();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(CreateChart(), 1);
    layout->addWidget(CreateSidePanel());
    view_ = std::make_unique<THVMonitorChartView>(*scTempCurve, *sgTempView);
    view_->SetupChartStyle();
    BindChartEvents();
    timerIdleUpdate = new QTimer(this);
    // Only a refresh that read live values starts the idle timer, so polling stops at the first
    // refresh that fails.
    timerIdleUpdate->setInterval(kIdleRefreshMs);
    connect(timerIdleUpdate, &QTimer::timeout, this, [this] { IdleRefresh(); });
    sampleTimer_ = new QTimer(this);
    // A precise timer keeps sampling close to the chosen period, which can be as short as 50 ms.
    sampleTimer_->setTimerType(Qt::PreciseTimer);
    connect(sampleTimer_, &QTimer::timeout, this, [this] { SampleTimerTick(); });
    resize(1000, 640);

    // The unit label shows the allowed range: the seconds unit text followed by (0.05 - 5.00),
    // with two decimals in the local number format.
    lSampleFreqUnit->setText(QStringLiteral("%1 (%2 - %3)")
                                 .arg(hv_common_res::unit_sec.Str(), qv::FormatFixedLocal(fseSampleFreq->minimum(), 2),
                                      qv::FormatFixedLocal(fseSampleFreq->maximum(), 2)));
    FillProjectCombo();
    // The grid starts with no channels; SetupChannels rebuilds it once a device gives its channel
    // count.
    view_->SetupGrid(0);
    scTempCurve->CoordStyle().YAxisStyle().SetAxisMarkStr(TempUnitName());
    scTempCurve->CoordStyle().XAxisStyle().SetAxisMarkStr(hv_common_res::unit_sec.Str());
    // The sample period and the process choice stay disabled until DevOperEnabled sees a working
    // device and no active run.
    EnableSettings(false);
    // Once the controls they look at exist.
    acDevOper->onUpdate = [this] { return DevOperEnabled(); };
    acSaveData->onUpdate = [this] { return !RunActive() && run_.ChartHasData(); };
    alRealtimeMon->UpdateAll();
}

TfHVRealtimeMon::~TfHVRealtimeMon()
{
    // Set first so that the thread's SetupChannels and Report handlers return without touching
    // widgets while the reader winds down.
    closing_ = true;
    thread_.reset();   // stops the reader and waits for its end
}

// ---- layout ----

QWidget *TfHVRealtimeMon::CreateChart()
{
    scTempCurve = new TQVStaticCurve(this);
    scTempCurve->setEnabled(false);   // no mouse until a run has ended
    scTempCurve->setMinimumSize(400, 300);
    return scTempCurve;
}

QWidget *TfHVRealtimeMon::CreateSidePanel()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreateDevStateGroup(panel));
    layout->addWidget(CreateAcquisitionGroup(panel), 1);
    lConnState = new QLabel(QStringLiteral("    "), panel);
    layout->addWidget(lConnState);
    auto *closeRow = new QHBoxLayout;
    bClose = qv::ActionButton(panel, acClose);
    closeRow->addStretch();
    closeRow->addWidget(bClose);
    layout->addLayout(closeRow);
    return panel;
}

QWidget *TfHVRealtimeMon::CreateDevStateGroup(QWidget *parent)
{
    gbDevState = new QGroupBox(gbdevstate.Str(), parent);
    auto *row = new QHBoxLayout(gbDevState);
    lmDevTemp = new QLabel(lmdevtemp.Str(), gbDevState);
    lDevTemp = new QLabel(gbDevState);
    lDevTemp->setMinimumWidth(80);
    bRefresh = qv::ActionButton(gbDevState, acRefresh);
    row->addWidget(lmDevTemp);
    row->addWidget(lDevTemp, 1);
    row->addWidget(bRefresh);
    return gbDevState;
}

QWidget *TfHVRealtimeMon::CreateAcquisitionGroup(QWidget *parent)
{
    gbDevState1 = new QGroupBox(gbdevstate1.Str(), parent);
    auto *grid = new QGridLayout(gbDevState1);
    lmSampleFreq = new QLabel(lmsamplefreq.Str(), gbDevState1);
    fseSampleFreq = new qv::TQVFloatEdit(gbDevState1);
    fseSampleFreq->setRange(kPeriodMin, kPeriodMax);
    fseSampleFreq->setSingleStep(0.05);
    fseSampleFreq->setDecimals(2);
    fseSampleFreq->setValue(kPeriodMin);
    lSampleFreqUnit = new QLabel(gbDevState1);
    lmSampleFreq1 = new QLabel(lmsamplefreq1.Str(), gbDevState1);
    sgTempView = new qv::TQVStringGrid(gbDevState1);
    sgTempView->SetDefaultColWidth(kGridColWidth);
    // The lambda reads view_ only when a cell is drawn, after the constructor has created view_.
    sgTempView->OnDrawCell = [this](qv::TQVStringGrid *, QPainter &p, int col, int row, const QRect &r,
                                    qv::TQVGridDrawState s) { view_->DrawCell(p, col, row, r, s); };
    lTechSel = new QLabel(ltechsel.Str(), gbDevState1);
    cmbProjectSel = new QComboBox(gbDevState1);
    bDevOper = qv::ActionButton(gbDevState1, acDevOper);
    bSaveData = qv::ActionButton(gbDevState1, acSaveData);
    grid->addWidget(lmSampleFreq, 0, 0);
    grid->addWidget(fseSampleFreq, 0, 1);
    grid->addWidget(lSampleFreqUnit, 0, 2);
    grid->addWidget(lmSampleFreq1, 1, 0, 1, 3);
    grid->addWidget(sgTempView, 2, 0, 1, 3);
    grid->addWidget(lTechSel, 3, 0);
    grid->addWidget(cmbProjectSel, 3, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bDevOper);
    buttons->addWidget(bSaveData);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setRowStretch(2, 1);
    sgTempView->setMinimumWidth(3 * kGridColWidth + 24);
    return gbDevState1;
}

void TfHVRealtimeMon::CreateActions()
{
    alRealtimeMon = new qv::TQVActionList(this);
    // Refresh is disabled during a run because the reading thread is then using the driver.
    acRefresh = alRealtimeMon->Add(acrefresh.Str(), [this] { RefreshDevice(true); }, [this] { return !RunActive(); });
    // No update test is given here; the constructor attaches one later, once the controls
    // DevOperEnabled reads exist.
    acDevOper = alRealtimeMon->Add(name_startmon.Str(), [this] { DevOperExecute(); });
    acSaveData = alRealtimeMon->Add(acsavedata.Str(), [this] { SaveData(); });
    acClose = alRealtimeMon->Add(acclose.Str(), [this] { close(); });
}

// ---- showing and closing ----

void TfHVRealtimeMon::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // On the first show only: a silent device refresh, then the grid columns are fitted to their
    // titles.
    if (shown_)
        return;
    shown_ = true;
    RefreshDevice(false);
    qv::FitGridColumnsToTitles(sgTempView);
    alRealtimeMon->UpdateAll();
}

void TfHVRealtimeMon::reject()
{
    // Escape goes through reject and the window close goes through closeEvent, so both stop the
    // reader first. A second StopForClose finds thread_ empty and only stops the idle timer.
    StopForClose();
    QDialog::reject();
}

void TfHVRealtimeMon::closeEvent(QCloseEvent *e)
{
    StopForClose();
    QDialog::closeEvent(e);
}

// ---- refresh ----

bool TfHVRealtimeMon::RefreshDevice(bool showMessages)
{
    // Polling pauses during the refresh, and the device counts as lost until the temperature reads
    // again.
    timerIdleUpdate->stop();
    run_.SetDeviceOk(false);
    lDevTemp->clear();
    TVamirHavrel &drv = *driver_;
    TVHVDev dev;
    bool found = false;
    float temp = 0;
    bool tempRead = false;
    QVector<float> values;
    bool valuesRead = false;
    {
        // The exchange covers only the driver calls, so actions are unblocked again before the
        // display is updated.
        linkui::TExchange exchange(drv, alRealtimeMon);
        found = drv.FindDevice(dev);
        // Each read runs only if the one before it succeeded: no device means no temperature read,
        // and no temperature means no live values.
        tempRead = found && drv.ReadInternalTemp(temp);
        valuesRead = tempRead && drv.ReadRealtimeTemps(values);
        if (found)
            drv.Disconnect();
    }
    if (tempRead) {
        lDevTemp->setText(FormatTempText(temp));
        run_.SetDeviceOk(true);
    } else if (!found && showMessages) {
        qv::MessageSink().Error(hv_common_res::hint_devnotfound.Str());
    }
    // With no device the chart and grid drop to zero channels, which also clears the run's
    // samples.
    SetupChannels(found ? dev.ChannelCount : 0);
    if (valuesRead) {
        run_.TakeValues(values);
        view_->ShowLiveValues(qv::FormatTime(qv::Now()), LiveValueTexts(values));
        timerIdleUpdate->start();
    }
    alRealtimeMon->UpdateAll();
    return run_.DeviceOk();
}

void TfHVRealtimeMon::IdleRefresh()
{
    // Skipped during a run, while the reading thread uses the driver, and once closing has begun.
    if (RunActive() || closing_)
        return;
    try {
        RefreshDevice(false);
    } catch (...) {
        timerIdleUpdate->stop();
    }
}

// ---- grid and chart set-up ----

// The chart and grid rebuilt for N channels: the run's samples go.
void TfHVRealtimeMon::SetupChannels(int channels)
{
    view_->SetupChart(channels);
    view_->SetupGrid(channels);
    run_.SetupChannels(channels);
}

void TfHVRealtimeMon::FillProjectCombo()
{
    cmbProjectSel->clear();
    // Each item carries its position in ProjectList.
    for (int i : OfferedProjects(ProjectList))
        cmbProjectSel->addItem(ProjectList[i].ProjectName, i);
    // The first offered process is preselected; if none is offered, the combo stays empty at index
    // -1.
    cmbProjectSel->setCurrentIndex(cmbProjectSel->count() > 0 ? 0 : -1);
}

void TfHVRealtimeMon::EnableSettings(bool enabled)
{
    fseSampleFreq->setEnabled(enabled);
    cmbProjectSel->setEnabled(enabled);
}
