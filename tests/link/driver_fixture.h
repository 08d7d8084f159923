#pragma once
// A driver connected to a simulated logger, in a scratch current folder
// (the driver writes "comm.log" there).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdlib>
#include <vector>

#include "hvsim_core.h"
#include "link/hv_vamir_havrel.h"

using Frame = std::array<uint8_t, 7>;

inline Frame Req(uint8_t cmd, uint8_t sub, uint8_t p1 = 0, uint8_t p2 = 0, uint8_t p3 = 0)
{
    return {0x88, cmd, sub, p1, p2, p3, 0x99};
}

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Scratch.isValid());
        OldDir = QDir::currentPath();
        QDir::setCurrent(Scratch.path());
        ASSERT_TRUE(Sim.Start());
        ::setenv("HV_SERIAL_PORTS", Sim.Path().c_str(), 1);
    }
    void TearDown() override
    {
        Drv.Disconnect();
        QDir::setCurrent(OldDir);
        ::unsetenv("HV_SERIAL_PORTS");
    }
    void Connect()
    {
        ASSERT_TRUE(Drv.FindDevice(Dev));
        Sim.ClearTraffic();
    }
    // The requests the logger got since the last ClearTraffic, checked
    // against the bytes it received (nothing else on the line).
    std::vector<Frame> Sent()
    {
        std::vector<Frame> frames = Sim.Requests();
        std::vector<uint8_t> raw = Sim.Received();
        std::vector<uint8_t> joined;
        for (const Frame &f : frames)
            joined.insert(joined.end(), f.begin(), f.end());
        EXPECT_EQ(raw, joined);
        return frames;
    }
    QStringList LogFile() const
    {
        QFile f(QStringLiteral("comm.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    QTemporaryDir Scratch;
    QString OldDir;
    hvsim::Simulator Sim;
    TVamirHavrel Drv;
    TVHVDev Dev;
};
