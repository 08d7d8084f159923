// The monitor window: layout, actions, the idle refresh and the value grid.
#include "link/hv_realtimemon.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/qv_compext.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "frame/hv_projectfile.h"
#include "link/hv_linkui.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_numtext.h"
#include "platform/ui/qv_grid.h"
#include "platform/ui/qv_stringgrid.h"

using namespace hv_realtimemon_res;

namespace {

// Default width of each of the value grid's three columns. The grid's minimum width below is three
// of them plus 24, which gives 264 px.
constexpr int kGridColWidth = 80;
// The range of the sample-period spin box, in seconds. The unit label repeats both limits.
constexpr double kPeriodMin = 0.05;
constexpr double kPeriodMax = 5.0;

} // namespace

// The actions are created before the panels because the panel buttons are built from acRefresh,
// acDevOper, acSaveData and acClose, so those must already exist.
TfHVRealtimeMon::TfHVRealtimeMon(QWidget *parent, TVamirHavrel *driver) : QDialog(parent), driver_(driver)
{
    setFont(QFont(UiFontName()));
    setWindowTitle(caption.Str());
    CreateActions();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(CreateChart(), 1);
    layout->addWidget(CreateSidePanel());
    // The idle timer is only set up here. RefreshDevice starts it, and only after a live read
    // succeeds.
    timerIdleUpdate = new QTimer(this);
    timerIdleUpdate->setInterval(kIdleRefreshMs);
    connect(timerIdleUpdate, &QTimer::timeout, this, [this] { IdleRefresh(); });
    // The sampling timer asks for millisecond accuracy, because its interval can be as short as
    // the 50 ms minimum period.
    sampleTimer_ = new QTimer(this);
    sampleTimer_->setTimerType(Qt::PreciseTimer);
    connect(sampleTimer_, &QTimer::timeout, this, [this] { SampleTimerTick(); });
    resize(1000, 640);

    // This runs after CreateAcquisitionGroup so the spin box range is set. With 0.05 to 5.0 the
    // label reads "<sec unit> (0.05 - 5.00)", using the local decimal separator.
    lSampleFreqUnit->setText(QStringLiteral("%1 (%2 - %3)")
                                 .arg(hv_common_res::unit_sec.Str(), qv::FormatFixedLocal(fseSampleFreq->minimum(), 2),
                                      qv::FormatFixedLocal(fseSampleFreq->maximum(), 2)));
    FillProjectCombo();
    // Until a refresh learns the channel count, the grid shows only its title cells.
    SetupValueGrid(0);
    scTempCurve->CoordStyle().YAxisStyle().SetAxisMarkStr(TempUnitName());
    scTempCurve->CoordStyle().XAxisStyle().SetAxisMarkStr(hv_common_res::unit_sec.Str());
    EnableSettings(false);
    // Once the controls they look at exist.
    acDevOper->onUpdate = [this] { return DevOperEnabled(); };
    // Saving is offered only between runs and only while the chart still holds samples of a run
    // that no refresh has replaced.
    acSaveData->onUpdate = [this] { return !RunActive() && run_.ChartHasData(); };
    alRealtimeMon->UpdateAll();
}

TfHVRealtimeMon::~TfHVRealtimeMon()
{
    // Set before the reading thread is torn down, so that IdleRefresh returns early from then on.
    closing_ = true;
    thread_.reset();   // stops the reader and waits for its end
}

// ---- layout ----

