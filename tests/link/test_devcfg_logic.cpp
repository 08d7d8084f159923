/*
 * Checks the logger-settings rules and dialogues without a window: battery colour bands, period
 * comparison at the edit's precision, start-temperature conversion and limits, port rows, the
 * read, write, clock-sync and erase exchanges with the simulated logger, and the data-root change.
 * The dialogue checks run on LinkWindowTest's Driver and Sim. They pass a pause callback that
 * records how many requests the simulator had seen at each call, which pins down where an exchange
 * pauses. SetDataRootPath changes global paths, the settings file and the process list, so its
 * check reads those back after each call.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "frame/hv_projectfile.h"
#include "link/hv_devcfg_logic.h"
#include "process_fixtures.h"
#include "test_util.h"
#include "window_fixture.h"

TEST(DevCfgRules, BatteryColumnColourByCharge)
{
    // Green from 80 % up, orange from 50 to 79, red below 50; each pair of cases sits on either
    // side of one band edge.
    const TColor green = RGBToColor(0, 255, 0), orange = RGBToColor(255, 127, 0), red = RGBToColor(255, 0, 0);
    const std::pair<int, TColor> cases[] = {{100, green}, {80, green}, {79, orange}, {50, orange}, {49, red}, {0, red}};
    for (const auto &[percent, color] : cases)
        EXPECT_EQ(BatteryColumnColor(percent), color) << percent;
}

TEST(DevCfgRules, PeriodIsComparedAtTheEditsPrecision)
{
    // The logger's 3 units read as 0.15000001 s; the edit shows 0.15.
    const float read = static_cast<float>(3 * 0.05);
    // Widened to double, the float read from the logger is not 0.15, so an exact comparison would
    // report a change the user never made.
    EXPECT_NE(static_cast<double>(read), 0.15);
    // PeriodDiffers compares both values at the given two decimals: 0.15 and 0.15000001 both give
    // 0.15, while 0.2 against 0.15, or 0.05 against 0.1, stay different.
    EXPECT_FALSE(PeriodDiffers(0.15, read, 2));
    EXPECT_FALSE(PeriodDiffers(2000.0, 2000.0f, 2));
    EXPECT_TRUE(PeriodDiffers(0.2, read, 2));
    EXPECT_TRUE(PeriodDiffers(0.05, 0.1f, 2));
}

TEST(DevCfgRules, StartTemperatureInTheDisplayUnit)
{
    // Index 0 is Celsius and 1 Fahrenheit; the 25 to 100 °C range converts to 77 to 212 °F.
    EXPECT_EQ(StartTempLimits(0), (std::pair<int, int>{25, 100}));
    EXPECT_EQ(StartTempLimits(1), (std::pair<int, int>{77, 212}));
    // Display values outside the limits are clamped before converting, so 120 °C gives 100 and 10
    // °C gives 25.
    EXPECT_EQ(StartTempFromDisplay(120, 0), 100);
    EXPECT_EQ(StartTempFromDisplay(10, 0), 25);
    // (122 − 32) × 5 / 9 = 50 °C, and 212 °F gives the upper limit of 100.
    EXPECT_EQ(StartTempFromDisplay(122, 1), 50);
    EXPECT_EQ(StartTempFromDisplay(212, 1), 100);
    EXPECT_EQ(StartTempFromDisplay(100, 1), 38);   // 37.8, rounded
    EXPECT_EQ(StartTempToDisplay(50, 1), 122);
    // 33 × 9 / 5 + 32 = 91.4, rounded to 91.
    EXPECT_EQ(StartTempToDisplay(33, 1), 91);   // 91.4
}

TEST(DevCfgRules, PortRowsNameTheLoggerFoundOnAPort)
{
    // One logger on /dev/ttyUSB1 with model HV and number 12; a row's device name joins the two as
    // HV12.
    TVHVDevs devs{{"/dev/ttyUSB1", "HV", 12, 1, {}}};
    // The second port differs from the logger's path only in case and still gets its name, so
    // ports are matched without regard to case.
    const QVector<TPortRow> rows = PortRows({"/dev/ttyS0", "/dev/ttyusb1"}, devs);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Device, "");
    EXPECT_EQ(rows[1].Device, "HV12");
    // PortRowOf also ignores case and gives −1 for a port that is in no row.
    EXPECT_EQ(PortRowOf(rows, "/DEV/TTYS0"), 0);
    EXPECT_EQ(PortRowOf(rows, "/dev/ttyS9"), -1);
}

using DevCfgDialogueTest = LinkWindowTest;

TEST_F(DevCfgDialogueTest, ReadPausesBetweenRequestsAndGoesOnAfterAnImpossibleClock)
{
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
        // Month 13 makes the clock impossible; the read must go on and only mark ClockValid false.
        s.date = {26, 13, 1};
        s.startMode = 2;
        s.startTemp = 60;
    });
    QVector<size_t> requestsAtPause;
    // Each pause call appends the simulator's request count at that moment.
    const TDevCfgReading r = ReadDeviceDialogue(Driver, [&] { requestsAtPause << Sim.Requests().size(); });
    ASSERT_TRUE(r.Found);
    ASSERT_TRUE(r.Ok);
    EXPECT_FALSE(r.ClockValid);
    EXPECT_FLOAT_EQ(r.InternalTemp, 25.3f);
    EXPECT_FLOAT_EQ(r.SamplePeriod, 1.0f);
    EXPECT_TRUE(r.BatteryRead);
    EXPECT_EQ(r.Battery, 87);
    EXPECT_EQ(r.StartMode.Mode, 2);
    EXPECT_EQ(r.StartMode.StartTemp, 60);
    EXPECT_EQ(r.Records.size(), 3);
    // Identify | temperature | date, time | period, battery | mode, temperature | record list.
    EXPECT_EQ(requestsAtPause, (QVector<size_t>{1, 2, 4, 6, 8}));
    // The dialogue closes the serial port when it ends.
    EXPECT_FALSE(Driver.Serial().Active());
}

TEST_F(DevCfgDialogueTest, WriteSyncAndErasePauseAfterTheSearchAndBetweenRequests)
{
    QVector<size_t> requestsAtPause;
    const TDevCmdPause pause = [&] { requestsAtPause << Sim.Requests().size(); };
    TVHVStartMode mode;
    mode.Mode = 1;
    mode.Delay = 30;
    // Starts true, so the check below proves the dialogue clears it when the confirm callback
    // agrees.
    bool declined = true;
    ASSERT_EQ(WriteDeviceDialogue(Driver, true, 2.5f, [] { return true; }, mode, pause, declined),
              TDevCfgWrite::PeriodAndModeWritten);
    EXPECT_FALSE(declined);
    // Four requests in all, with pauses after the first and the second: the mode and delay writes
    // go back to back.
    EXPECT_EQ(requestsAtPause, (QVector<size_t>{1, 2}));   // identify | period | mode, delay
    EXPECT_EQ(Sim.Requests().size(), 4u);

    // The clock takes the PC's time once the logger is found: here the
    // seconds count the requests the logger had when the time was taken.
    Sim.ClearTraffic();
    requestsAtPause.clear();
    // The PC time's seconds equal the simulator's request count at the moment the time is taken,
    // so the written value shows when the clock was read.
    qv::SetNowSource([&] { return qv::EncodeDateTime(2027, 2, 3, 4, 5, static_cast<int>(Sim.Requests().size())); });
    qv::TDateTime written = 0;
    const TDevCfgResult synced = SyncClockDialogue(Driver, pause, written);
    qv::SetNowSource({});
    ASSERT_EQ(synced, TDevCfgResult::Done);
    // Seconds of 1 means the time was taken after the single identify request, just before the
    // clock write.
    EXPECT_EQ(written, qv::EncodeDateTime(2027, 2, 3, 4, 5, 1));
    EXPECT_EQ(Sim.Snapshot().time, (std::array<uint8_t, 3>{4, 5, 1}));
    EXPECT_EQ(requestsAtPause, QVector<size_t>{1});   // identify | date, time

    Sim.ClearTraffic();
    requestsAtPause.clear();
    ASSERT_EQ(ClearRecordsDialogue(Driver, pause), TDevCfgResult::Done);
    EXPECT_EQ(requestsAtPause, QVector<size_t>{1});   // identify | erase
    for (const hvsim::Recording &rec : Sim.Snapshot().records)
        EXPECT_EQ(rec.samples, 0);
    EXPECT_FALSE(Driver.Serial().Active());
}

TEST_F(DevCfgDialogueTest, AFailedBatteryReadOnlyHidesTheBattery)
{
    // Only one sub-command gets no reply; the read still succeeds with BatteryRead false, while
    // silence on another sub-command fails the whole read.
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
        f.noReply = true;
        f.onlySub = 0x0E;
    });
    const TDevCfgReading r = ReadDeviceDialogue(Driver, {});
    EXPECT_TRUE(r.Ok);
    EXPECT_FALSE(r.BatteryRead);
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) { f.onlySub = 0x09; });
    EXPECT_FALSE(ReadDeviceDialogue(Driver, {}).Ok);
}

TEST_F(DevCfgDialogueTest, DataRootChangeUsesTechAndReloadsTheProcessList)
{
    const QString newRoot = Prog.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(newRoot + "/tech"));
    TProjectDef lam = linktest::LaminatorProcess("There", {{1, "a"}});
    ASSERT_TRUE(SaveProjectFile(newRoot + "/tech/There.hvsp", lam));
    const QString preset = PresetPath;

    // A root that does not exist is refused, and ProjectPath stays at the program folder's tech
    // folder.
    EXPECT_EQ(SetDataRootPath(Prog.filePath("missing")), TDataRootChange::Missing);
    EXPECT_EQ(ProjectPath, Prog.path() + "/tech/");

    ASSERT_EQ(SetDataRootPath(newRoot), TDataRootChange::Changed);
    EXPECT_EQ(ProjectPath, newRoot + "/tech/");
    EXPECT_EQ(DataPath, newRoot + "/data/");
    EXPECT_TRUE(QFileInfo(newRoot + "/data").isDir());
    // Only data is created under the new root; no Project folder appears, and PresetPath is left
    // as it was.
    EXPECT_FALSE(QFileInfo(newRoot + "/Project").exists());
    EXPECT_EQ(PresetPath, preset);
    EXPECT_EQ(SysCfg.DATAROOTPATH, newRoot + "/");
    // The process list is reloaded from the new tech folder, so the one process saved there
    // appears.
    ASSERT_EQ(ProjectList.size(), 1);
    EXPECT_EQ(ProjectList[0].ProjectName, "There");
    QFile ini(SysCfgFileName);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains(("DATAROOTPATH=" + newRoot + "/").toUtf8()));

    // A root where "data" cannot be made: nothing changes.
    const QString blocked = Prog.filePath("blocked");
    ASSERT_TRUE(QDir().mkpath(blocked));
    // A file named data blocks the folder's creation, so the change fails and DataPath keeps the
    // previous root.
    testutil::WriteFile(blocked + "/data", "a file, not a folder");
    EXPECT_EQ(SetDataRootPath(blocked), TDataRootChange::Failed);
    EXPECT_EQ(DataPath, newRoot + "/data/");
}
