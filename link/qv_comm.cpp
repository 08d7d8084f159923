/*
 * Drives one serial port for callers: Open applies the stored settings to a newly opened
 * descriptor, starts a send thread and, with AutoRead on, a receive thread. Close stops both
 * threads before closing the descriptor. Veto and notify handlers run through Fire, which catches
 * anything a handler throws. Setters store a value and, while the port is open, push only that
 * field to the line. Received bytes reach RecvBuf_ under RecvLock_ from the receive thread, and
 * the byte counters are atomics shared with both threads.
 */
#include "link/qv_comm.h"

#include <cerrno>

#include "link/qv_comm_threads.h"
#include "platform/qv_portlist.h"
#include "platform/qv_serialdev.h"

namespace {

// Indexed by TQVCommBaudRate, so the order must match the enum: qvbr9600 is 10, and entry 10 is
// 9600.
constexpr int kBaudValues[] = {75,   110,   150,   300,   600,   1200,  1800,  2400,   4800,
                               7200, 9600,  14400, 19200, 38400, 56000, 57600, 115200, 128000};

qv::TSerialParity ParityOf(TQVCommParity p)
{
    switch (p) {
    case qvpOdd: return qv::TSerialParity::Odd;
    case qvpEven: return qv::TSerialParity::Even;
    default: return qv::TSerialParity::None;
    }
}

} // namespace

// Values outside the table give 0 rather than reading past its end.
int BaudRateValue(TQVCommBaudRate rate)
{
    int i = static_cast<int>(rate);
    if (i < 0 || i >= static_cast<int>(std::size(kBaudValues)))
        return 0;
    return kBaudValues[i];
}

int EnumSerialPorts(QStringList &List)
{
    List = qv::SerialPortList();
    return static_cast<int>(List.size());
}

TQVSerialCom::TQVSerialCom() = default;

// OnPortClose is cleared first, so Close cannot be vetoed and the descriptor and threads are
// always released here.
TQVSerialCom::~TQVSerialCom()
{
    if (Fd_ >= 0) {
        OnPortClose = nullptr;   // nobody may veto the close of a dying component
        Close();
    }
}

// A missing handler is skipped. Any exception a handler throws is swallowed, so the open or close
// sequence that called it still completes.
template <class F, class... A> void TQVSerialCom::Fire(const F &handler, A &&...args)
{
    if (!handler)
        return;
    try {
        handler(this, std::forward<A>(args)...);
    } catch (...) {
        // A handler's failure must not leave the port half opened or closed.
    }
}

void TQVSerialCom::DoError(int32_t code)
{
    LastError_ = code;
    Fire(OnError, code);
}

// Only the fields whose bits are set in Mask are taken from Settings; the others keep their
// current values. For example, Mask 3 changes baud and data bits only.
bool TQVSerialCom::OpenWith(const QString &Port, const TQVCommSettings &Settings, int Mask)
{
    SetPortName(Port);
    if (Mask & qvcmBaudRate)
        SetBaudRate(Settings.BaudRate);
    if (Mask & qvcmDataBits)
        SetDataBits(Settings.DataBits);
    if (Mask & qvcmStopBits)
        SetStopBits(Settings.StopBits);
    if (Mask & qvcmParity)
        SetParity(Settings.Parity);
    return Open();
}