QWidget *TfHVRealtimeMon::CreateChart()
{
    scTempCurve = new TQVStaticCurve(this);
    TQVStaticCurve &c = *scTempCurve;
    const QString fontName = UiFontName();
    // Every font the chart draws with gets the UI font name, not only its axis marks.
    for (TQVFont *f : {&c.TitleFont(), &c.MouseCursorValueFont(), &c.CoordStyle().XAxisStyle().AxisMarkFont(),
                       &c.CoordStyle().YAxisStyle().AxisMarkFont(), &c.CoordStyle().HorGridStyle().GridMarkFont(),
                       &c.CoordStyle().VerGridStyle().GridMarkFont(), &c.GuideLines().HorGuideLineMarkFont(),
                       &c.GuideLines().VerGuideLineMarkFont(), &c.Memo().Font()})
        f->SetName(fontName);
    // A fixed 0 to 100 range until there are curves; the view's ResumeRedraw fits the Y range to
    // them.
    c.SetCoordYMin(0);
    c.SetCoordYMax(100);
    // Both grids are split into 10 equal parts, whatever the axis range.
    c.CoordStyle().HorGridStyle().SetGridResMode(egrmEquallyDivide);
    c.CoordStyle().HorGridStyle().SetGridRes(10);
    c.CoordStyle().VerGridStyle().SetGridResMode(egrmEquallyDivide);
    c.CoordStyle().VerGridStyle().SetGridRes(10);
    c.CoordStyle().ZeroLineStyle().SetVisible(false);
    c.SetShowTitleOn(etsHide);
    c.SetCurveOperationMode(ecomView);
    c.MouseTrace = true;
    c.ShowCrossLine = true;
    // SetupLiveChart later shrinks this to 5 points for the live curves.
    c.SetCurvePoints(61);
    c.setEnabled(false);   // no mouse until a run has ended
    c.setMinimumSize(400, 300);
    BindChartEvents();
    return scTempCurve;
}

QWidget *TfHVRealtimeMon::CreateSidePanel()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreateDevStateGroup(panel));
    // Stretch factor 1 gives the acquisition group, and so the value grid, all spare height.
    layout->addWidget(CreateAcquisitionGroup(panel), 1);
    // The spaces keep the label's height reserved while there is no connection text.
    lConnState = new QLabel(QStringLiteral("    "), panel);
    layout->addWidget(lConnState);
    auto *closeRow = new QHBoxLayout;
    bClose = linkui::ActionButton(panel, acClose);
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
    bRefresh = linkui::ActionButton(gbDevState, acRefresh);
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
    fseSampleFreq = new QDoubleSpinBox(gbDevState1);
    // The spin box starts at the minimum, 0.05 s, in steps of 0.05 with two decimals.
    fseSampleFreq->setRange(kPeriodMin, kPeriodMax);
    fseSampleFreq->setSingleStep(0.05);
    fseSampleFreq->setDecimals(2);
    fseSampleFreq->setValue(kPeriodMin);
    lSampleFreqUnit = new QLabel(gbDevState1);
    lmSampleFreq1 = new QLabel(lmsamplefreq1.Str(), gbDevState1);
    sgTempView = new qv::TQVStringGrid(gbDevState1);
    sgTempView->SetDefaultColWidth(kGridColWidth);
    // Drawing goes through DrawGridCell so that title cells look raised and each channel row
    // carries its curve colour.
    sgTempView->OnDrawCell = [this](qv::TQVStringGrid *, QPainter &p, int col, int row, const QRect &r,
                                    qv::TQVGridDrawState s) { DrawGridCell(p, col, row, r, s); };
    lTechSel = new QLabel(ltechsel.Str(), gbDevState1);
    cmbProjectSel = new QComboBox(gbDevState1);
    bDevOper = linkui::ActionButton(gbDevState1, acDevOper);
    bSaveData = linkui::ActionButton(gbDevState1, acSaveData);
    grid->addWidget(lmSampleFreq, 0, 0);
    grid->addWidget(fseSampleFreq, 0, 1);
    grid->addWidget(lSampleFreqUnit, 0, 2);
    // The "channel data" caption and the grid below it span all three columns.
    grid->addWidget(lmSampleFreq1, 1, 0, 1, 3);
    grid->addWidget(sgTempView, 2, 0, 1, 3);
    grid->addWidget(lTechSel, 3, 0);
    grid->addWidget(cmbProjectSel, 3, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bDevOper);
    buttons->addWidget(bSaveData);
    grid->addLayout(buttons, 4, 0, 1, 3);
    // Row 2, the value grid, takes the group's extra height.
    grid->setRowStretch(2, 1);
    sgTempView->setMinimumWidth(3 * kGridColWidth + 24);
    return gbDevState1;
}

