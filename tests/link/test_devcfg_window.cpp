/*
 * Drives the logger settings window TfHVDevCfg against the simulated logger: what it shows after
 * the read made on showing, how writing, erasing, clock sync, port selection and the data-root
 * choice change the logger and the settings, and what each edit makes of typed values. Every check
 * opens the window through Open, which shows it and so reads the logger, and clicks through Click
 * so action states are current. Questions and messages go to Sink; its queued answers decide each
 * question, and its entries record every text shown, so the expected text lists give the order of
 * questions and messages.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "controls/ui/qv_compext_gauge.h"
#include "link/ui/hv_devcfg.h"
#include "typing_util.h"
#include "window_fixture.h"

using namespace hv_devcfg_res;

namespace {

// Adds window helpers to LinkWindowTest, whose Sim, Driver, Sink and settings every check here
// uses.
class DevCfgWindowTest : public LinkWindowTest {
protected:
    // The window as the launcher opens it: shown, which reads the logger.
    std::unique_ptr<TfHVDevCfg> Open()
    {
        auto w = std::make_unique<TfHVDevCfg>();
        // A no-op pause, so exchanges run without waiting between requests.
        w->Pause = [] {};
        w->show();
        return w;
    }
    // A click as the user makes it, after the action list's regular update.
    static void Click(TfHVDevCfg &w, QAbstractButton *button)
    {
        // Refreshing the actions first makes the button's enabled state follow the current edits
        // and selection before the click lands.
        w.alDevCfg->UpdateAll();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QStringList Row(QTreeWidget *view, int row)
    {
        QStringList texts;
        for (int c = 0; c < view->columnCount(); ++c)
            texts << view->topLevelItem(row)->text(c);
        return texts;
    }
};

} // namespace

TEST_F(DevCfgWindowTest, ShowsTheLoggersSettingsAndRecordings)
{
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
        s.startMode = 1;
        s.startDelay = 45;
        s.battery = 62;
    });
    auto w = Open();
    ASSERT_TRUE(w->DeviceFound());
    EXPECT_EQ(w->lDevModel->text(), "HV");
    EXPECT_EQ(w->lChannelCount->text(), "6");
    EXPECT_EQ(w->lDevTemp->text(), QString::fromUtf8("25.3 °C").replace('.', QLocale::system().decimalPoint()));
    EXPECT_EQ(w->lDevClock->text(), "2026-05-14 10:20:30");
    EXPECT_TRUE(w->fseSampleFreq->isEnabled());
    // The simulator's period of 20 units of 0.05 s shows as 1.0 s.
    EXPECT_DOUBLE_EQ(w->fseSampleFreq->value(), 1.0);
    EXPECT_DOUBLE_EQ(w->fseSampleFreq->minimum(), 0.05);
    EXPECT_DOUBLE_EQ(w->fseSampleFreq->maximum(), 2000);
    const QString dp = QLocale::system().decimalPoint();
    EXPECT_EQ(w->lSampleFreqUnit->text(), QString::fromUtf8("秒 (0.05 - 2000.00)").replace('.', dp));
    // Start mode 1 is the delay start: its button is checked, the delay edit enabled and the
    // temperature edit disabled.
    EXPECT_TRUE(w->tbStartByDelay->isChecked());
    EXPECT_FALSE(w->tbStartByButton->isChecked());
    EXPECT_TRUE(w->seStartDelay->isEnabled());
    EXPECT_FALSE(w->seStartTemp->isEnabled());
    EXPECT_EQ(w->seStartDelay->value(), 45);
    EXPECT_EQ(w->lDelayUnit->text(), QString::fromUtf8("秒 (1 - 200)"));
    EXPECT_EQ(w->lTempUnit->text(), QString::fromUtf8("°C (25 - 100)"));
    EXPECT_TRUE(w->lBatteryRemaining->isVisible());
    EXPECT_EQ(w->lBatteryRemaining->text(), "62%");
    EXPECT_TRUE(w->cgBatteryRemaining->isVisible());
    EXPECT_EQ(w->cgBatteryRemaining->Value(), 62);
    // 62 % lies in the 50 to 79 band, so the gauge column is orange.
    EXPECT_EQ(w->cgBatteryRemaining->ColumnColor(), RGBToColor(255, 127, 0));
    EXPECT_EQ(w->cgBatteryRemaining->Orientation(), pbCGHorizontal);
    EXPECT_FALSE(w->cgStorage->isVisible());
    ASSERT_EQ(w->lvRecList->topLevelItemCount(), 3);
    // Rows keep the logger's recording numbers, 1, 3 and 4, followed by the start stamp and the
    // sample count.
    EXPECT_EQ(Row(w->lvRecList, 0), (QStringList{"1", "26-03-14 09:30:00", "10"}));
    EXPECT_EQ(Row(w->lvRecList, 1), (QStringList{"3", "25-12-31 23:59:58", "5"}));
    EXPECT_EQ(Row(w->lvRecList, 2), (QStringList{"4", "26-01-02 00:00:01", "3"}));
    EXPECT_TRUE(w->acWrite->isEnabled());
    EXPECT_TRUE(w->acClearRecData->isEnabled());
    // The read made on showing reports nothing through the sink.
    EXPECT_TRUE(Sink.entries.isEmpty());   // the silent read at showing
    EXPECT_FALSE(Driver.Serial().Active());
    // Lets pending paints finish before the screenshot.
    QTest::qWait(50);
    SaveScreenshot(*w, "devcfg.png");
}

TEST_F(DevCfgWindowTest, WritingANewPeriodAndStartModeChangesTheLogger)
{
    auto w = Open();
    ASSERT_TRUE(w->DeviceFound());
    // 2.5 s is 50 units of 0.05 s; a changed period first asks the warning, answered yes through
    // Sink.
    w->fseSampleFreq->setValue(2.5);
    Click(*w, w->tbStartByTemp);
    ASSERT_TRUE(w->seStartTemp->isEnabled());
    w->seStartTemp->setValue(70);
    Sink.answers = {true};
    Click(*w, w->bWrite);
    EXPECT_EQ(Sink.Texts(), (QStringList{hint_changesamplefreqwarning.Str(),
                                         hint_writesamplefreqandstartmodesucceed.Str()}));
    const hvsim::State s = Sim.Snapshot();
    EXPECT_EQ(s.periodUnits, 50);
    EXPECT_EQ(s.startMode, 2);
    EXPECT_EQ(s.startTemp, 70);
    // After the period write the recording list is empty.
    EXPECT_EQ(w->lvRecList->topLevelItemCount(), 0);
    EXPECT_FLOAT_EQ(w->SamplePeriod(), 2.5f);

    // Writing again without touching the period asks nothing.
    Sink.Clear();
    // The period now equals what was written, so no warning is asked and only the start mode is
    // written; the button start is mode 0.
    Click(*w, w->tbStartByButton);
    Click(*w, w->bWrite);
    EXPECT_EQ(Sink.Texts(), QStringList{hint_writestartmodesucceed.Str()});
    EXPECT_EQ(Sim.Snapshot().startMode, 0);
}

TEST_F(DevCfgWindowTest, AnUnchangedPeriodOfOddPrecisionAsksNothing)
{
    // 3 units read back as a float just above 0.15; the edit shows 0.15, and the write must see no
    // period change.
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) { s.periodUnits = 3; });   // 0.15 s
    auto w = Open();
    ASSERT_DOUBLE_EQ(w->fseSampleFreq->value(), 0.15);
    Click(*w, w->bWrite);
    EXPECT_EQ(Sink.Texts(), QStringList{hint_writestartmodesucceed.Str()});
    // The first recording keeps its 10 samples because no period write happened.
    EXPECT_EQ(Sim.Snapshot().records[0].samples, 10);   // nothing cleared
}

TEST_F(DevCfgWindowTest, DecliningThePeriodRestoresItAndStillWritesTheStartMode)
{
    auto w = Open();
    w->fseSampleFreq->setValue(3);
    Click(*w, w->tbStartByDelay);
    w->seStartDelay->setValue(12);
    // Declined: the edit returns to the read 1.0 s, the logger keeps 20 units and its recordings,
    // yet the delay start of 12 s is written.
    Sink.answers = {false};
    Click(*w, w->bWrite);
    EXPECT_EQ(Sink.Texts(), (QStringList{hint_changesamplefreqwarning.Str(), hint_writestartmodesucceed.Str()}));
    EXPECT_DOUBLE_EQ(w->fseSampleFreq->value(), 1.0);
    EXPECT_EQ(Sim.Snapshot().periodUnits, 20);
    EXPECT_EQ(Sim.Snapshot().startMode, 1);
    EXPECT_EQ(Sim.Snapshot().startDelay, 12);
    EXPECT_EQ(w->lvRecList->topLevelItemCount(), 3);
}

TEST_F(DevCfgWindowTest, ErasingAfterTheQuestionEmptiesTheRecordings)
{
    auto w = Open();
    // The warning appears twice below: once for this declined question and once before the erase.
    Click(*w, w->bClearRec);   // "No": nothing happens
    EXPECT_EQ(Sim.Snapshot().records[0].samples, 10);
    Sink.answers = {true};
    Click(*w, w->bClearRec);
    EXPECT_EQ(Sink.Texts(),
              (QStringList{hint_cleardatawarning.Str(), hint_cleardatawarning.Str(), hint_cleardatasucceed.Str()}));
    for (const hvsim::Recording &rec : Sim.Snapshot().records)
        EXPECT_EQ(rec.samples, 0);
    EXPECT_EQ(w->lvRecList->topLevelItemCount(), 0);
    // With no recordings left, the erase action turns off.
    EXPECT_FALSE(w->acClearRecData->isEnabled());
}

// While the logger answers slowly the window keeps painting, and no other
// button starts anything: no write, no question, no closing.
TEST_F(DevCfgWindowTest, TheWindowRepaintsDuringAReadAndTakesNoClick)
{
    auto w = Open();
    ASSERT_TRUE(w->DeviceFound());
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
        f.onlySub = 0x02;   // the sample count of each of the four recordings
        f.chunkSize = 1;
        f.chunkPauseMs = 40;   // 4 replies of 7 bytes: about a second in all
    });
    Sim.ClearTraffic();
    // Write, Erase and Close are the buttons tried while the read is still running.
    ClicksDuringExchange clicks(*w, Driver, {w->bWrite, w->bClearRec, w->bClose});
    Click(*w, w->bRead);
    EXPECT_TRUE(clicks.clickedDuringExchange);
    EXPECT_GT(clicks.paints, 0);
    EXPECT_TRUE(Sink.entries.isEmpty()) << Sink.Texts().join(" / ").toStdString();   // no question, no write
    for (const auto &request : Sim.Requests())
        EXPECT_EQ(request[1], 'R') << "a write of sub-command " << int(request[2]);
    EXPECT_TRUE(w->isVisible());
    // The read finished normally: the window is still open and lists all three recordings.
    EXPECT_EQ(w->lvRecList->topLevelItemCount(), 3);
}

TEST_F(DevCfgWindowTest, WithoutALoggerTheReadSaysSoAndWritingIsOff)
{
    // No ports at all, so the read on showing finds no logger yet stays silent.
    UsePorts("");
    auto w = Open();
    EXPECT_TRUE(Sink.entries.isEmpty());
    EXPECT_FALSE(w->DeviceFound());
    EXPECT_FALSE(w->acWrite->isEnabled());
    EXPECT_FALSE(w->acStartByDelay->isEnabled());
    EXPECT_FALSE(w->fseSampleFreq->isEnabled());
    EXPECT_FALSE(w->lBatteryRemaining->isVisible());
    EXPECT_FALSE(w->cgBatteryRemaining->isVisible());
    // An explicit read does report the missing logger, as exactly one error entry.
    Click(*w, w->bRead);
    ASSERT_EQ(Sink.entries.size(), 1);
    EXPECT_EQ(Sink.entries[0].kind, qv::TRecordingSink::Entry::kError);
    EXPECT_EQ(Sink.entries[0].text, QString::fromUtf8("找不到设备。"));
    SaveScreenshot(*w, "devcfg_nologger.png");
}

TEST_F(DevCfgWindowTest, ASilentLoggerFailsTheReadAndResetsTheDisplay)
{
    auto w = Open();
    ASSERT_TRUE(w->DeviceFound());
    // One sub-command gets no reply; the read fails with one communication error, and the window
    // clears the model label and disables the emptied record list.
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
        f.onlySub = 0x01;
        f.noReply = true;
    });
    Click(*w, w->bRead);
    EXPECT_EQ(Sink.Texts(), QStringList{QString::fromUtf8("设备通信失败，请重试。")});
    EXPECT_FALSE(w->DeviceFound());
    EXPECT_TRUE(w->lDevModel->text().isEmpty());
    EXPECT_EQ(w->lvRecList->topLevelItemCount(), 0);
    EXPECT_FALSE(w->lvRecList->isEnabled());
}

TEST_F(DevCfgWindowTest, AnImpossibleClockIsShownAsSuchAndSyncSetsIt)
{
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) { s.date = {26, 13, 1}; });
    auto w = Open();
    ASSERT_TRUE(w->DeviceFound());
    // Month 13 shows the invalid-clock text while the recordings are still listed.
    EXPECT_EQ(w->lDevClock->text(), error_invaliddevclock.Str());
    EXPECT_EQ(w->lvRecList->topLevelItemCount(), 3);
    // A fixed PC time, reset right after the click so later checks use the real clock.
    qv::SetNowSource([] { return qv::EncodeDateTime(2027, 2, 3, 4, 5, 6); });
    Click(*w, w->bSyncClock);
    qv::SetNowSource({});
    EXPECT_EQ(Sink.Texts(), QStringList{hint_syncclocksucceed.Str()});
    EXPECT_EQ(w->lDevClock->text(), "2027-02-03 04:05:06");
    // The logger stores the year as its last two digits, so 2027 becomes 27.
    EXPECT_EQ(Sim.Snapshot().date, (std::array<uint8_t, 3>{27, 2, 3}));
    EXPECT_EQ(Sim.Snapshot().time, (std::array<uint8_t, 3>{4, 5, 6}));
}

TEST_F(DevCfgWindowTest, FahrenheitStartTemperatureAndTheUnitsStoredOnClose)
{
    // Fahrenheit display: the limits become 77 to 212 °F, and the logger's 50 °C shows as 122.
    SysCfg.TEMPUNIT = 1;
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
        s.startMode = 2;
        s.startTemp = 50;
    });
    auto w = Open();
    EXPECT_EQ(w->seStartTemp->minimum(), 77);
    EXPECT_EQ(w->seStartTemp->maximum(), 212);
    EXPECT_EQ(w->seStartTemp->value(), 122);
    EXPECT_EQ(w->lTempUnit->text(), QString::fromUtf8("°F (77 - 212)"));
    w->seStartTemp->setValue(212);
    Click(*w, w->bWrite);
    // 212 °F is sent as 100 °C.
    EXPECT_EQ(Sim.Snapshot().startTemp, 100);

    // Unit choices and the auto-select box reach the settings file when the window is closed with
    // Close.
    TfHVDevCfg::SetRadioIndex(w->rgLenUnit, 3);
    TfHVDevCfg::SetRadioIndex(w->rgTimeUnit, 1);
    w->cbAutoSelectFirst->setChecked(false);
    Click(*w, w->bClose);
    // Close accepts the dialogue, and the file then holds each unit setting.
    EXPECT_EQ(w->result(), QDialog::Accepted);
    QFile ini(SysCfgFileName);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    for (const char *line : {"TEMPUNIT=1", "LENUNIT=3", "TIMEUNIT=1", "AUTOSELFIRST=0"})
        EXPECT_TRUE(text.contains(line)) << line;
}

TEST_F(DevCfgWindowTest, ClosingByTheFrameKeepsTheUnitsAsTheyWere)
{
    auto w = Open();
    TfHVDevCfg::SetRadioIndex(w->rgTempUnit, 1);
    // Closing by reject leaves TEMPUNIT at 0 and writes no settings file, even though the radio
    // group changed.
    w->reject();
    EXPECT_EQ(SysCfg.TEMPUNIT, 0);
    EXPECT_FALSE(QFile::exists(SysCfgFileName));
}

TEST_F(DevCfgWindowTest, PortListProbesOnRequestAndThePortChoiceIsKept)
{
    // Two ports: the simulator's and one that does not exist.
    UsePorts(QString::fromStdString(Sim.Path()) + ":/dev/hv-no-such-port");
    // The saved port is upper case, yet row 1 ends up selected, so the saved choice is matched
    // without regard to case.
    SysCfg.PORT = "/DEV/HV-NO-SUCH-PORT";
    SysCfg.AUTOSELFIRST = false;
    auto w = Open();
    ASSERT_EQ(w->lvComPortList->topLevelItemCount(), 2);
    // Showing does not probe the ports, so the device column starts empty.
    EXPECT_EQ(w->lvComPortList->topLevelItem(0)->text(1), "");   // not probed at showing
    EXPECT_TRUE(w->lvComPortList->topLevelItem(1)->isSelected());
    // The port column fits its longest path.
    EXPECT_GT(w->lvComPortList->columnWidth(0),
              w->lvComPortList->fontMetrics().horizontalAdvance(QStringLiteral("/dev/hv-no-such-port")));
    SaveScreenshot(*w, "devcfg_ports.png");
    // Auto-detect probes each port: the simulator's gets HV6, the missing one stays blank.
    Click(*w, w->bAutoDetect);
    EXPECT_EQ(w->lvComPortList->topLevelItem(0)->text(1), "HV6");
    EXPECT_EQ(w->lvComPortList->topLevelItem(1)->text(1), "");
    w->lvComPortList->setCurrentItem(w->lvComPortList->topLevelItem(0));
    w->alDevCfg->UpdateAll();
    ASSERT_TRUE(w->acSelectDev->isEnabled());
    Click(*w, w->bSelectDev);
    // Selecting a device stores its port path in the settings.
    EXPECT_EQ(SysCfg.PORT, QString::fromStdString(Sim.Path()));
    w->cbAutoSelectFirst->setChecked(true);
    EXPECT_TRUE(SysCfg.AUTOSELFIRST);
    w->alDevCfg->UpdateAll();
    // With automatic selection of the first port on, choosing a port by hand is off.
    EXPECT_FALSE(w->acSelectDev->isEnabled());
}

TEST_F(DevCfgWindowTest, ChoosingADataRootCreatesItsFoldersAndShowsIt)
{
    auto w = Open();
    const QString newRoot = Prog.filePath("root2");
    ASSERT_TRUE(QDir().mkpath(newRoot));
    // The folder dialog's answer is the new root.
    Sink.fileAnswers = {newRoot};
    Click(*w, w->bSetDataRootPath);
    ASSERT_EQ(Sink.entries.size(), 1);
    EXPECT_EQ(Sink.entries[0].kind, qv::TRecordingSink::Entry::kFolder);
    EXPECT_EQ(Sink.entries[0].text, hint_selectdatarootpath.Str());
    EXPECT_TRUE(QFileInfo(newRoot + "/tech").isDir());
    EXPECT_TRUE(QFileInfo(newRoot + "/data").isDir());
    EXPECT_EQ(ProjectPath, newRoot + "/tech/");
    // The new tech folder holds no processes, so the list empties.
    EXPECT_TRUE(ProjectList.isEmpty());
    EXPECT_TRUE(w->lDataRootPath->text().contains("root2")) << w->lDataRootPath->text().toStdString();

    // Restoring the default puts the root back at the program folder, stored with its trailing
    // slash.
    Click(*w, w->bRestoreDefaultDataRootPath);
    EXPECT_EQ(ProjectPath, Prog.path() + "/tech/");
    EXPECT_EQ(SysCfg.DATAROOTPATH, Prog.path() + "/");
}

// What the user types into each edit, what the edit shows once left, what
// the logger is sent, and what the edit shows after the write: what the
// logger then holds.
TEST_F(DevCfgWindowTest, TypedValuesAreClampedOnLeavingAndShowWhatTheLoggerHolds)
{
    enum Field { Temp, Delay, Period };
    struct Row {
        int tempUnit;
        Field field;
        const char *typed;   // "." stands for the locale's separator
        const char *shown;
        int written;         // °C, seconds, or units of 0.05 s
        const char *held;
    };
    // Worked rows: 78 °F is 25.6 °C, sent as 26, which reads back as 78.8 and shows 79; 1.23 s is
    // 24.6 units, sent as 25 and shown as 1.25; 3000 s clamps to 2000, which is 40000 units.
    const Row rows[] = {
        {0, Temp, "120", "100", 100, "100"},
        {0, Temp, "12", "25", 25, "25"},
        {1, Temp, "100", "100", 38, "100"},   // 37.8 °C, rounded
        {1, Temp, "78", "78", 26, "79"},      // 25.6 °C: 26 °C is 78.8 °F
        {1, Temp, "300", "212", 100, "212"},
        {0, Delay, "500", "200", 200, "200"},
        {0, Delay, "0", "1", 1, "1"},
        {0, Period, "1.23", "1.23", 25, "1.25"},
        {0, Period, "3000", "2000.00", 40000, "2000.00"},
        {0, Period, "0.01", "0.05", 1, "0.05"},
    };
    for (const Row &r : rows) {
        SysCfg.TEMPUNIT = r.tempUnit;
        // Each row starts from a 1.0 s period, so every Period row changes it and asks the
        // warning, answered yes.
        Sim.Configure([](hvsim::State &s, hvsim::Faults &) { s.periodUnits = 20; });
        auto w = Open();
        ASSERT_TRUE(w->DeviceFound());
        // Temperature and period rows use the temperature start so its edit is enabled; delay rows
        // use the delay start.
        Click(*w, r.field == Delay ? w->tbStartByDelay : w->tbStartByTemp);
        QAbstractSpinBox *edit = r.field == Temp    ? static_cast<QAbstractSpinBox *>(w->seStartTemp)
                                 : r.field == Delay ? static_cast<QAbstractSpinBox *>(w->seStartDelay)
                                                    : static_cast<QAbstractSpinBox *>(w->fseSampleFreq);
        // Leaving the edit already shows the clamped value before any write.
        EXPECT_EQ(typing::TypeAndLeave(edit, typing::Local(r.typed)), typing::Local(r.shown)) << r.typed;
        Sink.Clear();
        Sink.answers = {true};
        Click(*w, w->bWrite);
        // Only period rows change the period, so only they end with the combined success message.
        EXPECT_EQ(Sink.Texts().constLast(), r.field == Period ? hint_writesamplefreqandstartmodesucceed.Str()
                                                              : hint_writestartmodesucceed.Str())
            << r.typed;
        const hvsim::State s = Sim.Snapshot();
        EXPECT_EQ(r.field == Temp ? s.startTemp : r.field == Delay ? s.startDelay : s.periodUnits, r.written)
            << r.typed;
        // After the write the edit shows what the logger holds, rounded through its units.
        EXPECT_EQ(edit->text(), typing::Local(r.held)) << r.typed;
    }
}

// A number still in its edit counts when the write comes by the keyboard.
TEST_F(DevCfgWindowTest, AStartTemperatureWrittenWithoutLeavingItsEditIsClamped)
{
    auto w = Open();
    Click(*w, w->tbStartByTemp);
    // The window must be active for the edit to keep keyboard focus while the action runs.
    QApplication::setActiveWindow(w.get());
    w->seStartTemp->setFocus();
    w->seStartTemp->selectAll();
    QTest::keyClicks(w->seStartTemp, QStringLiteral("120"));
    ASSERT_TRUE(w->seStartTemp->hasFocus());
    // The action runs while 120 is still only typed in the focused edit; the write still clamps it
    // to 100 °C, and the edit then shows 100.
    EXPECT_TRUE(w->acWrite->Execute());
    EXPECT_EQ(Sim.Snapshot().startTemp, 100);
    EXPECT_EQ(w->seStartTemp->text(), "100");
}