bool TQVSerialCom::Open()
{
    // LastError_ reads 1 until the open completes; only the success path at the end sets it to 0.
    LastError_ = 1;
    if (Fd_ >= 0)
        return true;
    // The counters restart before the veto, so a vetoed open still zeroes them.
    Counters_.Sent = 0;
    Counters_.Received = 0;
    Counters_.Dropped = 0;
    bool allowOpen = true;
    Fire(OnPortOpen, allowOpen);
    if (!allowOpen)
        return false;
    if (PortName_.isEmpty()) {
        DoError(qvceNoPortName);
        return false;
    }
    int err = 0;
    Fd_ = qv::SerialOpen(PortName_.toStdString(), &err);
    if (Fd_ < 0) {
        DoError(qvceCannotOpen);
        return false;
    }
    // qvcmAll builds the line entirely from Settings_ without reading the port. If configuring
    // fails, the descriptor is closed again so a later Open starts fresh.
    qv::SerialPurge(Fd_);
    if (!ApplySettings(qvcmAll)) {
        qv::SerialClose(Fd_);
        Fd_ = -1;
        return false;
    }
    HungUp_ = false;
    {
        std::lock_guard<std::recursive_mutex> guard(RecvLock_);
        RecvBuf_.Clear();
    }
    // With packet size 0, SplitPackets sends each queued batch as a single packet.
    if (AutoRead_)
        StartRecvThread();
    // POSIX reports no largest transmit queue: one packet per look.
    SendThread_ = std::make_unique<TQVComSendThread>(Fd_, 0, &Counters_,
                                                     [this](int32_t code) { LastError_ = code; });
    Active_ = true;
    OpenTime_ = qv::Now();
    Fire(OnPortOpened);
    LastError_ = 0;
    return true;
}

bool TQVSerialCom::Close()
{
    if (Fd_ < 0)
        return false;
    bool allowClose = true;
    Fire(OnPortClose, allowClose);
    if (!allowClose)
        return false;
    // The receive thread is stopped first so ReceivedBytes cannot run against the buffer cleared
    // below. Bytes still queued in the send thread are dropped along with it.
    StopRecvThread();
    if (SendThread_) {
        SendThread_->Terminate();
        SendThread_->WaitFor();
        SendThread_.reset();
    }
    {
        std::lock_guard<std::recursive_mutex> guard(RecvLock_);
        RecvBuf_.Clear();
    }
    qv::SerialPurge(Fd_);
    qv::SerialClose(Fd_);
    Fd_ = -1;
    // OnPortClosed runs while Active() still reads true.
    Fire(OnPortClosed);
    Active_ = false;
    return true;
}

void TQVSerialCom::SetActive(bool on)
{
    if (on)
        Open();
    else
        Close();
}

// Fills the line from the component for each mask bit; the other members
// keep what the port holds now.
bool TQVSerialCom::ApplySettings(int mask)
{
    // For a partial mask the current line is read first, so fields outside the mask keep what the
    // port already holds.
    qv::TSerialLine line;
    if (mask != qvcmAll)
        qv::SerialCurrentLine(Fd_, line);
    if (mask & qvcmBaudRate)
        line.baud = BaudRateValue(Settings_.BaudRate);
    // The data-bits enum starts at 5, so qvdb8 (3) gives 8.
    if (mask & qvcmDataBits)
        line.dataBits = 5 + static_cast<int>(Settings_.DataBits);
    // qvsb1 maps to 1, qvsb1_5 to 15, and anything else to 2.
    if (mask & qvcmStopBits)
        line.stopBits = Settings_.StopBits == qvsb1 ? 1 : (Settings_.StopBits == qvsb1_5 ? 15 : 2);
    if (mask & qvcmParity)
        line.parity = ParityOf(Settings_.Parity);
    if (!qv::SerialConfigure(Fd_, line)) {
        DoError(qvceBadSettings);
        return false;
    }
    qv::SerialRaiseModemLines(Fd_);
    return true;
}

int TQVSerialCom::Send(const uint8_t *Buffer, int Count)
{
    // A closed port, or a count of zero or less, queues nothing and returns 0.
    if (Fd_ < 0 || !SendThread_ || Count <= 0)
        return 0;
    return SendThread_->Queue(Buffer, Count);
}

int TQVSerialCom::Send(std::string_view Bytes)
{
    return Send(reinterpret_cast<const uint8_t *>(Bytes.data()), static_cast<int>(Bytes.size()));
}

int TQVSerialCom::ReadData(std::string &Data)
{
    Data.clear();
    // While AutoRead is on, the receive thread owns the reads, so this returns 0 with Data empty.
    if (Fd_ < 0 || AutoRead_)
        return 0;
    int err = 0;
    bool hup = false;
    Data = ReadWaiting(Fd_, &err, &hup);
    if (hup)
        HungUp_ = true;
    if (err != 0)
        DoError(err);
    Counters_.Received += Data.size();
    return static_cast<int>(Data.size());
}

