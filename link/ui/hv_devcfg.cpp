/*
 * Builds and runs the logger configuration dialog. The constructor creates the actions first,
 * because the group builders turn them into buttons, then lays out the configuration group on the
 * left and the port, unit and data-path groups on the right. On the first show it loads SysCfg
 * into the controls, reads the logger and lists the serial ports. Each talk with the logger runs
 * inside a scoped linkui::TExchange, and its outcome either fills the display or resets it. A
 * reset clears deviceFound_, the flag most device actions are enabled by. Closing writes the
 * controls back into SysCfg and saves it.
 */
#include "link/ui/hv_devcfg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/ui/qv_compext_gauge.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "frame/ui/qvu_common_grid.h"
#include "link/ui/hv_linkui.h"
#include "platform/qv_numtext.h"
#include "platform/qv_msgsink.h"
#include "platform/ui/qv_radiogroup.h"

using namespace hv_devcfg_res;

namespace {

// Decimal places of the period edit; the same count is printed in its range text and handed to the
// period comparison in WriteDevice.
constexpr int kPeriodDecimals = 2;
// The edits' ranges before a logger tells its own.
constexpr double kOpenPeriodMax = 99999.99;
constexpr int kOpenIntMin = -99999;
constexpr int kOpenIntMax = 99999;

// A horizontal gauge of 0..100 with a tick every 10, white cells.
TQVColumnGauge *Gauge(QWidget *parent)
{
    auto *gauge = new TQVColumnGauge(parent);
    gauge->SetOrientation(pbCGHorizontal);
    gauge->SetMinValue(0);
    gauge->SetMaxValue(100);
    gauge->SetScaleResolution(10);
    gauge->SetCellColor(RGBToColor(255, 255, 255));
    gauge->setFixedHeight(18);
    gauge->setMinimumWidth(106);
    return gauge;
}

} // namespace

TfHVDevCfg::TfHVDevCfg(QWidget *parent, TVamirHavrel *driver) : QDialog(parent), driver_(driver)
{
    // Wraps the driver's pause of kDevCmdPauseMs, so the dialogue functions can wait between
    // commands through one callable.
    Pause = [this] { driver_->Pause(kDevCmdPauseMs); };
    setFont(QFont(UiFontName()));
    setWindowTitle(caption.Str());
    // Actions come first because the Create* builders below make their buttons from them.
    CreateActions();
    auto *right = new QVBoxLayout;
    right->addWidget(CreatePortGroup(), 1);
    right->addWidget(CreateUnitGroup());
    right->addWidget(CreateDataPathGroup());
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    bClose = qv::ActionButton(this, acClose);
    closeRow->addWidget(bClose);
    right->addLayout(closeRow);
    auto *layout = new QHBoxLayout(this);
    // Stretches 3 and 2 give the configuration group three fifths of the spare width and the right
    // column two fifths.
    layout->addWidget(CreateDevCfgGroup(), 3);
    layout->addLayout(right, 2);
    resize(900, 560);
    // Bound here because those handlers read lvRecList, lvComPortList and cbAutoSelectFirst, which
    // exist only once the groups are built.
    BindControlUpdates();
    // Starts with the no-logger look; the logger is first read on the first show.
    ResetDeviceDisplay();
    alDevCfg->UpdateAll();
}

TfHVDevCfg::~TfHVDevCfg() = default;

// ---- layout ----

QWidget *TfHVDevCfg::CreateDevCfgGroup()
{
    gbDevCfg = new QGroupBox(gbdevcfg.Str(), this);
    auto *layout = new QVBoxLayout(gbDevCfg);
    layout->addWidget(CreateDevValues());
    lvRecList = linkui::ReportView(gbDevCfg, {colheader_recno.Str(), colheader_recstart.Str(), colheader_reclen.Str()},
                                     {0, 150, 80});
    auto *recRow = new QHBoxLayout;
    auto *lmDataLen1 = new QLabel(lmdatalen1.Str(), gbDevCfg);
    lmDataLen1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lmDataLen1->setMinimumWidth(linkui::kCaptionWidth);
    recRow->addWidget(lmDataLen1);
    recRow->addWidget(lvRecList, 1);
    layout->addLayout(recRow, 1);
    auto *buttons = new QHBoxLayout;
    bClearRec = qv::ActionButton(gbDevCfg, acClearRecData);
    bRemoveRecData = qv::ActionButton(gbDevCfg, acRemoveRecData);
    bRemoveRecData->hide();
    bRead = qv::ActionButton(gbDevCfg, acRead);
    bWrite = qv::ActionButton(gbDevCfg, acWrite);
    buttons->addWidget(bClearRec);
    buttons->addWidget(bRemoveRecData);
    buttons->addStretch();
    buttons->addWidget(bRead);
    buttons->addWidget(bWrite);
    layout->addLayout(buttons);
    return gbDevCfg;
}

