/*
 * Connection, waiting and the raw request/reply traffic of the logger driver. Connect opens the
 * port with fixed line settings and identifies the logger with a read request, and only then
 * copies what it learned into the driver's fields. FindDevice and ScanDevices walk the enumerated
 * ports through TryPort. ReadRequest and WriteRequest send a seven-byte request through
 * QueueRequest, start the shared framer with the Owed_ allowance, and poll in AwaitReply, which
 * feeds chunks to the framer and runs the wait hook. Every step writes to the bounded traffic log,
 * which ClosePort saves before the port closes.
 */
#include "link/hv_vamir_havrel.h"

#include "platform/qv_savefile.h"

#include <QThread>

#include <algorithm>

#include "platform/qv_codepage.h"

namespace {

// Longest single sleep or wait for data in Pause and AwaitReply; it is kept short so the wait hook
// still gets its turn about every kWaitHookMs.
constexpr uint32_t kPollSliceMs = 5;

// Zero-padded wall-clock time that prefixes each log line; for example 9 h 5 min 3 s 7 ms gives
// 09:05:03:007.
QString TimeOfDayStamp()
{
    qv::TDateTimeFields f = qv::DecodeDateTime(qv::Now());
    return QStringLiteral("%1:%2:%3:%4")
        .arg(f.hour, 2, 10, QChar(u'0'))
        .arg(f.minute, 2, 10, QChar(u'0'))
        .arg(f.second, 2, 10, QChar(u'0'))
        .arg(f.msec, 3, 10, QChar(u'0'));
}

} // namespace

TVamirHavrel *LoggerDevice = nullptr;

// Auto read is off because replies are fetched only by polling ReadData in AwaitReply; Reset
// starts the driver with no logger.
TVamirHavrel::TVamirHavrel() : Serial_(std::make_unique<TQVSerialCom>())
{
    Serial_->SetAutoRead(false);
    Reset();
}

// Disconnect closes the port, which also saves the traffic log if the port was open.
TVamirHavrel::~TVamirHavrel()
{
    Disconnect();
}

// Forgets the identified logger but leaves the port as it is; until the next Connect, DeviceReady
// fails with hvsNoDevice.
void TVamirHavrel::Reset()
{
    ChannelCount_ = 0;
    Status_ = hvsOk;
    Model_.clear();
    PortName_.clear();
    DeviceType_ = 0;
    Flags_.fill(false);
}

// ---- traffic log ----

void TVamirHavrel::WriteLog(const QString &Msg, const uint8_t *Data, size_t Count)
{
    QString line = u'[' + TimeOfDayStamp() + u']' + Msg;
    // Each byte becomes two upper-case hex digits and a space, so 3 bytes give 9 characters,
    // matching the reserve of Count * 3.
    if (Count > 0) {
        QString hex;
        hex.reserve(static_cast<qsizetype>(Count * 3));
        static const char kDigits[] = "0123456789ABCDEF";
        for (size_t i = 0; i < Count; ++i) {
            hex += QLatin1Char(kDigits[Data[i] >> 4]);
            hex += QLatin1Char(kDigits[Data[i] & 0x0F]);
            hex += u' ';
        }
        line += QStringLiteral("(%1 bytes): ").arg(Count) + hex;
    }
    // Add keeps only the opening lines and the newest ones, so hours of polling cannot grow the
    // log without bound.
    CommLog_.Add(line);
}

void TVamirHavrel::WriteLog(const QString &Msg, const std::vector<uint8_t> &Data)
{
    WriteLog(Msg, Data.data(), Data.size());
}

// Every kept line, including the "lines left out" marker, goes through qv::ToAnsi and ends with
// CRLF.
void TVamirHavrel::SaveLog()
{
    QByteArray text;
    for (const QString &line : CommLog_.Lines())
        text += qv::ToAnsi(line) + "\r\n";
    qv::SaveBytesComplete(QStringLiteral("comm.log"), text);
}

// ---- connection ----

