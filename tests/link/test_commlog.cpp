/*
 * Checks the bounded communication log: with limits 3 and 4 it keeps the first three and the
 * newest four lines, with a count line between them.
 */
#include <gtest/gtest.h>

#include "link/hv_vamir_havrel_log.h"

TEST(CommLog, KeepsTheOpeningAndTheNewestLinesAndCountsTheRest)
{
    TVHVCommLog log(3, 4);
    for (int i = 0; i < 5; ++i)
        log.Add(QString::number(i));
    EXPECT_EQ(log.Lines(), QStringList({"0", "1", "2", "3", "4"}));   // nothing dropped yet
    EXPECT_EQ(log.Omitted(), 0);
    for (int i = 5; i < 1000; ++i)
        log.Add(QString::number(i));
    // 1000 lines, less 3 kept at the head and 4 at the tail, leaves 993 omitted.
    EXPECT_EQ(log.Omitted(), 993);
    EXPECT_EQ(log.Lines(), QStringList({"0", "1", "2", "993 lines left out", "996", "997", "998", "999"}));
    log.Clear();
    EXPECT_TRUE(log.IsEmpty());
    log.Add(QStringLiteral("open port"));
    EXPECT_EQ(log.Lines(), QStringList({"open port"}));
}