QWidget *TfHVDevCfg::CreateDevValues()
{
    auto *box = new QWidget(gbDevCfg);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, linkui::kCaptionWidth);
    grid->setColumnMinimumWidth(1, 150);   // the same layout with and without a logger
    grid->setColumnStretch(2, 1);
    // One row: its caption, a field (a value label across both columns
    // when none) and, when asked for, a label after the field; returns the
    // caption.
    auto addRow = [&](const qv::TResString &text, QWidget *field, QLabel **value) {
        // rowCount() is the next free row, so rows stack in call order, and rowCount() - 1 after a
        // call reaches the row just added.
        const int row = grid->rowCount();
        auto *caption = new QLabel(text.Str(), box);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, row, 0);
        QLabel *label = value ? new QLabel(box) : nullptr;
        if (value)
            *value = label;
        if (!field) {
            // With no field, the value label spans columns 1 and 2; callers passing a null field
            // must also pass a value pointer, as every such call here does.
            grid->addWidget(label, row, 1, 1, 2);
            return caption;
        }
        grid->addWidget(field, row, 1);
        if (label)
            grid->addWidget(label, row, 2);
        return caption;
    };
    addRow(lmdevmodel, nullptr, &lDevModel);
    addRow(lmchannelcount, nullptr, &lChannelCount);
    addRow(lmdevtemp, nullptr, &lDevTemp);
    // The clock label is made here so it can be the field, leaving column 2 of its row free for
    // the sync button.
    lDevClock = new QLabel(box);
    addRow(lmdevclock, lDevClock, nullptr);
    bSyncClock = qv::ActionButton(box, acSyncClock);
    // rowCount() - 1 is the clock row just added, so the button sits after the clock in column 2.
    grid->addWidget(bSyncClock, grid->rowCount() - 1, 2, Qt::AlignLeft);
    fseSampleFreq = new qv::TQVFloatEdit(box);
    fseSampleFreq->setDecimals(kPeriodDecimals);
    fseSampleFreq->setSingleStep(0.05);
    fseSampleFreq->setRange(0, kOpenPeriodMax);
    // Any change of the period blanks lSampleTime, including changes made by code through
    // setValue.
    connect(fseSampleFreq, &QDoubleSpinBox::valueChanged, this, [this] { ClearSampleTime(); });
    addRow(lmsamplefreq, fseSampleFreq, &lSampleFreqUnit);
    lSampleTime = new QLabel(box);
    // Goes into column 3 of the period row, past the unit label in column 2.
    grid->addWidget(lSampleTime, grid->rowCount() - 1, 3);
    addRow(lmstartmode, CreateStartMode(), nullptr);
    seStartDelay = linkui::IntEdit(box, kOpenIntMin, kOpenIntMax);
    // The returned captions are kept so SetStartMode and ResetDeviceDisplay can enable and disable
    // them together with their edits and unit labels.
    lmStartDelay = addRow(lmstartdelay, seStartDelay, &lDelayUnit);
    seStartTemp = linkui::IntEdit(box, kOpenIntMin, kOpenIntMax);
    lmStartTemp = addRow(lmstarttemp, seStartTemp, &lTempUnit);
    cgBatteryRemaining = Gauge(box);
    lmBatteryRemaining = addRow(lmbatteryremaining, cgBatteryRemaining, &lBatteryRemaining);
    cgStorage = Gauge(box);
    lmStorage = addRow(lmstorage, cgStorage, &lStorage);
    // The storage row is built like the battery row but stays hidden, since SetBatteryVisible
    // toggles only the battery row.
    for (QWidget *w : std::initializer_list<QWidget *>{lmStorage, cgStorage, lStorage})
        w->hide();
    return box;
}