bool TVamirHavrel::OpenPort(const QString &Port)
{
    // Any open port is closed first, which saves its log; the new connection's log then starts
    // empty. If that close fails, the old port stays open and nothing new is opened.
    if (!ClosePort())
        return false;
    ClearLog();
    Status_ = hvsBusy;
    // An empty port name is reported as no logger, not as a port error.
    if (Port.isEmpty()) {
        Status_ = hvsNoDevice;
        return false;
    }
    WriteLog(QStringLiteral("open port %1").arg(Port));
    TQVCommSettings s{qvbr115200, qvdb8, qvsb1, qvpNone};
    if (Serial_->OpenWith(Port, s, qvcmAll)) {
        WriteLog(QStringLiteral("port %1 opened").arg(Port));
        Status_ = hvsOk;
        return true;
    }
    WriteLog(QStringLiteral("cannot open port %1").arg(Port));
    Status_ = hvsPortError;
    return false;
}

bool TVamirHavrel::ClosePort()
{
    // The closing line is logged and saved before Close, so it ends up in the saved file.
    if (Serial_->Active()) {
        WriteLog(QStringLiteral("close port %1").arg(Serial_->PortName()));
        SaveLog();
        Serial_->Close();
    }
    // Checked again after Close: a port that stays open reports hvsPortError and keeps its Owed_
    // allowance.
    if (Serial_->Active()) {
        Status_ = hvsPortError;
        return false;
    }
    // Bytes still owed on the old port must not make the next port's first wait skip ahead.
    Owed_ = 0;
    Status_ = hvsOk;
    return true;
}

bool TVamirHavrel::Identify(int32_t DeviceType, TVHVDev &Dev)
{
    Dev = TVHVDev{};
    Status_ = hvsBusy;
    if (DeviceType == 0) {
        Status_ = hvsNoDevice;
        return false;
    }
    if (!Serial_->Active()) {
        Status_ = hvsPortError;
        return false;
    }
    // Only device type 1 is spoken; other non-zero types fail without sending a request.
    if (DeviceType != 1)
        return false;
    std::vector<uint8_t> d;
    // Three data bytes: two model characters, with zero bytes skipped, then the channel count. For
    // example 'T', 0, 8 gives model "T" and 8 channels.
    if (!ReadRequest(0x00, 0, 0, 0, 3, d, 250))
        return false;
    Dev.DeviceType = 1;
    for (int i = 0; i < 2; ++i) {
        if (d[i] != 0)
            Dev.Model += QChar::fromLatin1(static_cast<char>(d[i]));
    }
    Dev.ChannelCount = d[2];
    Dev.Flags.fill(true);
    Dev.Flags[0] = false;
    return true;
}

bool TVamirHavrel::Connect(const QString &Port, int32_t DeviceType, TVHVDev &Dev)
{
    // Reset runs before the port is opened, so a failure leaves no identity from an earlier
    // logger; the driver's fields are filled only after both steps succeed.
    Reset();
    Dev = TVHVDev{};
    if (!OpenPort(Port) || !Identify(DeviceType, Dev))
        return false;
    Dev.Port = Port;
    PortName_ = Port;
    DeviceType_ = Dev.DeviceType;
    Model_ = Dev.Model;
    ChannelCount_ = Dev.ChannelCount;
    Flags_ = Dev.Flags;
    return true;
}

bool TVamirHavrel::Disconnect()
{
    if (!ClosePort())
        return false;
    Reset();
    return true;
}

bool TVamirHavrel::TryPort(const QString &Port, TVHVDev &Dev, bool KeepOpen)
{
    Dev = TVHVDev{};
    if (Port.isEmpty())
        return false;
    // On failure, Disconnect closes whatever OpenPort left open. With KeepOpen false a found
    // logger is closed too, and only Dev keeps what was learned.
    if (Connect(Port, 1, Dev)) {
        if (!KeepOpen)
            Disconnect();
        return true;
    }
    Disconnect();
    return false;
}

bool TVamirHavrel::FindDevice(TVHVDev &Dev)
{
    Dev = TVHVDev{};
    QStringList ports;
    EnumSerialPorts(ports);
    // The last port used moves to the front; for example COM1, COM3 with COM3 last used are tried
    // as COM3, COM1.
    if (!PortName_.isEmpty() && ports.contains(PortName_)) {
        ports.removeAll(PortName_);
        ports.prepend(PortName_);
    }
    // TryPort keeps the port open, so the driver stays connected to the first logger that answers.
    for (const QString &port : ports) {
        if (TryPort(port, Dev, true))
            return true;
    }
    // No logger answered: say so, not the close's "port closed".
    Status_ = hvsNoDevice;
    return false;
}

