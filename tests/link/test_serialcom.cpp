/*
 * Exercises TQVSerialCom against pseudo-terminals (BarePty) and a simulated logger
 * (hvsim::Simulator), checking the outcomes callers rely on: error codes from failed opens,
 * exclusive open, sending and reading, handler vetoes, hang-up, closing with output still pending,
 * and auto-read. Every test opens through OpenWith with a copy of kLine and closes explicitly,
 * then checks Active, Handle and LastError. With auto-read off, data is fetched by polling
 * ReadData inside WaitUntil. With it on, data arrives through OnReceieveData on another thread, so
 * the handler's results are guarded by a mutex.
 */
#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include "hvsim_core.h"
#include "link/qv_comm.h"
#include "link/qv_comm_threads.h"
#include "link_test_util.h"

using linktest::BarePty;
using linktest::WaitUntil;

namespace {

// Every test copies these settings and changes only the fields it needs.
const TQVCommSettings kLine{qvbr115200, qvdb8, qvsb1, qvpNone};

} // namespace

TEST(SerialCom, OpenFailuresReportTheirCodes)
{
    struct Case {
        QString port;
        TQVCommBaudRate baud;
        int32_t code;
    } cases[] = {
        {QString(), qvbr115200, qvceNoPortName},
        {QStringLiteral("/nonexistent/ttyX"), qvbr115200, qvceCannotOpen},
        {QStringLiteral("/dev/null"), qvbr115200, qvceCannotOpen},   // not a terminal
    };
    // A fresh object per case keeps one case's error from carrying into the next; each failure
    // must give OnError and LastError the same code, leave the port inactive and make Send return
    // 0.
    for (const Case &c : cases) {
        TQVSerialCom com;
        int32_t fired = 0;
        com.OnError = [&](TQVSerialCom *, int32_t code) { fired = code; };
        TQVCommSettings s = kLine;
        s.BaudRate = c.baud;
        EXPECT_FALSE(com.OpenWith(c.port, s, qvcmAll));
        EXPECT_EQ(fired, c.code);
        EXPECT_EQ(com.LastError(), c.code);
        EXPECT_FALSE(com.Active());
        EXPECT_EQ(com.Send("abc"), 0);
    }
    // The pty is a real terminal, so this open can only fail on the baud rate, and Handle of -1
    // shows the descriptor was not kept.
    BarePty pty;
    TQVSerialCom com;
    TQVCommSettings odd = kLine;
    odd.BaudRate = qvbr7200;   // no such rate on this platform
    EXPECT_FALSE(com.OpenWith(QString::fromStdString(pty.path), odd, qvcmAll));
    EXPECT_EQ(com.LastError(), qvceBadSettings);
    EXPECT_EQ(com.Handle(), -1);
}

