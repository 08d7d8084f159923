#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "link/hv_vamir_havrel.h"

// The simulator as a program: prints its port, answers (here: four requests,
// live values on a ramp), ends by itself.
TEST(HvsimProgram, PrintsItsPortAnswersAndEndsWhenIdle)
{
    QString dir = qEnvironmentVariable("HV_BIN_DIR");
    if (dir.isEmpty())   // the test programs sit in tests/ beside the program folder bin/
        dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    const QString bin = dir + QStringLiteral("/hvsim");
    if (!QFile::exists(bin))
        GTEST_SKIP() << "hvsim not built at " << bin.toStdString();
    QTemporaryDir scratch;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(scratch.path());
    QProcess sim;
    sim.start(bin, {QStringLiteral("--channels"), QStringLiteral("3"), QStringLiteral("--samples"),
                    QStringLiteral("4"), QStringLiteral("--idle"), QStringLiteral("1"), QStringLiteral("--ramp"),
                    QStringLiteral("5"), QStringLiteral("--silent-after"), QStringLiteral("5")});
    ASSERT_TRUE(sim.waitForReadyRead(5000));
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();
    ASSERT_TRUE(port.startsWith(QLatin1String("/dev/"))) << port.toStdString();
    {
        TVamirHavrel drv;
        TVHVDev dev;
        ASSERT_TRUE(drv.Connect(port, 1, dev));
        EXPECT_EQ(dev.ChannelCount, 3);
        QVector<float> values;
        int32_t count = 0;
        EXPECT_TRUE(drv.DownloadRecord(0, values, count));
        EXPECT_EQ(count, 4);
        EXPECT_EQ(values.size(), 12);
        QVector<float> live;
        ASSERT_TRUE(drv.ReadRealtimeTemps(live));
        ASSERT_TRUE(drv.ReadRealtimeTemps(live));
        EXPECT_FLOAT_EQ(live[0], 20.5f);   // 200 tenths, one step of 5 on
        EXPECT_FLOAT_EQ(live[2], 24.5f);   // 230 tenths, a step of 15 on channel 3
        EXPECT_FALSE(drv.ReadRealtimeTemps(live));
    }
    EXPECT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
    QDir::setCurrent(oldDir);
}