// Each port is opened, identified and closed again, so the driver ends disconnected, and Devs
// lists the loggers in port order.
bool TVamirHavrel::ScanDevices(TVHVDevs &Devs)
{
    Devs.clear();
    QStringList ports;
    EnumSerialPorts(ports);
    for (const QString &port : ports) {
        TVHVDev dev;
        if (TryPort(port, dev, false))
            Devs << dev;
    }
    if (Devs.isEmpty())
        Status_ = hvsNoDevice;
    return !Devs.isEmpty();
}

// ---- waiting ----

void TVamirHavrel::SetWaitHook(std::function<void()> Hook)
{
    WaitHook_ = std::move(Hook);
    // Restarts the interval, so a run that is not forced comes only once kWaitHookMs have passed.
    WaitHookTick_ = qv::GetTickCount32();
}

void TVamirHavrel::RunWaitHook(bool always)
{
    if (!WaitHook_)
        return;
    const uint32_t now = qv::GetTickCount32();
    // Unsigned subtraction gives the right interval even when the 32-bit tick count wraps.
    if (!always && now - WaitHookTick_ < kWaitHookMs)
        return;
    WaitHookTick_ = now;
    WaitHook_();
}

void TVamirHavrel::Pause(uint32_t Ms)
{
    if (Ms == 0)
        return;
    TQVTickTimer pause;
    pause.Start(Ms);
    while (!pause.IsTimeout()) {
        // Sleeps in slices so the hook keeps running; the pause can overrun by up to one slice.
        // For example Ms 12 sleeps 5, 5, 5.
        QThread::msleep(std::min<uint32_t>(kPollSliceMs, Ms));
        RunWaitHook(false);
    }
}

// ---- requests ----

bool TVamirHavrel::QueueRequest(const TVHVRequest &request, bool logged)
{
    if (logged)
        WriteLog(QStringLiteral("send data"), request.data(), request.size());
    // A short send counts as a failure, so a request either goes out whole or the port is marked
    // in error.
    if (Serial_->Send(request.data(), static_cast<int>(request.size())) < static_cast<int>(request.size())) {
        if (logged)
            WriteLog(QStringLiteral("data send failed"));
        Status_ = hvsPortError;
        return false;
    }
    if (logged)
        WriteLog(QStringLiteral("data send"));
    return true;
}

// Polls for the reply. The time-out restarts with every chunk, so a logger
// that keeps sending is never cut off; one that never forms a frame is
// ended by the framer's byte bound instead, and a hang-up ends the wait.
TVamirHavrel::TWait TVamirHavrel::AwaitReply(TVHVReplyFramer &framer, uint32_t timeoutMs,
                                             bool logChunks, TVHVProgress *progress)
{
    Timer_.Start(timeoutMs);
    std::string chunk;
    TWait result = TWait::Timeout;
    for (;;) {
        // Bytes come first: what arrived while the wait hook ran is no
        // time-out.
        if (Serial_->ReadData(chunk) == 0) {
            // The hang-up check comes before the time-out, so a port that vanished reports HungUp
            // even when the time has also run out.
            if (Serial_->HungUp()) {
                result = TWait::HungUp;
                break;
            }
            if (Timer_.IsTimeout())
                break;
            Serial_->WaitForData(static_cast<int>(kPollSliceMs));
            RunWaitHook(false);
            continue;
        }
        const auto *bytes = reinterpret_cast<const uint8_t *>(chunk.data());
        if (logChunks)
            WriteLog(QStringLiteral("recv data:"), bytes, chunk.size());
        TVHVReplyFramer::TFeed r = framer.Feed(bytes, chunk.size());
        // Progress counts every byte fed, including stale bytes that are skipped, capped so it
        // fits an int.
        if (progress)
            progress->SetPosition(static_cast<int>(std::min<size_t>(framer.TotalFed(), 0x7FFFFFFF)));
        if (r != TVHVReplyFramer::TFeed::NeedMore) {
            result = r == TVHVReplyFramer::TFeed::Found ? TWait::Found : TWait::Overflow;
            break;
        }
        Timer_.Start(timeoutMs);
        // A download, which has progress, runs the hook after every chunk; other waits run it only
        // every kWaitHookMs.
        RunWaitHook(progress != nullptr);
    }
    // What the logger may still send of replies we stopped waiting for: the
    // next wait skips that much ahead of its own reply. It is kept to the
    // longest such reply, so that a long spell of silence (a logger taken
    // away while the monitor polls) does not pile up an allowance.
    const size_t expected = Owed_ + framer.ReplyLength();
    // Example: Owed_ 0, a 7-byte reply, 3 bytes fed before the time-out gives Owed_ = min(4,
    // max(0, 7)) = 4. If the next 7-byte wait times out with nothing fed, expected is 11 and Owed_
    // = min(11, max(4, 7)) = 7. Any other outcome clears Owed_.
    if (result == TWait::Timeout && expected > framer.TotalFed())
        Owed_ = std::min(expected - framer.TotalFed(), std::max(Owed_, framer.ReplyLength()));
    else
        Owed_ = 0;
    return result;
}

