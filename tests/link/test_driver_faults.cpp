/*
 * Tests how requests fail or get through under the simulator's fault settings. A table maps each
 * fault knob to a result and a status. Other tests read invalid dates and times back as invalid,
 * show that an endless stream or a hang-up ends a wait, and check that the device search skips a
 * silent port. Faults are reset between cases so no knob leaks into the next one. A reply that
 * arrives after its time-out is drained before anything else is sent, and Clock gives wall-clock
 * bounds that only catch a wait that never ends.
 */
#include <chrono>

#include "driver_fixture.h"
#include "link_test_util.h"
#include "platform/qv_datetime.h"

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

TEST_F(DriverTest, FaultKnobsGiveTheStatusTheyShould)
{
    // lateReply marks the cases whose reply still arrives after the driver has given up.
    struct Case {
        const char *name;
        std::function<void(hvsim::Faults &)> knob;
        bool ok;
        bool lateReply;   // arrives after the time-out; drained before the next case
    } cases[] = {
        {"short delay", [](hvsim::Faults &f) { f.replyDelayMs = 30; }, true, false},
        {"delay beyond the time-out", [](hvsim::Faults &f) { f.replyDelayMs = 500; }, false, true},
        {"no reply", [](hvsim::Faults &f) { f.noReply = true; }, false, false},
        {"garbage first", [](hvsim::Faults &f) { f.garbage = {0x55, 0x52, 0x0E, 0xAA, 0x00, 0x99}; }, true, false},
        // Seven bytes 50 ms apart: longer in all than one time-out, but
        // every byte restarts it.
        {"split with pauses", [](hvsim::Faults &f) { f.chunkSize = 1; f.chunkPauseMs = 50; }, true, false},
        {"wrong end byte", [](hvsim::Faults &f) { f.wrongEndByte = true; }, false, false},
    };
    Connect();
    for (const Case &c : cases) {
        // All faults are reset, then only this case's knob is applied.
        Sim.Configure([&](hvsim::State &, hvsim::Faults &f) {
            f = hvsim::Faults{};
            c.knob(f);
        });
        int32_t battery = -1;
        EXPECT_EQ(Drv.ReadBattery(battery), c.ok) << c.name;
        // A good reply leaves the status at hvsBusy, the connected state; any failure here sets
        // hvsTimeout.
        EXPECT_EQ(Drv.Status(), c.ok ? hvsBusy : hvsTimeout) << c.name;
        // 87 is the simulator's battery level. A failure writes 0, overwriting the -1 the variable
        // started with.
        EXPECT_EQ(battery, c.ok ? 87 : 0) << c.name;
        // Faults are cleared before draining, so the drain only sees the late reply.
        Sim.Configure([](hvsim::State &, hvsim::Faults &f) { f = hvsim::Faults{}; });
        if (c.lateReply) {
            std::string stale;
            // The late reply is read off the port here so the next case cannot take it for its
            // own.
            EXPECT_TRUE(linktest::WaitUntil([&] { return Drv.Serial().ReadData(stale) > 0; })) << c.name;
        }
    }
    EXPECT_TRUE(Drv.Serial().Active());   // a missing reply leaves the port open
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) { f.noReply = true; });
    // A write fails the same way when its echo never comes.
    EXPECT_FALSE(Drv.WriteStartMode({0, 25, 1}));
    EXPECT_EQ(Drv.Status(), hvsTimeout);
}

TEST_F(DriverTest, InvalidClockIsReportedThroughValid)
{
    Connect();
    // Month 13, and 29 February in a year the encoding treats as not leap. The read itself
    // succeeds, but valid is false.
    for (std::array<uint8_t, 3> date : {std::array<uint8_t, 3>{26, 13, 1}, std::array<uint8_t, 3>{26, 2, 29}}) {
        Sim.Configure([&](hvsim::State &s, hvsim::Faults &) { s.date = date; });
        // when starts at 1, so the zeroing on an invalid date can be seen.
        qv::TDateTime when = 1;
        bool valid = true;
        EXPECT_TRUE(Drv.ReadClock(when, valid));
        EXPECT_FALSE(valid);
        EXPECT_EQ(when, 0);
    }
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
        s.date = {26, 5, 14};
        // Hour 24 makes a valid date invalid as a whole.
        s.time = {24, 0, 0};
    });
    qv::TDateTime when = 1;
    bool valid = true;
    EXPECT_TRUE(Drv.ReadClock(when, valid));
    EXPECT_FALSE(valid);
}