QWidget *TfHVDevCfg::CreateStartMode()
{
    auto *bar = new QWidget(gbDevCfg);
    bar->setObjectName(QStringLiteral("tbarStartMode"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    tbStartByButton = linkui::ActionToolButton(bar, acStartByButton);
    tbStartByDelay = linkui::ActionToolButton(bar, acStartByDelay);
    tbStartByTemp = linkui::ActionToolButton(bar, acStartByTemp);
    layout->addWidget(tbStartByButton);
    layout->addWidget(tbStartByDelay);
    layout->addWidget(tbStartByTemp);
    layout->addStretch();
    return bar;
}

QWidget *TfHVDevCfg::CreatePortGroup()
{
    gbPortSel = new QGroupBox(gbportsel.Str(), this);
    auto *layout = new QVBoxLayout(gbPortSel);
    lvComPortList = linkui::ReportView(gbPortSel, {colheader_port.Str(), colheader_device.Str()}, {70, 0});
    lvComPortList->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    layout->addWidget(lvComPortList, 1);
    auto *buttons = new QHBoxLayout;
    bAutoDetect = qv::ActionButton(gbPortSel, acAutoDetect);
    bSelectDev = qv::ActionButton(gbPortSel, acSelectDev);
    buttons->addWidget(bAutoDetect);
    buttons->addWidget(bSelectDev);
    buttons->addStretch();
    layout->addLayout(buttons);
    cbAutoSelectFirst = new QCheckBox(cbautoselectfirst.Str(), gbPortSel);
    layout->addWidget(cbAutoSelectFirst);
    // Each toggle writes SysCfg at once; ControlsToSysCfg writes the same value again on close.
    connect(cbAutoSelectFirst, &QCheckBox::toggled, this, [](bool on) { SysCfg.AUTOSELFIRST = on; });
    return gbPortSel;
}

QWidget *TfHVDevCfg::CreateUnitGroup()
{
    gbUnitCfg = new QGroupBox(gbunitcfg.Str(), this);
    auto *layout = new QHBoxLayout(gbUnitCfg);
    QStringList lengths, temps, times;
    // Five length units and two each of temperature and time, in index order, so a radio's
    // position is the unit index SysCfg stores.
    for (int i = 0; i < 5; ++i)
        lengths << LengthUnitNameOf(i);
    for (int i = 0; i < 2; ++i) {
        temps << TempUnitNameOf(i);
        times << TimeUnitNameOf(i);
    }
    rgLenUnit = qv::RadioGroup(gbUnitCfg, rglenunit.Str(), lengths);
    rgTempUnit = qv::RadioGroup(gbUnitCfg, rgtempunit.Str(), temps);
    rgTimeUnit = qv::RadioGroup(gbUnitCfg, rgtimeunit.Str(), times);
    layout->addWidget(rgLenUnit, 0, Qt::AlignTop);
    layout->addWidget(rgTempUnit, 0, Qt::AlignTop);
    layout->addWidget(rgTimeUnit, 0, Qt::AlignTop);
    return gbUnitCfg;
}

QWidget *TfHVDevCfg::CreateDataPathGroup()
{
    gbDataPath = new QGroupBox(gbdatapath.Str(), this);
    auto *layout = new QVBoxLayout(gbDataPath);
    lDataRootPath = new QLabel(gbDataPath);
    lDataRootPath->setMinimumWidth(120);
    // The ignored horizontal policy lets the label shrink below its text; ShowDataRootPath fits
    // the path to whatever width the label has.
    lDataRootPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(lDataRootPath);
    auto *buttons = new QHBoxLayout;
    bSetDataRootPath = qv::ActionButton(gbDataPath, acSetDataRootPath);
    bRestoreDefaultDataRootPath = qv::ActionButton(gbDataPath, acRestoreDefaultDataRootPath);
    buttons->addStretch();
    buttons->addWidget(bSetDataRootPath);
    buttons->addWidget(bRestoreDefaultDataRootPath);
    layout->addLayout(buttons);
    return gbDataPath;
}

void TfHVDevCfg::CreateActions()
{
    alDevCfg = new qv::TQVActionList(this);
    // Passed as the condition of the three start-mode actions and of Write, so they follow
    // deviceFound_ on each update.
    auto found = [this] { return deviceFound_; };
    acSyncClock = alDevCfg->Add(acsyncclock.Str(), [this] { SyncClock(); });
    // Mode 0 is the button start, 1 the delay start and 2 the temperature start; SetStartMode and
    // WriteDevice use the same numbers.
    acStartByButton = alDevCfg->Add(acstartbybutton.Str(), [this] { SetStartMode(0); }, found);
    acStartByDelay = alDevCfg->Add(acstartbydelay.Str(), [this] { SetStartMode(1); }, found);
    acStartByTemp = alDevCfg->Add(acstartbytemp.Str(), [this] { SetStartMode(2); }, found);
    for (qv::TQVAction *a : {acStartByButton, acStartByDelay, acStartByTemp})
        a->setCheckable(true);
    acStartByButton->setChecked(true);
    acClearRecData = alDevCfg->Add(accleardata.Str(), [this] { ClearRecData(); });
    acRemoveRecData =
        alDevCfg->Add(acremovedata.Str(), [] { qv::MessageSink().Question(hint_removedatawarning.Str()); });
    // A read from the button reports failures; the first-show read passes false and stays silent.
    acRead = alDevCfg->Add(acread.Str(), [this] { ReadDevice(true); });
    acWrite = alDevCfg->Add(acwrite.Str(), [this] { WriteDevice(); }, found);
    // The button probes the ports for loggers; the first-show refresh lists the ports without
    // probing.
    acAutoDetect = alDevCfg->Add(acautodetect.Str(), [this] { RefreshPortList(true); });
    acSelectDev = alDevCfg->Add(acselectdev.Str(), [this] { SelectDev(); });
    acSetDataRootPath = alDevCfg->Add(acsetdatarootpath.Str(), [this] { ChooseDataRootPath(); });
    acRestoreDefaultDataRootPath = alDevCfg->Add(acrestoredefaultdatarootpath.Str(),
                                                 [this] { ApplyDataRootPath(DefaultDataRootPath); });
    acClose = alDevCfg->Add(acclose.Str(), [this] { CloseWindow(); });
}

// Update handlers that look at controls, bound once the controls exist.
void TfHVDevCfg::BindControlUpdates()
{
    // Clear needs a logger and at least one listed record, Remove needs a logger and exactly one
    // selected record, and Select needs exactly one selected port while automatic first-logger
    // selection is off.
    acClearRecData->onUpdate = [this] { return deviceFound_ && lvRecList->topLevelItemCount() > 0; };
    acRemoveRecData->onUpdate = [this] { return deviceFound_ && HasOneSelected(lvRecList); };
    acSelectDev->onUpdate = [this] { return !cbAutoSelectFirst->isChecked() && HasOneSelected(lvComPortList); };
}

// ---- showing ----

void TfHVDevCfg::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only the first show loads settings and talks to the logger; later shows just pass through.
    if (shown_)
        return;
    shown_ = true;
    SysCfgToControls();
    ReadDevice(false);
    RefreshPortList(false);
    // Columns are sized after both lists are filled, so they fit the first contents.
    AutoSizeListViewColumns(lvRecList);
    AutoSizeListViewColumns(lvComPortList);
    alDevCfg->UpdateAll();
}

void TfHVDevCfg::SysCfgToControls()
{
    SetRadioIndex(rgLenUnit, SysCfg.LENUNIT);
    SetRadioIndex(rgTempUnit, SysCfg.TEMPUNIT);
    SetRadioIndex(rgTimeUnit, SysCfg.TIMEUNIT);
    ShowDataRootPath();
    cbAutoSelectFirst->setChecked(SysCfg.AUTOSELFIRST);
}

void TfHVDevCfg::ControlsToSysCfg()
{
    SysCfg.LENUNIT = RadioIndex(rgLenUnit);
    SysCfg.TEMPUNIT = RadioIndex(rgTempUnit);
    SysCfg.TIMEUNIT = RadioIndex(rgTimeUnit);
    SysCfg.AUTOSELFIRST = cbAutoSelectFirst->isChecked();
}

void TfHVDevCfg::ShowDataRootPath()
{
    QString text;
    // The path is shortened to the label's current width in its font; SysCfg keeps the full path.
    CompactPathToWidth(SysCfg.DATAROOTPATH, lDataRootPath->fontMetrics(), lDataRootPath->width(), text);
    lDataRootPath->setText(text);
}

// ---- reading ----

void TfHVDevCfg::ReadDevice(bool showMessages)
{
    TDevCfgReading r;
    {
        // The block limits the exchange to the talk with the logger; it ends before any message or
        // display change below.
        linkui::TExchange exchange(*driver_, alDevCfg);
        r = ReadDeviceDialogue(*driver_, Pause);
    }
    // Not found and a failed reading both reset the display; they differ only in their message,
    // shown only when asked for.
    if (!r.Found) {
        ResetDeviceDisplay();
        if (showMessages)
            qv::MessageSink().Error(hv_common_res::hint_devnotfound.Str());
    } else if (!r.Ok) {
        ResetDeviceDisplay();
        if (showMessages)
            qv::MessageSink().Error(hv_common_res::hint_devcommerror.Str());
    } else {
        ShowReading(r);
    }
    // Runs on every outcome, so the sample time is blank after any read.
    ClearSampleTime();
}

void TfHVDevCfg::ShowReading(const TDevCfgReading &r)
{
    // Set first, so the actions conditioned on deviceFound_ enable on the next update.
    deviceFound_ = true;
    dev_ = r.Dev;
    lDevModel->setText(DeviceModelText(r.Dev.Model));
    lChannelCount->setText(QString::number(r.Dev.ChannelCount));
    // Both gauges start at zero; ShowBattery sets the battery gauge again when a value was read.
    cgBatteryRemaining->SetValue(0);
    cgStorage->SetValue(0);
    lDevTemp->setText(FormatTempText(r.InternalTemp));
    lDevClock->setText(r.ClockValid ? ClockText(r.Clock) : error_invaliddevclock.Str());
    ShowSamplePeriod(r.SamplePeriod);
    ShowBattery(r.BatteryRead, r.Battery);
    ShowStartMode(r.StartMode);
    ShowRecords(r.Records);
    lSampleTime->setEnabled(true);
}

void TfHVDevCfg::ShowSamplePeriod(float seconds)
{
    samplePeriod_ = seconds;
    fseSampleFreq->setEnabled(true);
    lSampleFreqUnit->setEnabled(true);
    // Only DeviceType 1 narrows the range to 0.05..2000; other types keep whatever range the edit
    // already has, 0..kOpenPeriodMax from construction.
    if (dev_.DeviceType == 1)
        fseSampleFreq->setRange(0.05, 2000);
    // The range is set before the value because setValue clamps to it; a changed value also fires
    // valueChanged, which blanks lSampleTime.
    fseSampleFreq->setValue(seconds);
    // The unit label shows the limits with kPeriodDecimals places, e.g. 0.05 and 2000 print as
    // 0.05 and 2000.00 in the local number format.
    lSampleFreqUnit->setText(QStringLiteral("%1 (%2 - %3)")
                                 .arg(hv_common_res::unit_sec.Str(),
                                      qv::FormatFixedLocal(fseSampleFreq->minimum(), kPeriodDecimals),
                                      qv::FormatFixedLocal(fseSampleFreq->maximum(), kPeriodDecimals)));
}

void TfHVDevCfg::ShowBattery(bool read, int32_t percent)
{
    // The battery row is hidden when no value was read, and the gauge is then left alone.
    SetBatteryVisible(read);
    if (!read)
        return;
    cgBatteryRemaining->SetColumnColor(BatteryColumnColor(percent));
    cgBatteryRemaining->SetValue(percent);
    // e.g. a percent of 85 reads "85%".
    lBatteryRemaining->setText(QStringLiteral("%1%").arg(percent));
}

void TfHVDevCfg::ShowStartMode(const TVHVStartMode &mode)
{
    // SetStartMode runs first, so the checked action and the enabled edits follow mode.Mode before
    // the ranges and values are set.
    SetStartMode(mode.Mode);
    if (dev_.DeviceType == 1) {
        // For DeviceType 1, the temperature limits come from StartTempLimits in the current unit
        // and the delay is limited to 1..200; other types keep the open ranges.
        const auto [tempMin, tempMax] = StartTempLimits(SysCfg.TEMPUNIT);
        seStartTemp->setRange(tempMin, tempMax);
        seStartDelay->setRange(1, 200);
    }
    // Stored whole here, replacing the copy whose Mode alone SetStartMode just set.
    startMode_ = mode;
    seStartDelay->setValue(mode.Delay);
    // The logger's start temperature is shown in the unit of SysCfg.TEMPUNIT; WriteDevice turns it
    // back with StartTempFromDisplay.
    seStartTemp->setValue(StartTempToDisplay(mode.StartTemp, SysCfg.TEMPUNIT));
    // e.g. a delay edit limited to 1..200 gets its unit name followed by "(1 - 200)".
    auto limits = [](const QString &unit, const QSpinBox *edit) {
        return QStringLiteral("%1 (%2 - %3)").arg(unit).arg(edit->minimum()).arg(edit->maximum());
    };
    lTempUnit->setText(limits(TempUnitName(), seStartTemp));
    lDelayUnit->setText(limits(hv_common_res::unit_sec.Str(), seStartDelay));
}

void TfHVDevCfg::ShowRecords(const TVHVRecordInfs &recs)
{
    ClearRecordList();
    lvRecList->setEnabled(true);
    for (const TVHVRecordInf &rec : recs) {
        auto *item = new QTreeWidgetItem(lvRecList);
        // Record indexes are shown counting from 1, so Index 0 reads "1".
        item->setText(0, QString::number(rec.Index + 1));
        item->setText(1, qv::FormatLogStamp(rec.StartTime));
        item->setText(2, QString::number(rec.SampleCount));
    }
}

void TfHVDevCfg::SetStartMode(int mode)
{
    // For modes 0..2 exactly one action ends checked; any other number unchecks all three and
    // disables both the delay and the temperature rows.
    acStartByButton->setChecked(mode == 0);
    acStartByDelay->setChecked(mode == 1);
    acStartByTemp->setChecked(mode == 2);
    for (QWidget *w : std::initializer_list<QWidget *>{lmStartDelay, seStartDelay, lDelayUnit})
        w->setEnabled(mode == 1);
    for (QWidget *w : std::initializer_list<QWidget *>{lmStartTemp, seStartTemp, lTempUnit})
        w->setEnabled(mode == 2);
    startMode_.Mode = mode;
}

// ---- writing ----

void TfHVDevCfg::WriteDevice()
{
    // A number still being typed counts as it would on leaving its edit.
    for (QAbstractSpinBox *edit : std::initializer_list<QAbstractSpinBox *>{fseSampleFreq, seStartDelay, seStartTemp})
        edit->interpretText();
    TVHVStartMode mode;
    // Mode follows the checked action and falls back to 0 unless delay or temperature is checked.
    mode.Mode = acStartByDelay->isChecked() ? 1 : (acStartByTemp->isChecked() ? 2 : 0);
    mode.Delay = seStartDelay->value();
    mode.StartTemp = StartTempFromDisplay(seStartTemp->value(), SysCfg.TEMPUNIT);
    const double shownPeriod = fseSampleFreq->value();
    // The comparison is given the edit's decimal count, so it works at the precision shown.
    const bool periodChanged = PeriodDiffers(shownPeriod, samplePeriod_, fseSampleFreq->decimals());
    bool declined = false;
    TDevCfgWrite result;
    {
        linkui::TExchange exchange(*driver_, alDevCfg);
        result = WriteDeviceDialogue(
            *driver_, periodChanged, static_cast<float>(shownPeriod),
            [] { return qv::MessageSink().Question(hint_changesamplefreqwarning.Str()); }, mode, Pause, declined);
    }
    // Not found returns before deviceFound_ is set; every other result means the logger answered.
    if (result == TDevCfgWrite::NotFound) {
        FailAndReset(hv_common_res::hint_devnotfound.Str());
        return;
    }
    deviceFound_ = true;
    if (declined)
        fseSampleFreq->setValue(samplePeriod_);
    switch (result) {
    case TDevCfgWrite::PeriodFailed:
        FailAndReset(hint_writesamplefreqfailed.Str());
        break;
    case TDevCfgWrite::ModeFailed:
        FailAndReset(hint_writestartmodefailed.Str());
        break;
    case TDevCfgWrite::PeriodAndModeWritten:
        // After both writes, the shown period becomes the one HeldSamplePeriod gives for the typed
        // value, and the record list is emptied.
        ShowSamplePeriod(TVamirHavrel::HeldSamplePeriod(static_cast<float>(shownPeriod)));
        ShowWrittenStartMode(mode);
        qv::MessageSink().Info(hint_writesamplefreqandstartmodesucceed.Str());
        ClearRecordList();
        break;
    // Every result not matched above is shown and reported as a successful start-mode write.
    default:
        ShowWrittenStartMode(mode);
        qv::MessageSink().Info(hint_writestartmodesucceed.Str());
        break;
    }
}

// The start mode's edit after a write shows what the logger now holds.
void TfHVDevCfg::ShowWrittenStartMode(const TVHVStartMode &mode)
{
    // Only the edit of the held mode is updated; the other edit keeps its value.
    const TVHVStartMode held = TVamirHavrel::HeldStartMode(mode);
    if (held.Mode == 1)
        seStartDelay->setValue(held.Delay);
    else if (held.Mode == 2)
        seStartTemp->setValue(StartTempToDisplay(held.StartTemp, SysCfg.TEMPUNIT));
}

void TfHVDevCfg::SyncClock()
{
    // The dialogue fills this with the clock value it wrote, shown on success.
    qv::TDateTime written = 0;
    TDevCfgResult result;
    {
        linkui::TExchange exchange(*driver_, alDevCfg);
        result = SyncClockDialogue(*driver_, Pause, written);
    }
    switch (result) {
    case TDevCfgResult::NotFound:
        FailAndReset(hv_common_res::hint_devnotfound.Str());
        break;
    case TDevCfgResult::Done:
        deviceFound_ = true;
        qv::MessageSink().Info(hint_syncclocksucceed.Str());
        lDevClock->setText(ClockText(written));
        break;
    case TDevCfgResult::Failed:
        // A failed sync is shown as information rather than an error, but it still resets the
        // display.
        FailAndReset(hint_syncclockfailed.Str(), false);
        break;
    }
}

void TfHVDevCfg::ClearRecData()
{
    // Nothing is sent to the logger unless the user confirms.
    if (!qv::MessageSink().Question(hint_cleardatawarning.Str()))
        return;
    TDevCfgResult result;
    {
        linkui::TExchange exchange(*driver_, alDevCfg);
        result = ClearRecordsDialogue(*driver_, Pause);
    }
    switch (result) {
    case TDevCfgResult::NotFound:
        FailAndReset(hv_common_res::hint_devnotfound.Str());
        break;
    case TDevCfgResult::Done:
        deviceFound_ = true;
        qv::MessageSink().Info(hint_cleardatasucceed.Str());
        ClearRecordList();
        break;
    case TDevCfgResult::Failed:
        FailAndReset(hint_cleardatafailed.Str());
        break;
    }
}

// ---- ports ----

void TfHVDevCfg::RefreshPortList(bool probe)
{
    lvComPortList->clear();
    QStringList ports;
    // With no serial ports the list stays empty and nothing is probed.
    if (EnumSerialPorts(ports) == 0)
        return;
    TVHVDevs devs;
    if (probe) {
        // The driver is asked to scan only when probing; otherwise PortRows gets an empty device
        // list.
        linkui::TExchange exchange(*driver_, alDevCfg);
        driver_->ScanDevices(devs);
    }
    const QVector<TPortRow> rows = PortRows(ports, devs);
    for (const TPortRow &row : rows) {
        auto *item = new QTreeWidgetItem(lvComPortList, {row.Port, row.Device});
        item->setTextAlignment(1, Qt::AlignCenter);
    }
    AutoSizeListViewColumnToItems(lvComPortList, 0);   // whole paths such as "/dev/ttyUSB0"
    // The row of the port saved in SysCfg.PORT becomes current when found; a negative index leaves
    // no row current.
    const int selected = PortRowOf(rows, SysCfg.PORT);
    if (selected >= 0)
        lvComPortList->setCurrentItem(lvComPortList->topLevelItem(selected));
}

void TfHVDevCfg::SelectDev()
{
    // Reached through acSelectDev, whose update needs exactly one selected row, so constFirst
    // always has an item here.
    SysCfg.PORT = lvComPortList->selectedItems().constFirst()->text(0);
}

// ---- data root ----

void TfHVDevCfg::ChooseDataRootPath()
{
    // An empty folder name leaves the data root unchanged.
    const QString folder = qv::MessageSink().FolderName(hint_selectdatarootpath.Str(), SysCfg.DATAROOTPATH);
    if (!folder.isEmpty())
        ApplyDataRootPath(folder);
}

void TfHVDevCfg::ApplyDataRootPath(const QString &path)
{
    switch (SetDataRootPath(path)) {
    case TDataRootChange::Changed:
        ShowDataRootPath();
        break;
    case TDataRootChange::Failed:
        qv::MessageSink().Error(hint_setnewdatarootpathfailed.Str());
        break;
    // Missing shows no message and keeps the old path on screen.
    case TDataRootChange::Missing:
        break;
    }
}

void TfHVDevCfg::CloseWindow()
{
    // The controls go into SysCfg before saving; if the save fails, the dialog stays open.
    ControlsToSysCfg();
    if (SaveSysCfg())
        accept();
    else
        qv::MessageSink().Error(hint_savesyscfgfailed.Str());
}

// ---- display ----

void TfHVDevCfg::FailAndReset(const QString &message, bool asError)
{
    if (asError)
        qv::MessageSink().Error(message);
    else
        qv::MessageSink().Info(message);
    ResetDeviceDisplay();
}

void TfHVDevCfg::ResetDeviceDisplay()
{
    deviceFound_ = false;
    // The device is cleared, so the DeviceType checks see a default device until the next reading.
    dev_ = TVHVDev{};
    ClearDeviceFields();
    // Drops the period to the edit's minimum; a changed value blanks lSampleTime through
    // valueChanged.
    fseSampleFreq->setValue(fseSampleFreq->minimum());
    fseSampleFreq->setEnabled(false);
    lSampleFreqUnit->setEnabled(false);
    lSampleFreqUnit->clear();
    for (qv::TQVAction *a : {acStartByButton, acStartByDelay, acStartByTemp})
        a->setChecked(false);
    for (QWidget *w : std::initializer_list<QWidget *>{lmStartDelay, seStartDelay, lDelayUnit, lmStartTemp,
                                                       seStartTemp, lTempUnit})
        w->setEnabled(false);
    lDelayUnit->clear();
    lTempUnit->clear();
    lSampleTime->setEnabled(false);
    ClearRecordList();
    lvRecList->setEnabled(false);
    // Hides the battery row; the storage row was hidden when built and stays so.
    SetBatteryVisible(false);
}

void TfHVDevCfg::ClearDeviceFields()
{
    for (QLabel *l : {lDevModel, lChannelCount, lDevTemp, lDevClock, lBatteryRemaining, lStorage})
        l->clear();
    cgBatteryRemaining->SetValue(0);
    cgStorage->SetValue(0);
}

void TfHVDevCfg::ClearRecordList()
{
    lvRecList->clear();
}

void TfHVDevCfg::SetBatteryVisible(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lmBatteryRemaining, cgBatteryRemaining, lBatteryRemaining})
        w->setVisible(visible);
}

void TfHVDevCfg::ClearSampleTime()
{
    lSampleTime->clear();
}

bool TfHVDevCfg::HasOneSelected(const QTreeWidget *view) const
{
    // True only for exactly one selected row; none or several give false.
    return view->selectedItems().size() == 1;
}

int TfHVDevCfg::RadioIndex(const QGroupBox *group)
{
    return qv::RadioIndex(group);
}

void TfHVDevCfg::SetRadioIndex(QGroupBox *group, int index)
{
    qv::SetRadioIndex(group, index);
}