void TQVSerialCom::WaitForData(int ms)
{
    if (Fd_ < 0 || ms <= 0)
        return;
    bool hup = false;
    // After a hang-up the line polls readable at once, so this sleeps the full ms instead of
    // returning immediately.
    if (HungUp_ || (qv::SerialWaitReadable(Fd_, ms, &hup) && hup)) {
        HungUp_ = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

void TQVSerialCom::SetPortName(const QString &name)
{
    // Ignored while the port is open; the name only takes effect on the next Open.
    if (Fd_ < 0)
        PortName_ = name;
}

void TQVSerialCom::SetBaudRate(TQVCommBaudRate v)
{
    Settings_.BaudRate = v;
    // Settings_ keeps the new value even if ApplySettings fails; the failure is reported only
    // through DoError.
    if (Fd_ >= 0)
        ApplySettings(qvcmBaudRate);
}

void TQVSerialCom::SetDataBits(TQVCommDataBits v)
{
    Settings_.DataBits = v;
    if (Fd_ >= 0)
        ApplySettings(qvcmDataBits);
}

void TQVSerialCom::SetStopBits(TQVCommStopBits v)
{
    Settings_.StopBits = v;
    if (Fd_ >= 0)
        ApplySettings(qvcmStopBits);
}

void TQVSerialCom::SetParity(TQVCommParity v)
{
    Settings_.Parity = v;
    if (Fd_ >= 0)
        ApplySettings(qvcmParity);
}

void TQVSerialCom::SetMaxTXBufSize(int32_t n)
{
    if (n >= 0)
        MaxTXBufSize_ = n;
}

void TQVSerialCom::SetMaxRXBufSize(int32_t n)
{
    if (n < 0)
        return;
    // Shrinking the bound also trims bytes already buffered; see TQVByteList::SetMaxSize.
    MaxRXBufSize_ = n;
    std::lock_guard<std::recursive_mutex> guard(RecvLock_);
    RecvBuf_.SetMaxSize(n);
}

void TQVSerialCom::SetAutoRead(bool on)
{
    if (on == AutoRead_)
        return;
    AutoRead_ = on;
    if (Fd_ < 0)
        return;
    if (on)
        StartRecvThread();
    else
        StopRecvThread();
}

bool TQVSerialCom::IsTXBufEmpty() const
{
    // False while closed, because there is no send thread.
    return SendThread_ && SendThread_->QueuedCount() == 0;
}

bool TQVSerialCom::IsRXBufEmpty() const
{
    std::lock_guard<std::recursive_mutex> guard(RecvLock_);
    return RecvBuf_.Count() == 0;
}

int TQVSerialCom::TXBufLen() const
{
    return SendThread_ ? SendThread_->QueuedCount() : 0;
}

void TQVSerialCom::StartRecvThread()
{
    // Slow rates poll less often: qvbr4800 (8) is below qvbr9600 and gets 50 ms, while qvbr115200
    // gets 10 ms.
    int interval = Settings_.BaudRate < qvbr9600 ? 50 : 10;
    RecvThread_ = std::make_unique<TQVComRecvThread>(
        Fd_, interval, [this](const std::string &bytes) { ReceivedBytes(bytes); },
        [this](int32_t code) { LastError_ = code; });
}

void TQVSerialCom::StopRecvThread()
{
    if (!RecvThread_)
        return;
    RecvThread_->Terminate();
    RecvThread_->WaitFor();
    RecvThread_.reset();
}

// Runs on the receive thread.
void TQVSerialCom::ReceivedBytes(const std::string &bytes)
{
    std::lock_guard<std::recursive_mutex> guard(RecvLock_);
    // Bytes refused by a full buffer count as dropped. With a bound of 100, 98 already held and 5
    // arriving, 2 are taken and 3 are dropped.
    int taken = RecvBuf_.AddString(bytes);
    Counters_.Received += static_cast<uint64_t>(taken);
    Counters_.Dropped += bytes.size() - static_cast<size_t>(taken);
    // The handler is called with the lock still held, so it may consume RecvBuf_ without racing
    // another batch.
    if (RecvBuf_.Count() > 0)
        Fire(OnReceieveData, RecvBuf_);
}