// The log line of a failed wait, by its cause.
QString TVamirHavrel::WaitFailureText(TWait wait, size_t received, bool withTotal)
{
    // Overflow always states the byte count; the other causes add the total only when withTotal is
    // set, as the download's log does.
    switch (wait) {
    case TWait::Overflow: return QStringLiteral("no reply in %1 bytes").arg(received);
    case TWait::HungUp:
        return withTotal ? QStringLiteral("port hung up, total recv %1 bytes").arg(received)
                         : QStringLiteral("port hung up");
    default:
        return withTotal ? QStringLiteral("timeout, total recv %1 bytes").arg(received)
                         : QStringLiteral("timeout");
    }
}

bool TVamirHavrel::ReadRequest(uint8_t Sub, uint8_t P1, uint8_t P2, uint8_t P3, size_t N,
                               std::vector<uint8_t> &Data, uint32_t TimeoutMs)
{
    TVHVRequest request = BuildRequest(kVHVRead, Sub, P1, P2, P3);
    // Data is zero-filled to N first, so even a failed read hands back N bytes.
    Data.assign(N, 0);
    if (!QueueRequest(request, true))
        return false;
    // Owed_ lets the framer skip bytes of earlier abandoned replies; AwaitReply then sets it again
    // for the next request.
    Framer_.StartRead(request, N, Owed_);
    TWait wait = AwaitReply(Framer_, TimeoutMs, false, nullptr);
    if (wait == TWait::Found) {
        Data = Framer_.Data();
        WriteLog(QStringLiteral("recv data"), Framer_.Frame());
        return true;
    }
    // Every failed wait, including overflow and hang-up, is reported as hvsTimeout.
    Status_ = hvsTimeout;
    WriteLog(WaitFailureText(wait, Framer_.TotalFed(), false), Framer_.Held());
    return false;
}

bool TVamirHavrel::WriteRequest(uint8_t Sub, uint8_t P1, uint8_t P2, uint8_t P3, uint32_t TimeoutMs)
{
    TVHVRequest request = BuildRequest(kVHVWrite, Sub, P1, P2, P3);
    // Write traffic is not logged. Success needs only the logger's echo of the request.
    if (!QueueRequest(request, false))
        return false;
    Framer_.StartEcho(request, Owed_);
    if (AwaitReply(Framer_, TimeoutMs, false, nullptr) == TWait::Found)
        return true;
    Status_ = hvsTimeout;
    return false;
}

float TVamirHavrel::DecodeTemp(uint8_t Hi, uint8_t Lo)
{
    // Sign and magnitude in tenths: bit 7 of Hi is the sign and the rest is a 15-bit count. For
    // example Hi 0x81, Lo 0x2C gives (1*256+44)/10 = 30.0, negated to -30.0.
    float value = static_cast<float>(((Hi & 0x7F) * 256 + Lo) / 10.0);
    return (Hi & 0x80) ? -value : value;
}
