/*
 * Exercises the bounded byte list and the tick timer. Adds past the maximum are refused, and
 * AddString truncates at the maximum. Reads outside the list give 0, and range deletes are clipped
 * at the end. Elapsed time stays correct across the 32-bit tick wrap.
 */
#include <gtest/gtest.h>

#include "link/qvu_commonclass.h"
#include "platform/qv_datetime.h"

TEST(ByteList, BoundedAddAndAddString)
{
    TQVByteList l;
    l.SetMaxSize(3);
    EXPECT_TRUE(l.Add(1));
    EXPECT_TRUE(l.Add(2));
    EXPECT_TRUE(l.Add(3));
    EXPECT_FALSE(l.Add(4));
    TQVByteList m;
    m.SetMaxSize(3);
    // AddString stops at the maximum and returns the number of bytes it took in: 3 of "abcde".
    EXPECT_EQ(m.AddString("abcde"), 3);
    EXPECT_EQ(m.GetByte(2), 'c');
    EXPECT_EQ(m.GetByte(3), 0);
    EXPECT_EQ(m.GetByte(-1), 0);
}

TEST(ByteList, ShrinkingMaximumKeepsTheHead)
{
    TQVByteList l;
    l.AddString("abcde");
    l.SetMaxSize(2);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.GetByte(0), 'a');
    EXPECT_EQ(l.GetByte(1), 'b');
    l.SetMaxSize(-1);   // ignored
    EXPECT_EQ(l.MaxSize(), 2);
}

TEST(ByteList, DeleteRangeClipsAndRefusesOutside)
{
    // Trace of the clipping: {3, 10} finds only indices 3 and 4, so 2 bytes go and "abc" is left.
    // A start at or past the length, a negative start, or n = 0 deletes nothing.
    struct Case {
        int start, n, deleted;
        const char *left;
    } cases[] = {
        {1, 2, 2, "ade"}, {3, 10, 2, "abc"}, {5, 1, 0, "abcde"}, {-1, 1, 0, "abcde"}, {0, 0, 0, "abcde"},
    };
    for (const Case &c : cases) {
        TQVByteList l;
        l.AddString("abcde");
        EXPECT_EQ(l.DeleteRange(c.start, c.n), c.deleted) << c.start << "," << c.n;
        EXPECT_EQ(std::string(l.Bytes().begin(), l.Bytes().end()), c.left);
    }
    TQVByteList l;
    l.AddString("ab");
    EXPECT_FALSE(l.Delete(2));
    EXPECT_TRUE(l.Delete(0));
    EXPECT_EQ(l.GetByte(0), 'b');
}

TEST(TickTimer, ElapsedAcrossTheWrapAndZeroNeverTimesOut)
{
    // The fake tick sits 15 below the counter's top. After += 32 the raw value has wrapped to 16,
    // yet Elapsed must still give 32.
    uint32_t tick = 0xFFFFFFFFu - 15;
    qv::SetTickSource([&] { return tick; });
    TQVTickTimer t;
    t.Start(30);
    tick += 32;   // 16 ms past the wrap
    EXPECT_EQ(t.Elapsed(), 32u);
    EXPECT_TRUE(t.IsTimeout());
    EXPECT_TRUE(t.TimedOut);
    t.Start(32);
    tick += 32;
    EXPECT_FALSE(t.IsTimeout());   // strictly more than the time-out
    TQVTickTimer never;
    never.Start(0);
    tick += 1000000;
    EXPECT_FALSE(never.IsTimeout());
    qv::SetTickSource({});
}
