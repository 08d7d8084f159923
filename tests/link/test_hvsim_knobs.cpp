#include "driver_fixture.h"

// Live values that move along a ramp per channel, and a logger that falls
// silent after a number of requests.
TEST_F(DriverTest, LiveValuesFollowADistinctRampPerChannel)
{
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
        s.liveTenths = {200, 100, -50, 0, 0, 0};
        s.liveRampTenths = 3;
        s.liveRampReads = 4;
    });
    Connect();
    QVector<float> values;
    for (int read = 0; read < 6; ++read) {
        ASSERT_TRUE(Drv.ReadRealtimeTemps(values)) << read;
        const int step = read % 4;   // the ramps start again after four reads
        EXPECT_FLOAT_EQ(values[0], (200 + 3 * step) / 10.0f) << read;
        EXPECT_FLOAT_EQ(values[1], (100 + 6 * step) / 10.0f) << read;
        EXPECT_FLOAT_EQ(values[2], (-50 + 9 * step) / 10.0f) << read;
        EXPECT_FLOAT_EQ(values[5], (18 * step) / 10.0f) << read;
    }
    EXPECT_EQ(Sim.Snapshot().liveReads, 6);
}

TEST_F(DriverTest, TheLoggerFallsSilentAfterItsRequests)
{
    Connect();   // the identify request is the first
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) { f.silentAfter = 3; });
    float temp = 0;
    EXPECT_TRUE(Drv.ReadInternalTemp(temp));
    EXPECT_TRUE(Drv.ReadInternalTemp(temp));
    EXPECT_FALSE(Drv.ReadInternalTemp(temp));
    EXPECT_EQ(Drv.Status(), hvsTimeout);
    EXPECT_EQ(Sim.RequestCount(), 4);
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) { f.silentAfter = -1; });
    EXPECT_TRUE(Drv.ReadInternalTemp(temp));
}