TEST(SerialCom, OpenIsExclusiveAndSendReachesThePort)
{
    hvsim::Simulator sim;
    ASSERT_TRUE(sim.Start());
    TQVSerialCom com;
    // With auto-read off, ReadData polls the port; with it on, ReadData returns 0.
    com.SetAutoRead(false);
    int opened = 0, closed = 0;
    com.OnPortOpened = [&](TQVSerialCom *) { ++opened; };
    com.OnPortClosed = [&](TQVSerialCom *) { ++closed; };
    const QString path = QString::fromStdString(sim.Path());
    ASSERT_TRUE(com.OpenWith(path, kLine, qvcmAll));
    EXPECT_EQ(com.PortName(), path);   // kept as the device path
    EXPECT_TRUE(com.Active());
    EXPECT_EQ(com.LastError(), 0);
    int exclusive = 0;
    // TIOCGEXCL reports the terminal's exclusive mode; 1 means the device refuses further opens
    // while this one holds it.
    ASSERT_EQ(::ioctl(com.Handle(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    const uint8_t bytes[7] = {0x88, 0x52, 0x00, 0, 0, 0, 0x99};
    EXPECT_EQ(com.Send(bytes, 7), 7);
    // Send returns the count queued, and BytesSent reaches 7 only once the send thread has written
    // them.
    EXPECT_TRUE(WaitUntil([&] { return com.BytesSent() == 7; }));
    EXPECT_TRUE(com.IsTXBufEmpty());
    EXPECT_TRUE(WaitUntil([&] { return sim.Received().size() == 7; }));
    EXPECT_EQ(sim.Received(), std::vector<uint8_t>(bytes, bytes + 7));
    std::string in;
    // The reply can arrive in several chunks, so they are accumulated until seven bytes are in.
    EXPECT_TRUE(WaitUntil([&] {
        std::string chunk;
        com.ReadData(chunk);
        in += chunk;
        return in.size() >= 7;
    }));
    EXPECT_EQ(in.substr(0, 3), std::string("\x55\x52\x00", 3));
    EXPECT_TRUE(com.Close());
    // A second Close fails and does not fire OnPortClosed again, so both counters stay at 1.
    EXPECT_FALSE(com.Close());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(com.Handle(), -1);
}

TEST(SerialCom, HandlersCanVetoAndTheirExceptionsAreSwallowed)
{
    BarePty pty;
    TQVSerialCom com;
    com.OnPortOpen = [](TQVSerialCom *, bool &allow) { allow = false; };
    EXPECT_FALSE(com.OpenWith(QString::fromStdString(pty.path), kLine, qvcmAll));
    EXPECT_FALSE(com.Active());
    // Open with no arguments reuses the path and settings of the vetoed OpenWith; thrown
    // exceptions neither escape nor veto.
    com.OnPortOpen = [](TQVSerialCom *, bool &) { throw std::runtime_error("handler"); };
    com.OnPortOpened = [](TQVSerialCom *) { throw 1; };
    EXPECT_TRUE(com.Open());
    com.OnPortClose = [](TQVSerialCom *, bool &allow) { allow = false; };
    EXPECT_FALSE(com.Close());
    EXPECT_TRUE(com.Active());
    com.OnPortClose = nullptr;
    EXPECT_TRUE(com.Close());
}

TEST(SerialCom, AHungUpLineEndsTheReadWithoutSpinning)
{
    BarePty pty;
    TQVSerialCom com;
    com.SetAutoRead(false);
    ASSERT_TRUE(com.OpenWith(QString::fromStdString(pty.path), kLine, qvcmAll));
    ASSERT_EQ(::write(pty.master, "xy", 2), 2);
    std::string got;
    EXPECT_TRUE(WaitUntil([&] {
        std::string chunk;
        com.ReadData(chunk);
        got += chunk;
        return got.size() == 2;
    }));
    EXPECT_EQ(got, "xy");
    // After the master hangs up, ReadData must return 0 at once, set HungUp and leave a nonzero
    // LastError instead of looping on the dead line.
    pty.HangUp();
    std::string data;
    EXPECT_EQ(com.ReadData(data), 0);
    EXPECT_TRUE(com.HungUp());
    EXPECT_NE(com.LastError(), 0);
    EXPECT_TRUE(com.Close());
}

TEST(SerialCom, CloseDoesNotWaitForOutputThatNeverDrains)
{
    BarePty pty;   // nobody reads the master side
    TQVSerialCom com;
    ASSERT_TRUE(com.OpenWith(QString::fromStdString(pty.path), kLine, qvcmAll));
    // A megabyte is more than the pty buffers unread, so the send thread's write blocks; Close
    // must still return within 3 s and drop the unsent packet.
    std::string big(1 << 20, 'z');
    EXPECT_EQ(com.Send(big), static_cast<int>(big.size()));
    EXPECT_TRUE(WaitUntil([&] { return com.TXBufLen() == 0; }));   // the thread took it
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(com.Close());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_LT(com.BytesSent(), big.size());   // the stuck packet was dropped
}

TEST(SerialCom, AutoReadHandsBytesToTheHandler)
{
    BarePty pty;
    TQVSerialCom com;
    std::mutex lock;
    std::string seen;
    // A receive buffer of 4 against 6 bytes: the handler sees "abcd" and 2 are counted as dropped,
    // so received plus dropped totals 6.
    com.SetMaxRXBufSize(4);
    com.OnReceieveData = [&](TQVSerialCom *, TQVByteList &buf) {
        std::lock_guard<std::mutex> guard(lock);
        seen.assign(buf.Bytes().begin(), buf.Bytes().end());
    };
    ASSERT_TRUE(com.OpenWith(QString::fromStdString(pty.path), kLine, qvcmAll));
    ASSERT_EQ(::write(pty.master, "abcdef", 6), 6);
    EXPECT_TRUE(WaitUntil([&] { return com.BytesReceived() + com.BytesDropped() == 6; }));
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(seen, "abcd");
    }
    EXPECT_EQ(com.BytesDropped(), 2u);
    std::string polled;
    EXPECT_EQ(com.ReadData(polled), 0);   // polling is for AutoRead off only
    com.SetAutoRead(false);
    EXPECT_TRUE(com.Close());
    EXPECT_TRUE(com.IsRXBufEmpty());
}

TEST(SerialCom, PacketsOfTheSendThread)
{
    // Sizes are cut into packets of the given size with the remainder last (10 by 4 gives 4, 4,
    // 2); a size of 0 gives one packet, and 0 bytes gives none.
    EXPECT_EQ(SplitPackets(10, 4), (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(SplitPackets(7, 0), (std::vector<int>{7}));
    EXPECT_EQ(SplitPackets(8, 4), (std::vector<int>{4, 4}));
    EXPECT_TRUE(SplitPackets(0, 4).empty());
}
