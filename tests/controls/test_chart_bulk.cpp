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

// A new curve sized and filled in one go reads exactly as one sized first
// (zeroed) and filled after: the values, the zero tail, the ranges.
TEST(ChartBulk, FillNewValuesBySizesAndFillsLikeSizeThenFill)
{
    auto value = [](int i) { return i == 5 ? std::numeric_limits<double>::quiet_NaN() : 20.0 + (i % 97) * 1.5; };
    const int page = TQVCurve::PageSize;
    struct Case {
        int points, count;
    };
    for (const Case c : {Case{page * 2 + 7, page + 3}, Case{page, page}, Case{page * 3, 0}, Case{10, 10},
                         Case{page + 1, page * 4}}) {
        TQVCurve fresh, sized;
        int notifications = 0;
        fresh.OnChange = [&](TQVPersistent *) { ++notifications; };
        fresh.FillNewValuesBy(c.points, c.count, value);
        sized.SetPointCount(c.points);
        sized.FillValuesBy(c.count, value);
        EXPECT_EQ(notifications, 0);
        ASSERT_EQ(fresh.PointCount(), c.points);
        const int pages = (c.points + page - 1) / page;
        for (int i = 0; i < pages * page; ++i) {
            const double a = fresh.PageData(i / page)[i % page], b = sized.PageData(i / page)[i % page];
            ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << c.points << " " << c.count << " " << i;
        }
        EXPECT_EQ(fresh.MaxValue(), sized.MaxValue());
        EXPECT_EQ(fresh.MinValue(), sized.MinValue());
        for (int b = 0; b < pages * TQVCurve::BlocksPerPage; ++b) {
            const TQVCurve::TBlockRange &x = fresh.BlockRange(b), &y = sized.BlockRange(b);
            ASSERT_EQ(x.Min, y.Min) << b;
            ASSERT_EQ(x.Max, y.Max) << b;
            ASSERT_EQ(x.HasNaN, y.HasNaN) << b;
        }
    }
    // A curve that has points already is filled in place.
    TQVCurve had;
    had.SetPointCount(20);
    had.FillNewValuesBy(40, 20, value);
    EXPECT_EQ(had.PointCount(), 20);
    EXPECT_EQ(had.Values(19), value(19));
}