void TfHVRealtimeMon::CreateActions()
{
    alRealtimeMon = new qv::TQVActionList(this);
    // Refresh is disabled during a run, because the reading thread owns the logger then. A manual
    // refresh passes true so that a missing device is reported.
    acRefresh = alRealtimeMon->Add(acrefresh.Str(), [this] { RefreshDevice(true); }, [this] { return !RunActive(); });
    // acDevOper gets its enabled check in the constructor, once the controls it reads exist.
    acDevOper = alRealtimeMon->Add(name_startmon.Str(), [this] { DevOperExecute(); });
    acSaveData = alRealtimeMon->Add(acsavedata.Str(), [this] { SaveData(); });
    acClose = alRealtimeMon->Add(acclose.Str(), [this] { close(); });
}

// ---- showing and closing ----

void TfHVRealtimeMon::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only the first show does the initial refresh and column fitting; later shows after a hide
    // skip them.
    if (shown_)
        return;
    shown_ = true;
    // At open a missing logger is not reported with a message box.
    RefreshDevice(false);
    // Columns are fitted after the refresh has written the title cells.
    qv::FitGridColumnsToTitles(sgTempView);
    alRealtimeMon->UpdateAll();
}

void TfHVRealtimeMon::reject()
{
    // Both reject (for example Esc) and closeEvent stop any run before the base class handles the
    // close.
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
    // Stopped first. The timer is restarted only at the end, after a successful live read, so a
    // failing logger ends the periodic refresh until Refresh is pressed.
    timerIdleUpdate->stop();
    // DeviceOk stays false unless the internal temperature is read.
    run_.SetDeviceOk(false);
    lDevTemp->clear();
    TVamirHavrel &drv = *driver_;
    TVHVDev dev;
    const bool found = drv.FindDevice(dev);
    if (found) {
        float temp = 0;
        if (drv.ReadInternalTemp(temp)) {
            lDevTemp->setText(FormatTempText(temp));
            run_.SetDeviceOk(true);
        }
    } else if (showMessages) {
        qv::MessageSink().Error(hv_common_res::hint_devnotfound.Str());
    }
    // With no logger found the channel count is 0, so the chart has no curves and the grid keeps
    // only its two title rows.
    const int channels = found ? dev.ChannelCount : 0;
    SetupLiveChart(channels);
    SetupValueGrid(channels);
    // This zeroes the live values and drops the stored samples, so ChartHasData becomes false and
    // Save is disabled after any refresh.
    run_.SetupChannels(channels);
    if (run_.DeviceOk()) {
        QVector<float> values;
        // Live values are read only when the internal temperature read succeeded.
        if (drv.ReadRealtimeTemps(values)) {
            run_.TakeValues(values);
            QStringList texts;
            for (float v : std::as_const(values))
                texts << LiveValueText(v);
            ShowLiveValues(qv::FormatTime(qv::Now()), texts);
            // For example, if ReadRealtimeTemps fails, the grid keeps its previous values and no
            // idle refresh follows.
            timerIdleUpdate->start();
        }
    }
    // Disconnect is called only when FindDevice succeeded.
    if (found)
        drv.Disconnect();
    alRealtimeMon->UpdateAll();
    return run_.DeviceOk();
}

void TfHVRealtimeMon::IdleRefresh()
{
    // While a run lasts the reading thread is using the logger, so the idle refresh leaves it
    // alone. It also does nothing once the destructor has begun.
    if (RunActive() || closing_)
        return;
    // An exception from a timer-driven refresh stops idle refreshing instead of leaving the timer
    // slot.
    try {
        RefreshDevice(false);
    } catch (...) {
        timerIdleUpdate->stop();
    }
}