TEST_F(DriverTest, AnEndlessStreamEndsTheWaitByItsBytes)
{
    Connect();
    // Flat out: the input passes the byte bound long before any time-out.
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) { f.endlessStream = true; });
    float t = 0;
    EXPECT_FALSE(Drv.ReadInternalTemp(t));
    EXPECT_EQ(Drv.Status(), hvsTimeout);
    // The byte bound ends the wait, and it is logged as "no reply in" rather than as a time-out.
    EXPECT_TRUE(Drv.CommLog().last().contains(QLatin1String("]no reply in "))) << Drv.CommLog().last().toStdString();
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) { f.endlessStream = false; });
    std::string stale;
    // After each 60 ms pause, whatever has arrived is read; the loop stops once a read finds
    // nothing, so the stream's leftovers are gone.
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    } while (Drv.Serial().ReadData(stale) > 0);
    // Random bytes at the line's pace restart the time-out forever; their
    // count still ends the wait, within a few seconds.
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
        f.endlessStream = true;
        f.streamRandom = true;
        f.paceBaud = 115200;
    });
    auto start = Clock::now();
    EXPECT_FALSE(Drv.ReadInternalTemp(t));
    EXPECT_EQ(Drv.Status(), hvsTimeout);
    // Paced random bytes would keep restarting the time-out, so only the byte count can end this
    // wait within the bound.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    const QString last = Drv.CommLog().last();
    EXPECT_TRUE(last.contains(QLatin1String("]no reply in "))) << last.toStdString();
    EXPECT_TRUE(Drv.Disconnect());   // closing does not wait on the stream
}

TEST_F(DriverTest, AHangUpEndsTheWaitAtOnce)
{
    Connect();
    // Stopping the simulator closes the far side while the driver still holds its port.
    Sim.Stop();   // the far end closes its side
    int32_t battery = 0;
    auto start = Clock::now();
    EXPECT_FALSE(Drv.ReadBattery(battery));
    EXPECT_EQ(Drv.Status(), hvsTimeout);
    EXPECT_TRUE(Drv.Serial().HungUp());
    // The log says the hang-up ended the wait, before its 250 ms time-out
    // (a time-out logs "timeout"); the bound only catches a hang.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    // The last log line names the hang-up, which shows it ended the wait, not the time-out.
    EXPECT_TRUE(Drv.CommLog().last().contains(QLatin1String("]port hung up"))) << Drv.CommLog().last().toStdString();
    EXPECT_TRUE(Drv.Disconnect());
}

TEST_F(DriverTest, SearchSkipsASilentPortAndAnEmptyListFindsNothing)
{
    hvsim::Simulator silent;
    silent.Configure([](hvsim::State &, hvsim::Faults &f) { f.noReply = true; });
    ASSERT_TRUE(silent.Start());
    // The list is colon-separated and searched in order. The silent port comes first, so finding
    // the device proves it was passed over.
    const std::string list = silent.Path() + ":" + Sim.Path();
    ::setenv("HV_SERIAL_PORTS", list.c_str(), 1);
    ASSERT_TRUE(Drv.FindDevice(Dev));
    EXPECT_EQ(Dev.Port, QString::fromStdString(Sim.Path()));
    // The silent port got exactly one probe before it was skipped.
    EXPECT_EQ(silent.Requests(), (std::vector<Frame>{Req('R', 0x00)}));
    TVHVDevs devs;
    EXPECT_TRUE(Drv.ScanDevices(devs));
    ASSERT_EQ(devs.size(), 1);
    EXPECT_EQ(devs[0].Port, Dev.Port);
    // After the scan, no port is left open.
    EXPECT_FALSE(Drv.Serial().Active());

    ::setenv("HV_SERIAL_PORTS", "", 1);
    // An empty port list finds nothing, gives hvsNoDevice and clears Dev.Port.
    EXPECT_FALSE(Drv.FindDevice(Dev));
    EXPECT_EQ(Drv.Status(), hvsNoDevice);
    EXPECT_EQ(Dev.Port, QString());
    ::setenv("HV_SERIAL_PORTS", "/nonexistent/ttyQ", 1);
    // A path that does not exist also gives hvsNoDevice, not a port error.
    EXPECT_FALSE(Drv.FindDevice(Dev));
    EXPECT_EQ(Drv.Status(), hvsNoDevice);
}
