// Whole curves at once: the bulk write and the resize of a curve nobody
// listens to.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controls/qv_compext_curves.h"

TEST(ChartBulk, FillValuesByWritesLikeSetValuesWithoutNotifying)
{
    TQVCurve bulk, single;
    int notifications = 0;
    bulk.OnChange = [&](TQVPersistent *) { ++notifications; };
    const int n = TQVCurve::PageSize + 10;
    bulk.SetPointCount(n + 5);
    single.SetPointCount(n + 5);
    notifications = 0;
    auto value = [](int i) { return i == 7 ? std::numeric_limits<double>::quiet_NaN() : 100.0 - i * 0.5; };
    bulk.FillValuesBy(n + 50, value);   // clipped to the points
    for (int i = 0; i < n + 5; ++i)
        single.SetValues(i, value(i));
    EXPECT_EQ(notifications, 0);
    for (int i = 0; i < n + 5; ++i) {
        if (i == 7)
            continue;
        ASSERT_EQ(bulk.Values(i), single.Values(i)) << i;
    }
    EXPECT_TRUE(std::isnan(bulk.Values(7)));
    EXPECT_EQ(bulk.MaxValue(), single.MaxValue());
    EXPECT_EQ(bulk.MinValue(), single.MinValue());
    // Dense drawing reads per-block ranges: they must follow the bulk write.
    for (int b = 0; b * TQVCurve::BlockSize < n + 5; ++b) {
        const TQVCurve::TBlockRange &x = bulk.BlockRange(b), &y = single.BlockRange(b);
        ASSERT_EQ(x.Min, y.Min) << b;
        ASSERT_EQ(x.Max, y.Max) << b;
        ASSERT_EQ(x.HasNaN, y.HasNaN) << b;
    }
}

TEST(ChartBulk, GrowingAfterAShrinkGivesZerosWithoutAListener)
{
    TQVCurve c;
    c.SetPointCount(TQVCurve::PageSize + 20);
    for (int i = 0; i < c.PointCount(); ++i)
        c.SetValues(i, 42);
    c.SetPointCount(10);
    c.SetPointCount(TQVCurve::PageSize + 20);
    for (int i = 10; i < c.PointCount(); ++i)
        ASSERT_EQ(c.Values(i), 0) << i;
    EXPECT_EQ(c.Values(9), 42);
    EXPECT_EQ(c.MinValue(), 0);
    EXPECT_EQ(c.MaxValue(), 42);
    EXPECT_EQ(c.BlockRange(0).Max, 42);
    EXPECT_EQ(c.BlockRange(1).Max, 0);
    EXPECT_EQ(c.BlockRange(0).Min, 0);

    // A curve without points grows onto fresh, zeroed pages.
    TQVCurve fresh;
    fresh.SetPointCount(2 * TQVCurve::PageSize + 3);
    for (int i = 0; i < fresh.PointCount(); ++i)
        ASSERT_EQ(fresh.Values(i), 0) << i;
    EXPECT_EQ(fresh.BlockRange(0).Max, 0);
    EXPECT_EQ(fresh.BlockRange(2 * TQVCurve::BlocksPerPage).Min, 0);
}