// ---- grid and chart set-up ----

void TfHVRealtimeMon::SetupValueGrid(int channels)
{
    // Layout: column 0 holds channel numbers, column 1 live values and column 2 section values.
    // Row 0 holds titles, row 1 the time, and rows 2 and on one channel each. For 4 channels that
    // is 6 rows, numbered "1" to "4" in rows 2 to 5.
    qv::TQVStringGrid &g = *sgTempView;
    g.SetColCount(3);
    g.SetRowCount(channels + 2);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.ClearCells();
    g.SetCells(0, 0, cell_channelid.Str());
    g.SetCells(1, 0, cell_realtimevalue.Str());
    g.SetCells(2, 0, cell_sectionvalue.Str());
    g.SetCells(0, 1, cell_time.Str());
    for (int i = 0; i < channels; ++i)
        g.SetCells(0, i + 2, QString::number(i + 1));
}

void TfHVRealtimeMon::SetupLiveChart(int channels)
{
    TQVStaticCurve &c = *scTempCurve;
    c.Curves().Clear();
    // A short chart drawn only at point 1. The view's AppendPoint grows it as samples arrive.
    c.SetCurvePoints(5);
    c.SetDrawCurveFrom(1);
    c.SetDrawCurveTo(1);
    for (int i = 0; i < channels; ++i)
        c.Curves().Add()->LineStyle().SetColor(DefaultCurveColor(i));
    c.Redraw();
}

void TfHVRealtimeMon::FillProjectCombo()
{
    cmbProjectSel->clear();
    for (const TProjectDef &p : std::as_const(ProjectList))
        cmbProjectSel->addItem(p.ProjectName);
    // An empty project list leaves no item selected (index -1).
    cmbProjectSel->setCurrentIndex(ProjectList.isEmpty() ? -1 : 0);
}

void TfHVRealtimeMon::EnableSettings(bool enabled)
{
    fseSampleFreq->setEnabled(enabled);
    cmbProjectSel->setEnabled(enabled);
}

void TfHVRealtimeMon::DrawGridCell(QPainter &painter, int col, int row, const QRect &rect,
                                   qv::TQVGridDrawState state)
{
    qv::TQVStringGrid &g = *sgTempView;
    // Value cells, with both column and row above 0, use the grid's default drawing.
    if (col > 0 && row > 0) {
        state.Selected = false;   // a read-out, nothing to pick: no highlighted cell
        g.DefaultDrawCell(painter, col, row, rect, state);
        return;
    }
    // Title cells (row 0 and column 0) are drawn raised, using the grid's font and palette.
    painter.save();
    painter.setFont(g.font());
    qv::TQVStringGrid::DrawRaisedCell(painter, rect, g.palette());
    painter.setPen(g.palette().color(QPalette::WindowText));
    // Channel rows: the number goes in the first 26 px, then a swatch from x+30 to 8 px short of
    // the right edge, inset 5 px at the top and 6 px at the bottom. The swatch is filled with the
    // colour of curve row - 2.
    if (col == 0 && row >= 2) {
        qv::TQVStringGrid::DrawCellText(painter, QRect(rect.left() + 4, rect.top(), 26, rect.height()),
                                        g.Cells(col, row), Qt::AlignLeft | Qt::AlignVCenter);
        const QRect swatch(QPoint(rect.left() + 30, rect.top() + 5), QPoint(rect.right() - 8, rect.bottom() - 6));
        const TColor c = DefaultCurveColor(row - 2);
        painter.fillRect(swatch, QColor(RedOf(c), GreenOf(c), BlueOf(c)));
    } else {
        qv::TQVStringGrid::DrawCellText(painter, rect, g.Cells(col, row), Qt::AlignCenter);
    }
    // Restores the font and pen that were changed above.
    painter.restore();
}
